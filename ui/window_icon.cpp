/*
 * Paints one picture, a signal beside a two-rail track, into a QImage with QPainter at two scales.
 * The window icon is laid out directly in its 100 x 61 pixels, the application icon in a 256-unit
 * square that is scaled to the size asked for. Each function has its own coordinates and colours,
 * so a change to the picture has to be made in both.
 */
#include "ui/window_icon.h"

#include <QPainter>
#include <QPixmap>

namespace lumenar::ui {

QIcon windowIcon100x61()
{
    QImage image(100, 61, QImage::Format_RGB888);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The track: two rails, the lower one green as a set route.
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(4, 14, 96, 14);
    p.setPen(QPen(QColor(0, 255, 0), 5));
    p.drawLine(4, 30, 96, 30);
    // A signal lying along the track: base, post and a head of three lamps.
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(10, 40, 10, 56);
    p.drawLine(10, 48, 26, 48);
    const QColor lamps[] = {QColor(0x40, 0x40, 0x40), QColor(0, 255, 0), QColor(255, 255, 0)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(lamps[i]);
        // The boxes start at x 27, 47 and 67 and are 18 wide, which leaves gaps of 2 that the
        // 3-pixel outline covers.
        p.drawEllipse(QRectF(27 + i * 20, 39, 18, 18));
    }
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

QImage applicationIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared first; what lies outside the rounded
    // square stays transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 64 the factor is 0.25, and the 10-unit pen comes out 2.5 pixels wide.
    p.scale(size / 256.0, size / 256.0);  // the SVG's view box
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 36, 36);
    p.setPen(QPen(Qt::black, 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 72), QPointF(232, 72));
    p.setPen(QPen(QColor(0, 255, 0), 16, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 120), QPointF(232, 120));
    p.setPen(QPen(Qt::black, 10, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(36, 150), QPointF(36, 206));
    p.drawLine(QPointF(36, 178), QPointF(76, 178));
    const QColor lamps[] = {QColor(0x40, 0x40, 0x40), QColor(0, 255, 0), QColor(255, 255, 0)};
    p.setPen(QPen(Qt::black, 8));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(lamps[i]);
        p.drawEllipse(QPointF(102 + 50 * i, 178), 24, 24);
    }
    p.end();
    return image;
}

}  // namespace lumenar::ui
