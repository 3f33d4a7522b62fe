#pragma once
// The picture of the station scheme as a short list of drawing primitives, in the order they are
// painted. Every face (the Qt window, the browser page) renders this list and decides nothing:
// colours, widths, stacking, what is hidden or greyed are all decided here, once.
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/controls.h"
#include "model/geometry.h"
#include "model/scheme_state.h"

namespace lumenar {

// A colour as a face paints it: a fixed 0xBBGGRR value, or a colour of the desktop's scheme
// (in its greyed form for disabled elements).
struct Ink {
    enum class Kind : std::uint8_t { None, Fixed, System };
    Kind kind = Kind::None;
    std::uint32_t bbggrr = 0;
    SystemColour system = SystemColour::WindowText;
    bool disabled = false;
    constexpr bool visible() const { return kind != Kind::None; }
    friend constexpr bool operator==(const Ink&, const Ink&) = default;
};
constexpr Ink noInk() { return {}; }
constexpr Ink fixedInk(std::uint32_t bbggrr) { return {Ink::Kind::Fixed, bbggrr, SystemColour::WindowText, false}; }
constexpr Ink systemInk(SystemColour c, bool disabled = false) { return {Ink::Kind::System, 0, c, disabled}; }

// Coordinates in layout units (15 to a pixel at 96 dpi); fractions place lines on pixel centres.
struct PointF {
    double x = 0;
    double y = 0;
    friend constexpr bool operator==(PointF, PointF) = default;
};
struct BoxF {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    constexpr double right() const { return left + width; }
    constexpr double bottom() const { return top + height; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool intersects(const BoxF& o) const
    {
        return left < o.right() && o.left < right() && top < o.bottom() && o.top < bottom();
    }
    friend constexpr bool operator==(const BoxF&, const BoxF&) = default;
};
constexpr BoxF boxOf(const Rect& r) { return {double(r.left), double(r.top), double(r.width), double(r.height)}; }

enum class Shape : std::uint8_t { Line, Ellipse, Rectangle, Text };
enum class LineCap : std::uint8_t { Flat, Round };
enum class LineJoin : std::uint8_t { Bevel, Round };
enum class TextAlign : std::uint8_t { TopLeft, Centre };

// Which element of the scheme a primitive belongs to: stable from one state to the next, so two
// pictures can be compared element by element.
enum class Layer : std::uint8_t {
    Junction, Segment, Mast, Lamp, DesignationBox, DesignationBorder, DesignationText, TrackNumber, Mark
};
struct PrimitiveKey {
    Layer layer = Layer::Segment;
    std::uint8_t index = 0;
    friend constexpr auto operator<=>(PrimitiveKey, PrimitiveKey) = default;
};

struct Primitive {
    Shape shape = Shape::Line;
    PrimitiveKey key;
    // Line: from a to b.
    PointF a;
    PointF b;
    // Ellipse and Rectangle: the path of the outline's centre; Text: the box the text is placed in.
    BoxF box;
    Ink stroke;          // lines and outlines; the text colour for Text
    double strokePx = 0;  // pixels, whatever the scale
    LineCap cap = LineCap::Flat;
    LineJoin join = LineJoin::Bevel;  // corners of rectangles
    Ink fill;  // Ellipse and Rectangle
    // Text: one line, placed by its natural size (font ascent + descent) in the box.
    std::string_view text;
    FontSpec font{};
    TextAlign align = TextAlign::TopLeft;
    // Text only: an opaque patch behind the glyphs, as wide as the text plus backdropPadPx on each
    // side, as tall as the box less backdropInsetPx at top and bottom.
    Ink backdrop;
    double backdropPadPx = 0;
    double backdropInsetPx = 0;
    // Everything the primitive can touch, antialiasing included: what a repaint must cover.
    BoxF bounds;

    friend bool operator==(const Primitive&, const Primitive&) = default;
};

using Picture = std::vector<Primitive>;

// The whole scheme as the state shows it now.
Picture schemePicture(const SchemeState& s);
// Only what lies in the exposed box (layout units), in the same order.
Picture within(const Picture& picture, const BoxF& exposed);
Picture schemePicture(const SchemeState& s, const BoxF& exposed);

// What changed between two pictures: the bounds of every primitive that differs, appears or
// disappears, element by element. Empty when the pictures are the same.
std::vector<BoxF> changedAreas(const Picture& before, const Picture& after);

// Where the primitive of an element lies in a picture; empty when the picture does not draw it.
BoxF boundsOf(const Picture& picture, PrimitiveKey key);

}  // namespace lumenar
