#include "ui/scheme_painter.h"

#include <vector>

#include <QPen>
#include <QStaticText>

#include "model/geometry.h"
#include "ui/look.h"

namespace lumenar::ui {

namespace {

// Lines of odd pixel width lie crisply on the pixel grid when their centre is half a pixel in.
constexpr double kPixelCentre = 0.5;

// The scheme's captions never change: each is laid out once and drawn from the cache.
class Caption {
public:
    Caption(std::string_view s, const FontSpec& font) : text_(toQString(s)), font_(fontFor(font))
    {
        text_.setTextFormat(Qt::PlainText);
        text_.setPerformanceHint(QStaticText::AggressiveCaching);
        text_.prepare(QTransform(), font_);
    }
    QSizeF size() const { return text_.size(); }
    void draw(QPainter& painter, const QRectF& box, Qt::Alignment align) const
    {
        const QSizeF sz = text_.size();
        const double x = align & Qt::AlignHCenter ? box.center().x() - sz.width() / 2 : box.left();
        const double y = align & Qt::AlignVCenter ? box.center().y() - sz.height() / 2 : box.top();
        painter.setFont(font_);
        painter.drawStaticText(QPointF(x, y), text_);
    }

private:
    QStaticText text_;
    QFont font_;
};

struct Captions {
    std::vector<Caption> junctions, designations, trackNumbers;
    Captions()
    {
        for (const JunctionGeometry& j : kJunctions)
            junctions.emplace_back(j.label.caption, kJunctionFont);
        for (const LabelGeometry& d : kDesignations)
            designations.emplace_back(d.caption, kDesignationFont);
        for (const TrackNumberGeometry& n : kTrackNumbers)
            trackNumbers.emplace_back(n.label.caption, kTrackNumberFont);
    }
};

const Captions& captions()
{
    static const Captions all;
    return all;
}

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

void drawDesignation(QPainter& painter, const LabelGeometry& label, const Caption& caption, bool enabled,
                     const QPalette& palette)
{
    const QRectF box = toPx(label.box);
    painter.setPen(Qt::NoPen);
    painter.setBrush(systemColour(palette, SystemColour::WindowBackground));
    painter.drawRect(box);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(systemColour(palette, SystemColour::WindowText), 1));
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(systemColour(palette, SystemColour::WindowText, enabled ? QPalette::Active : QPalette::Disabled));
    caption.draw(painter, box, Qt::AlignHCenter | Qt::AlignVCenter);
}

}  // namespace

QRect lampRepaintRect(LampId lamp) { return toPx(geometryOf(lamp).box).toAlignedRect().adjusted(-1, -1, 1, 1); }

void paintScheme(QPainter& painter, const SchemeState& s, const QPalette& palette, const QRect& exposed)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor windowText = systemColour(palette, SystemColour::WindowText);

    const Captions& cached = captions();

    // Frog marks lie beneath the segments.
    painter.setPen(systemColour(palette, SystemColour::ButtonText));
    for (int i = 0; i < kJunctionCount; ++i) {
        const LabelGeometry& label = kJunctions[i].label;
        if (s.junctionVisible[i] && exposes(exposed, toPx(label.box), 0))
            cached.junctions[i].draw(painter, toPx(label.box), Qt::AlignLeft | Qt::AlignTop);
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

    for (SignalIndex signal : kSignals) {
        const int i = slot(signal);
        if (s.signalVisible[i] && exposes(exposed, toPx(kDesignations[i].box), 1))
            drawDesignation(painter, kDesignations[i], cached.designations[i], s.signalEnabled[i], palette);
    }

    // Track numbers hide the piece of line under their narrow box, so the line shows on both sides.
    for (std::size_t i = 0; i < kTrackNumbers.size(); ++i) {
        const Caption& caption = cached.trackNumbers[i];
        const QRectF box = toPx(kTrackNumbers[i].label.box);
        const double width = caption.size().width() + 4;
        const QRectF cover(box.center().x() - width / 2, box.top() + 3, width, box.height() - 6);
        if (!exposes(exposed, cover, 1))
            continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(systemColour(palette, SystemColour::ButtonFace));
        painter.drawRect(cover);
        painter.setPen(windowText);
        caption.draw(painter, box, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    painter.restore();
}

}  // namespace lumenar::ui
