#include "ui/scheme_painter.h"

#include <QFontMetricsF>
#include <QPen>

#include "model/geometry.h"
#include "ui/look.h"

namespace lumenar::ui {

namespace {

// Lines of odd pixel width lie crisply on the pixel grid when their centre is half a pixel in.
constexpr double kPixelCentre = 0.5;

QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QPointF unitsToPx(Point p) { return {toPx(p.x) + kPixelCentre, toPx(p.y) + kPixelCentre}; }

bool exposes(const QRect& exposed, const QRectF& px, double margin) { return exposed.intersects(px.adjusted(-margin, -margin, margin, margin).toAlignedRect()); }

void drawLine(QPainter& painter, Point a, Point b, const QColor& colour, int widthPx, Qt::PenCapStyle cap)
{
    painter.setPen(QPen(colour, widthPx, Qt::SolidLine, cap, Qt::RoundJoin));
    painter.drawLine(unitsToPx(a), unitsToPx(b));
}

void drawSegment(QPainter& painter, const SegmentGeometry& g, SegmentStyle style)
{
    const SegmentLook look = lookOf(style);
    drawLine(painter, g.a, g.b, fromBgr(look.bbggrr), look.widthPx, Qt::RoundCap);
}

// The outline lies inside the lamp's box.
void drawLamp(QPainter& painter, const LampGeometry& g, LampColour colour, bool filled, const QColor& outline)
{
    const double inset = kLampOutlinePx / 2.0;
    const QRectF box = toPx(g.box).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(outline, kLampOutlinePx));
    painter.setBrush(filled ? QBrush(fromBgr(bgr(colour))) : Qt::NoBrush);
    if (g.shape == LampShape::Circle)
        painter.drawEllipse(box);
    else
        painter.drawRect(box);
}

void drawDesignation(QPainter& painter, const LabelGeometry& label, bool enabled, const QPalette& palette)
{
    const QRectF box = toPx(label.box);
    painter.setPen(Qt::NoPen);
    painter.setBrush(systemColour(palette, SystemColour::WindowBackground));
    painter.drawRect(box);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(systemColour(palette, SystemColour::WindowText), 1));
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(systemColour(palette, SystemColour::WindowText, enabled ? QPalette::Active : QPalette::Disabled));
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, text(label.caption));
}

}  // namespace

QRect lampRepaintRect(LampId lamp) { return toPx(geometryOf(lamp).box).toAlignedRect().adjusted(-1, -1, 1, 1); }

void paintScheme(QPainter& painter, const SchemeState& s, const QPalette& palette, const QRect& exposed)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor windowText = systemColour(palette, SystemColour::WindowText);

    // Frog marks lie beneath the segments.
    painter.setFont(fontFor(kJunctionFont));
    painter.setPen(systemColour(palette, SystemColour::ButtonText));
    for (int i = 0; i < kJunctionCount; ++i) {
        const LabelGeometry& label = kJunctions[i].label;
        if (s.junctionVisible[i] && exposes(exposed, toPx(label.box), 0))
            painter.drawText(toPx(label.box), Qt::AlignLeft | Qt::AlignTop, text(label.caption));
    }

    // Segments: the set route over the rest, so it reads as one line.
    for (SegmentStyle layer : {SegmentStyle::Normal, SegmentStyle::Route})
        for (const SegmentGeometry& g : kSegmentGeometry)
            if (s.segment(g.id) == layer)
                drawSegment(painter, g, layer);

    for (const MastLine& mast : kMastLines)
        drawLine(painter, mast.a, mast.b, windowText, kMastWidthPx, Qt::FlatCap);

    for (const LampGeometry& g : kLampGeometry)
        if (exposes(exposed, toPx(g.box), 2))
            drawLamp(painter, g, s.lamp(g.id), s.lampFilled[g.id.slot], windowText);

    painter.setFont(fontFor(kDesignationFont));
    for (SignalIndex signal : kSignals) {
        const int i = slot(signal);
        if (s.signalVisible[i] && exposes(exposed, toPx(kDesignations[i].box), 1))
            drawDesignation(painter, kDesignations[i], s.signalEnabled[i], palette);
    }

    // Track numbers hide the piece of line under their narrow box, so the line shows on both sides.
    const QFont numberFont = fontFor(kTrackNumberFont);
    const QFontMetricsF metrics(numberFont);
    painter.setFont(numberFont);
    for (const TrackNumberGeometry& number : kTrackNumbers) {
        const QString caption = text(number.label.caption);
        const QRectF box = toPx(number.label.box);
        const double width = metrics.horizontalAdvance(caption) + 4;
        const QRectF cover(box.center().x() - width / 2, box.top() + 3, width, box.height() - 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(systemColour(palette, SystemColour::ButtonFace));
        painter.drawRect(cover);
        painter.setPen(windowText);
        painter.drawText(cover.adjusted(-2, -3, 2, 3), Qt::AlignHCenter | Qt::AlignVCenter, caption);
    }
    painter.restore();
}

}  // namespace lumenar::ui
