/*
 * Draws a picture, a list of shapes in layout units, by turning units into pixels and inks into Qt
 * colours taken from the palette or fixed. Shapes are painted in the order of the list, so a later
 * one covers an earlier one. For a partial repaint the exposed pixels are turned back into units
 * and the picture is narrowed to them first. Caption layouts and the resting picture are made on
 * first use and kept in function statics.
 */
#include "ui/scheme_painter.h"

#include <cmath>
#include <map>
#include <utility>

#include <QPen>
#include <QStaticText>

#include "ui/look.h"

namespace lumenar::ui {

namespace {

constexpr double toPxF(double units) { return units / kUnitsPerPixel; }
QPointF toPx(PointF p) { return {toPxF(p.x), toPxF(p.y)}; }
QRectF toPx(const BoxF& b) { return {toPxF(b.left), toPxF(b.top), toPxF(b.width), toPxF(b.height)}; }

// The scheme's captions never change: each is laid out once and drawn from the cache.
const QStaticText& laidOut(std::string_view text, const FontSpec& font)
{
    using Key = std::pair<std::string_view, const QFont*>;
    // The key holds a view and a font's address, not copies: the characters must outlive the cache
    // unchanged, and fontFor must give the same lasting object for the same font. References into
    // a std::map stay valid as it grows, so the returned one does too.
    static std::map<Key, QStaticText> cache;
    const QFont& qfont = fontFor(font);
    auto [at, added] = cache.try_emplace(Key{text, &qfont});
    if (added) {
        at->second.setText(toQString(text));
        at->second.setTextFormat(Qt::PlainText);
        at->second.setPerformanceHint(QStaticText::AggressiveCaching);
        // Laid out with the font it will be painted in, because drawText reads size() before it
        // draws; unprepared, the text would be measured in the default font.
        at->second.prepare(QTransform(), qfont);
    }
    return at->second;
}

QColor colourOf(const Ink& ink, const QPalette& palette)
{
    // A system ink follows the palette passed in, from its Disabled group when the ink is marked
    // so; any other ink is the same under every palette.
    if (ink.kind == Ink::Kind::System)
        return systemColour(palette, ink.system, ink.disabled ? QPalette::Disabled : QPalette::Active);
    return fromBgr(ink.bbggrr);
}

QPen penOf(const Primitive& p, const QPalette& palette)
{
    // No width has to mean no pen: Qt draws a pen of width 0 as a line one pixel wide.
    if (!p.stroke.visible() || p.strokePx <= 0)
        return Qt::NoPen;
    return QPen(colourOf(p.stroke, palette), p.strokePx, Qt::SolidLine,
                p.cap == LineCap::Round ? Qt::RoundCap : Qt::FlatCap,
                p.join == LineJoin::Round ? Qt::RoundJoin : Qt::BevelJoin);
}

QBrush brushOf(const Primitive& p, const QPalette& palette)
{
    return p.fill.visible() ? QBrush(colourOf(p.fill, palette)) : QBrush(Qt::NoBrush);
}

void drawText(QPainter& painter, const Primitive& p, const QPalette& palette)
{
    const QStaticText& text = laidOut(p.text, p.font);
    const QSizeF size = text.size();
    const QRectF box = toPx(p.box);
    // The backdrop goes first so that the text lies on it. It is as wide as the text and its
    // padding, not as the box: a text 40 pixels wide with a pad of 3 gives 46. Its height is the
    // box's less the inset at top and bottom.
    if (p.backdrop.visible()) {
        const double width = size.width() + 2 * p.backdropPadPx;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colourOf(p.backdrop, palette));
        painter.drawRect(QRectF(box.center().x() - width / 2, box.top() + p.backdropInsetPx, width,
                                box.height() - 2 * p.backdropInsetPx));
    }
    const bool centred = p.align == TextAlign::Centre;
    // drawStaticText takes the top left corner, not the baseline. A text 40 wide centred in a box
    // from 100 to 160 starts at 130 - 20 = 110.
    const QPointF at(centred ? box.center().x() - size.width() / 2 : box.left(),
                     centred ? box.center().y() - size.height() / 2 : box.top());
    painter.setFont(fontFor(p.font));
    painter.setPen(colourOf(p.stroke, palette));
    painter.drawStaticText(at, text);
}

}  // namespace

void paintPicture(QPainter& painter, const Picture& picture, const QPalette& palette)
{
    // The hints, pens, brushes and fonts set below are undone by restore(), so the caller's
    // painter comes back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Primitive& p : picture) {
        switch (p.shape) {
        case Shape::Line:
            painter.setPen(penOf(p, palette));
            painter.drawLine(toPx(p.a), toPx(p.b));
            break;
        case Shape::Ellipse:
        case Shape::Rectangle:
            painter.setPen(penOf(p, palette));
            painter.setBrush(brushOf(p, palette));
            if (p.shape == Shape::Ellipse)
                painter.drawEllipse(toPx(p.box));
            else
                painter.drawRect(toPx(p.box));
            break;
        case Shape::Text: drawText(painter, p, palette); break;
        }
    }
    painter.restore();
}

void paintScheme(QPainter& painter, const Picture& picture, const QPalette& palette, const QRect& exposed)
{
    paintPicture(painter, within(picture, unitsCovering(exposed)), palette);
}

// Rounds outward, so that a pixel touched only in part is counted. Edges at 10.2 and 14.5 become
// 10 and 15; as QRect's second corner is itself inside the rectangle, 1 is taken off and pixels 10
// to 14 remain, a width of 5.
QRect pixelsCovering(const BoxF& box)
{
    const int left = static_cast<int>(std::floor(toPxF(box.left)));
    const int top = static_cast<int>(std::floor(toPxF(box.top)));
    const int right = static_cast<int>(std::ceil(toPxF(box.right())));
    const int bottom = static_cast<int>(std::ceil(toPxF(box.bottom())));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRegion pixelsCovering(const std::vector<BoxF>& boxes)
{
    QRegion region;
    // Boxes are joined as a region, not as one bounding rectangle, so the gaps between them stay
    // out; overlaps count once.
    for (const BoxF& b : boxes)
        region += pixelsCovering(b);
    return region;
}

// Uses width() and height(), which count the last pixel, so pixels 10 to 14 give the units of five
// whole pixels.
BoxF unitsCovering(const QRect& pixels)
{
    return {double(pixels.left() * kUnitsPerPixel), double(pixels.top() * kUnitsPerPixel),
            double(pixels.width() * kUnitsPerPixel), double(pixels.height() * kUnitsPerPixel)};
}

QRect lampRepaintRect(LampId lamp)
{
    // Built once from a default state and reused for every lamp, which holds only while a lamp's
    // bounds do not depend on the state.
    static const Picture resting = schemePicture(SchemeState{});
    return pixelsCovering(boundsOf(resting, {Layer::Lamp, lamp.slot}));
}

}  // namespace lumenar::ui
