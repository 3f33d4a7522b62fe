#include "ui/banded_style.h"

#include <cmath>

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace lumenar::ui {

namespace {
// The raster engine splits a fill among its workers from 96 spans on ((spans + 32) / 64 > 1). A
// stretched picture has one span a row; an antialiased round mark fewer than six (its 13 rows at
// a scale of 1 stay whole).
int rowsPerBand(QStyle::PrimitiveElement element)
{
    switch (element) {
    case QStyle::PE_FrameGroupBox: return 64;
    case QStyle::PE_IndicatorRadioButton:
    case QStyle::PE_IndicatorCheckBox: return 16;
    default: return 0;
    }
}
}  // namespace

void BandedStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    const int rows = rowsPerBand(element);
    const QTransform device = painter->deviceTransform();
    // Only the raster engine hands work on, and only under a scale and a shift are bands rows.
    const bool raster = painter->paintEngine() != nullptr && painter->paintEngine()->type() == QPaintEngine::Raster;
    const QRectF area = device.mapRect(QRectF(option->rect));
    if (rows == 0 || !raster || device.type() > QTransform::TxScale || device.m22() <= 0 || area.height() <= rows) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Bands of whole device rows, so that each band's edges are pixel edges.
    const QTransform back = device.inverted();
    for (double top = std::floor(area.top()); top < area.bottom(); top += rows) {
        painter->save();
        painter->setClipRect(back.mapRect(QRectF(area.left() - 1, top, area.width() + 2, rows)), Qt::IntersectClip);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->restore();
    }
}

void drawOnPaintingThread(QWidget* widget)
{
    // One for the application's life: a widget does not own its style.
    static BandedStyle* const style = []() -> BandedStyle* {
        const QString name = QApplication::style()->name();
        QStyle* base = name.isEmpty() ? nullptr : QStyleFactory::create(name);
        if (base == nullptr)
            return nullptr;
        auto* banded = new BandedStyle(base);  // takes the base
        banded->setParent(QCoreApplication::instance());
        return banded;
    }();
    if (style != nullptr)
        widget->setStyle(style);
}

}  // namespace lumenar::ui
