/*
 * Turns the state of the station scheme into a flat list of drawing primitives, and works out what
 * must be repainted when that state changes. The add functions append in stacking order, later
 * ones over earlier ones, and three helpers give each primitive its key and its bounds with stroke
 * and antialiasing included. The bounds serve both to cut the list down to an exposed box and to
 * name changed areas; the keys let two lists be matched element by element. Nothing is kept
 * between calls, so the caller holds the pictures it wants compared.
 */
#include "view/picture.h"

#include <algorithm>
#include <cmath>

#include "model/colours.h"
#include "routes/route_tables.h"

namespace lumenar {

namespace {

// Pixels to layout units: at 15 units to a pixel, px(0.5) is 7.5, hence the floating-point
// coordinates.
constexpr double px(double pixels) { return pixels * kUnitsPerPixel; }
// Lines of odd pixel width lie crisply on the pixel grid when their centre is half a pixel in.
constexpr double kPixelCentre = px(0.5);
// What antialiasing may touch beyond a shape's geometry.
constexpr double kSmear = px(1);

constexpr PointF onPixelCentre(Point p) { return {p.x + kPixelCentre, p.y + kPixelCentre}; }

// Moves each edge outwards, so the size grows by twice dx and dy; negative values shrink the box,
// which is how inset works.
constexpr BoxF grown(const BoxF& b, double dx, double dy)
{
    return {b.left - dx, b.top - dy, b.width + 2 * dx, b.height + 2 * dy};
}
constexpr BoxF inset(const BoxF& b, double d) { return grown(b, -d, -d); }

Primitive line(PrimitiveKey key, Point from, Point to, Ink ink, int widthPx, LineCap cap)
{
    Primitive p;
    p.shape = Shape::Line;
    p.key = key;
    p.a = onPixelCentre(from);
    p.b = onPixelCentre(to);
    p.stroke = ink;
    p.strokePx = widthPx;
    p.cap = cap;
    const double reach = px(widthPx / 2.0) + kSmear;
    const BoxF span{std::min(p.a.x, p.b.x), std::min(p.a.y, p.b.y), std::abs(p.a.x - p.b.x), std::abs(p.a.y - p.b.y)};
    p.bounds = grown(span, reach, reach);
    return p;
}

// The path is the centre of the stroke, so half the stroke falls outside it. A caller who wants
// the outline within a box must inset the box by half the stroke first. With a stroke of 0 the
// bounds still grow by the antialiasing pixel.
Primitive outlined(PrimitiveKey key, Shape shape, const BoxF& path, Ink stroke, double strokePx, Ink fill)
{
    Primitive p;
    p.shape = shape;
    p.key = key;
    p.box = path;
    p.stroke = stroke;
    p.strokePx = strokePx;
    p.fill = fill;
    const double reach = px(strokePx / 2.0) + kSmear;
    p.bounds = grown(path, reach, reach);
    return p;
}

// The primitive keeps only a view of the caption, so the caption's characters must outlive the
// picture. No font is measured here: the sideways allowance is the box's height or 8 pixels,
// whichever is more.
Primitive text(PrimitiveKey key, std::string_view caption, const FontSpec& font, const BoxF& box, TextAlign align, Ink ink)
{
    Primitive p;
    p.shape = Shape::Text;
    p.key = key;
    p.box = box;
    p.text = caption;
    p.font = font;
    p.align = align;
    p.stroke = ink;
    // Glyphs may stand out of a narrow box, centred text on both sides.
    p.bounds = grown(box, std::max(box.height, px(8)), px(2));
    return p;
}

// The index is cut to eight bits, so it must stay below 256 within a layer, or two elements would
// share a key.
constexpr PrimitiveKey key(Layer layer, int index) { return {layer, static_cast<std::uint8_t>(index)}; }

// Frog marks lie beneath the segments.
void addJunctions(Picture& out, const SchemeState& s)
{
    for (int i = 0; i < kJunctionCount; ++i)
        if (s.display.junctionVisible[i])
            out.push_back(text(key(Layer::Junction, i), kJunctions[i].label.caption, kJunctionFont,
                               boxOf(kJunctions[i].label.box), TextAlign::TopLeft, systemInk(SystemColour::ButtonText)));
}

// Segments: the set route over the rest, so it reads as one line.
void addSegments(Picture& out, const SchemeState& s)
{
    // Two passes over the same table: each segment is drawn in the pass that matches its style.
    // Its key is its slot in either pass, so a segment that joins the route counts as the same
    // element changed, though its place in the list moves.
    for (SegmentStyle layer : {SegmentStyle::Normal, SegmentStyle::Route})
        for (const SegmentGeometry& g : kSegmentGeometry)
            if (s.segment(g.id) == layer) {
                const SegmentLook look = lookOf(layer);
                out.push_back(line(key(Layer::Segment, g.id.slot), g.a, g.b, fixedInk(look.bbggrr), look.widthPx,
                                   LineCap::Round));
            }
}

void addMasts(Picture& out)
{
    for (std::size_t i = 0; i < kMastLines.size(); ++i)
        out.push_back(line(key(Layer::Mast, int(i)), kMastLines[i].a, kMastLines[i].b,
                           systemInk(SystemColour::WindowText), kMastWidthPx, LineCap::Flat));
}

// The outline lies inside the lamp's box; a hollow lamp lets the background show inside.
void addLamps(Picture& out, const SchemeState& s)
{
    for (const LampGeometry& g : kLampGeometry) {
        const Ink fill = s.display.lampFilled[g.id.slot] ? fixedInk(bgr(s.lamp(g.id))) : noInk();
        // Half the outline's width is taken off the box, so the outer edge of the stroke falls on
        // the box's edge.
        out.push_back(outlined(key(Layer::Lamp, g.id.slot), g.shape == LampShape::Circle ? Shape::Ellipse : Shape::Rectangle,
                               inset(boxOf(g.box), px(kLampOutlinePx / 2.0)), systemInk(SystemColour::WindowText),
                               kLampOutlinePx, fill));
    }
}

// Designations: a white box with a thin border, the text greyed while disabled.
void addDesignations(Picture& out, const SchemeState& s)
{
    for (SignalIndex signal : kSignals) {
        const int i = slot(signal);
        // A hidden designation adds none of its three primitives, so a comparison with an earlier
        // picture reports them as gone.
        if (!s.display.signalVisible[i])
            continue;
        const BoxF box = boxOf(kDesignations[i].box);
        out.push_back(outlined(key(Layer::DesignationBox, i), Shape::Rectangle, box, noInk(), 0,
                               systemInk(SystemColour::WindowBackground)));
        // The border is a primitive apart from the white ground, in its own layer. Half a pixel
        // in, its stroke of 1 pixel ends on the box's edge.
        out.push_back(outlined(key(Layer::DesignationBorder, i), Shape::Rectangle, inset(box, kPixelCentre),
                               systemInk(SystemColour::WindowText), 1, noInk()));
        out.push_back(text(key(Layer::DesignationText, i), kDesignations[i].caption, kDesignationFont, box, TextAlign::Centre,
                           systemInk(SystemColour::WindowText, !s.display.signalEnabled[i])));
    }
}

// Track numbers hide the piece of line under their glyphs, so the line shows on both sides.
void addTrackNumbers(Picture& out)
{
    for (std::size_t i = 0; i < kTrackNumbers.size(); ++i) {
        Primitive p = text(key(Layer::TrackNumber, int(i)), kTrackNumbers[i].label.caption, kTrackNumberFont,
                           boxOf(kTrackNumbers[i].label.box), TextAlign::Centre, systemInk(SystemColour::WindowText));
        // The patch covers only what is already painted, so the track numbers have to come after
        // the segments. It takes the window's face colour to look like a gap in the line.
        p.backdrop = systemInk(SystemColour::ButtonFace);
        p.backdropPadPx = 2;
        p.backdropInsetPx = 3;
        out.push_back(p);
    }
}

// The knowledge check's marks after a check: a frame round each signal's head, and for a route
// answer round the parts of the right route that each step names, green where the answer was
// right and red where it was wrong.
constexpr std::uint32_t kRightMark = 0x00A000;
// Both colours are 0xBBGGRR, so red is the lowest byte.
constexpr std::uint32_t kWrongMark = 0x0000E0;
constexpr double kMarkPx = 2;

// Grows only up and down, by 8 pixels each way: a horizontal segment gets a frame 16 pixels high
// and exactly as long as itself.
BoxF aroundSegment(SegmentId id)
{
    const SegmentGeometry& g = geometryOf(id);
    const BoxF span{double(std::min(g.a.x, g.b.x)), double(std::min(g.a.y, g.b.y)), double(std::abs(g.a.x - g.b.x)),
                    double(std::abs(g.a.y - g.b.y))};
    return grown(span, 0, px(8));
}

// No mark means no primitive, so a frame appears or vanishes as an element when pictures are
// compared.
void addMark(Picture& out, int index, QuizMark mark, const BoxF& around)
{
    if (mark == QuizMark::None)
        return;
    out.push_back(outlined(key(Layer::Mark, index), Shape::Rectangle, around,
                           fixedInk(mark == QuizMark::Right ? kRightMark : kWrongMark), kMarkPx, noInk()));
}

void addQuizMarks(Picture& out, const SchemeState& s)
{
    const QuizState& q = s.quiz;
    if (!q.active || q.phase != QuizPhase::Checked)
        return;
    // Frames round signals take the indices from 0 to kSignalCount - 1; those of route steps start
    // at kSignalCount, so the two sets never share a key within the layer.
    if (q.kind != QuizKind::Route) {
        for (int i = 0; i < kSignalCount; ++i)
            addMark(out, i, q.signalMarks[i], inset(boxOf(kClickAreas[i]), px(kMarkPx / 2)));
        return;
    }
    // The frames follow the right route, not the one answered: a wrong step gets a red frame round
    // the place that would have been right.
    const QuizRoute& right = q.rightRoute;
    addMark(out, kSignalCount + int(RouteStep::Start), q.stepMarks[int(RouteStep::Start)],
            aroundSegment(approachOf(right.start)));
    addMark(out, kSignalCount + int(RouteStep::Track), q.stepMarks[int(RouteStep::Track)],
            aroundSegment(mainTrack(right.track).segment));
    // A reception alone ends at the closed exit signal: its frame stands for "no departure".
    addMark(out, kSignalCount + int(RouteStep::Departure), q.stepMarks[int(RouteStep::Departure)],
            right.departure == Departure::None ? inset(boxOf(kClickAreas[slot(exitSignalOf(right.track))]), px(kMarkPx / 2))
                                               : aroundSegment(lineTrackOf(right.departure)));
}

}  // namespace

Picture schemePicture(const SchemeState& s)
{
    Picture out;
    // Room set aside to avoid regrowing; the list may still be longer.
    out.reserve(112);
    addJunctions(out, s);
    addSegments(out, s);
    addMasts(out);
    addLamps(out, s);
    addDesignations(out, s);
    addTrackNumbers(out);
    addQuizMarks(out, s);
    return out;
}

// Primitives are kept whole, not clipped to the box, so the face still has to clip. One that
// merely touches the box's edge is left out.
Picture within(const Picture& picture, const BoxF& exposed)
{
    Picture part;
    for (const Primitive& p : picture)
        if (p.bounds.intersects(exposed))
            part.push_back(p);
    return part;
}

Picture schemePicture(const SchemeState& s, const BoxF& exposed) { return within(schemePicture(s), exposed); }

// Sorts pointers to both lists by key and walks them side by side like a merge. With keys 1, 2, 4
// before and 1, 3, 4 after, it gives the bounds of 2 as gone and of 3 as new, then compares 1 and
// 4 by all their fields. Keys must be unique within a picture for the pairs to be right.
std::vector<BoxF> changedAreas(const Picture& before, const Picture& after)
{
    const auto byKey = [](const Picture& p) {
        std::vector<const Primitive*> sorted;
        sorted.reserve(p.size());
        for (const Primitive& q : p)
            sorted.push_back(&q);
        // The lists come in painting order, which shifts as segments change style, so they need
        // sorting before the walk. The pointers refer to the caller's pictures, which stay
        // untouched.
        std::sort(sorted.begin(), sorted.end(), [](const Primitive* a, const Primitive* b) { return a->key < b->key; });
        return sorted;
    };
    const std::vector<const Primitive*> was = byKey(before);
    const std::vector<const Primitive*> now = byKey(after);
    std::vector<BoxF> changed;
    std::size_t i = 0, j = 0;
    while (i < was.size() || j < now.size()) {
        if (j == now.size() || (i < was.size() && was[i]->key < now[j]->key)) {
            changed.push_back(was[i++]->bounds);  // gone
        } else if (i == was.size() || now[j]->key < was[i]->key) {
            changed.push_back(now[j++]->bounds);  // new
        } else {
            if (!(*was[i] == *now[j])) {
                // An element that moved needs both its old place wiped and its new one painted;
                // one that only changed colour gives a single box.
                changed.push_back(was[i]->bounds);
                if (!(now[j]->bounds == was[i]->bounds))
                    changed.push_back(now[j]->bounds);
            }
            ++i;
            ++j;
        }
    }
    return changed;
}

BoxF boundsOf(const Picture& picture, PrimitiveKey key)
{
    for (const Primitive& p : picture)
        if (p.key == key)
            return p.bounds;
    return {};
}

}  // namespace lumenar
