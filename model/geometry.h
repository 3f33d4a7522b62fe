#pragma once
// Where every element of the station picture lies, in layout units of 1/1440 inch
// (15 to a pixel at 96 dpi) from the top left of the window's client area.
// The window draws from these tables alone.
#include <array>
#include <string_view>

#include "model/ids.h"

namespace lumenar {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    constexpr bool contains(Point p) const { return p.x >= left && p.x < right() && p.y >= top && p.y < bottom(); }
    friend constexpr bool operator==(Rect, Rect) = default;
};

inline constexpr int kUnitsPerPixel = 15;
inline constexpr int kClientWidth = 20280;
inline constexpr int kClientHeight = 9000;

enum class FontFace : std::uint8_t { MsSansSerif, Tahoma, CourierNew };
struct FontSpec {
    FontFace face;
    double points;
    bool bold;
    friend constexpr bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Track and crossover segments, stored as the railway drawing stores them (some with X1 > X2).
struct SegmentGeometry {
    SegmentId id;
    Point a;
    Point b;
};
// clang-format off
inline constexpr std::array<SegmentGeometry, kSegmentCount> kSegmentGeometry = {{
    {Line1(0), {3600, 3240}, {120, 3240}},     // approach on line track 1, past signal 1
    {Line1(1), {3600, 3240}, {5160, 3240}},    // Н to the Pass(0) junction
    {Line1(2), {5160, 3240}, {5760, 3240}},    // to the turnout to track 3
    {Line1(3), {5760, 3240}, {6480, 3240}},    // to the turnout of Pass(1)
    {Line1(4), {6480, 3240}, {13800, 3240}},   // main track I, past НI
    {Line1(5), {13800, 3240}, {15840, 3240}},  // behind НI to the Pass(2) junction
    {Line1(6), {15840, 3240}, {16680, 3240}},  // to the Pass(3) junction
    {Line1(7), {16680, 3240}, {17400, 3240}},  // to the turnout of Pass(4)
    {Line1(8), {17400, 3240}, {18240, 3240}},  // to the turnout of Pass(5)
    {Line1(9), {18240, 3240}, {20160, 3240}},  // line track 1 leaving
    {Line2(0), {120, 1680}, {2880, 1680}},     // approach on line track 2
    {Line2(1), {2880, 1680}, {3960, 1680}},    // НД to the turnout of Pass(0)
    {Line2(2), {3960, 1680}, {7800, 1680}},    // to the junction of Pass(1)
    {Line2(3), {7800, 1680}, {12720, 1680}},   // main track II up to НII
    {Line2(4), {12720, 1680}, {14640, 1680}},  // behind НII to the turnout of Pass(2)
    {Line2(5), {14640, 1680}, {18720, 1680}},  // to the junction of Pass(4)
    {Line2(6), {18720, 1680}, {20160, 1680}},  // line track 2 leaving
    {Line3(0), {5760, 3240}, {6960, 4800}},    // branch from track 1 down to track 3
    {Line3(1), {6960, 4800}, {13920, 4800}},   // main track III up to НIII
    {Line3(2), {13920, 4800}, {15360, 4800}},  // behind НIII to the turnout of Pass(3)
    {Line3(3), {15360, 4800}, {19440, 4800}},  // to the junction of Pass(5)
    {Line3(4), {19440, 4800}, {20160, 4800}},  // line track 3 leaving
    {Pass(0), {3960, 1680}, {5160, 3240}},     // entrance crossover track 2 -> track 1
    {Pass(1), {7800, 1680}, {6480, 3240}},     // entrance crossover track 1 -> main track II
    {Pass(2), {14640, 1680}, {15840, 3240}},   // exit crossover track II -> track 1
    {Pass(3), {16680, 3240}, {15360, 4800}},   // exit crossover track III -> track 1
    {Pass(4), {18720, 1680}, {17400, 3240}},   // exit crossover track 1 -> line track 2
    {Pass(5), {18240, 3240}, {19440, 4800}},   // exit crossover track 1 -> line track 3
}};
// clang-format on
static_assert([] {
    for (int i = 0; i < kSegmentCount; ++i)
        if (kSegmentGeometry[i].id.slot != i)
            return false;
    return true;
}(), "kSegmentGeometry is indexed by segment");
constexpr const SegmentGeometry& geometryOf(SegmentId id) { return kSegmentGeometry[id.slot]; }

// Mast lines: a short vertical base at the signal's place and a 600-unit post towards the lamps.
struct MastLine {
    std::string_view name;
    SignalIndex signal;
    Point a;
    Point b;
};
// clang-format off
inline constexpr std::array<MastLine, 12> kMastLines = {{
    {"Line14", SignalIndex::Pre1, {600, 3645}, {600, 3885}},
    {"Line13", SignalIndex::Pre1, {600, 3765}, {1200, 3765}},
    {"Line12", SignalIndex::N, {3600, 3645}, {3600, 3885}},
    {"Line11", SignalIndex::N, {3600, 3765}, {4200, 3765}},
    {"Line5", SignalIndex::ND, {2880, 1125}, {2880, 1365}},
    {"Line6", SignalIndex::ND, {2880, 1245}, {3480, 1245}},
    {"Line29", SignalIndex::NII, {12720, 2085}, {12720, 2325}},
    {"Line28", SignalIndex::NII, {12720, 2205}, {13320, 2205}},
    {"Line16", SignalIndex::NI, {13680, 3525}, {13680, 3765}},
    {"Line15", SignalIndex::NI, {13680, 3645}, {14280, 3645}},
    {"Line26", SignalIndex::NIII, {13920, 5100}, {13920, 5340}},
    {"Line25", SignalIndex::NIII, {13920, 5220}, {14520, 5220}},
}};
// clang-format on
inline constexpr int kMastWidthPx = 3;

// Lamps: circles 375 x 375, except the light strip Light1(4), a rectangle 135 x 375.
enum class LampShape : std::uint8_t { Circle, Strip };
struct LampGeometry {
    LampId id;
    Rect box;
    LampShape shape;
};
inline constexpr int kLampOutlinePx = 3;
namespace tables {
constexpr LampGeometry circle(LampId id, int left, int top) { return {id, {left, top, 375, 375}, LampShape::Circle}; }
constexpr LampGeometry strip(LampId id, int left, int top) { return {id, {left, top, 135, 375}, LampShape::Strip}; }
// clang-format off
inline constexpr std::array<LampGeometry, kLampCount> kLampGeometry = {{
    circle(Light0(0), 1920, 3585), circle(Light0(1), 1560, 3585), circle(Light0(2), 1200, 3585),
    circle(Light1(0), 5400, 3585), circle(Light1(1), 5040, 3585), circle(Light1(2), 4680, 3585),
    circle(Light1(3), 4320, 3585), strip(Light1(4), 4200, 3585),
    circle(Light2(0), 4200, 1080), circle(Light2(1), 3840, 1065), circle(Light2(2), 3480, 1065),
    circle(Light3(0), 14400, 2025), circle(Light3(1), 14040, 2025), circle(Light3(2), 13680, 2025),
    circle(Light3(3), 13320, 2025),
    circle(Light4(0), 15720, 3465), circle(Light4(1), 15360, 3465), circle(Light4(2), 15000, 3465),
    circle(Light4(3), 14640, 3465), circle(Light4(4), 14280, 3465),
    circle(Light5(0), 15960, 5040), circle(Light5(1), 15600, 5040), circle(Light5(2), 15240, 5040),
    circle(Light5(3), 14880, 5040), circle(Light5(4), 14520, 5040),
}};
// clang-format on
}  // namespace tables
using tables::kLampGeometry;
static_assert([] {
    for (int i = 0; i < kLampCount; ++i)
        if (kLampGeometry[i].id.slot != i)
            return false;
    return true;
}(), "kLampGeometry is indexed by lamp");
constexpr const LampGeometry& geometryOf(LampId id) { return kLampGeometry[id.slot]; }

// A text label of the scheme: signal designations, frog marks and track numbers.
struct LabelGeometry {
    std::string_view caption;
    Rect box;
};

// Signal designations Signal(0) to Signal(5): centred, thin border, white background.
inline constexpr FontSpec kDesignationFont = {FontFace::MsSansSerif, 12.0, false};
// clang-format off
inline constexpr std::array<LabelGeometry, kSignalCount> kDesignations = {{
    {"1",    {345, 3600, 195, 330}},
    {"Н",    {3225, 3600, 225, 330}},
    {"НД",   {2430, 1080, 405, 330}},
    {"НII",  {12210, 2040, 375, 330}},
    {"НI",   {13260, 3480, 315, 330}},
    {"НIII", {13365, 5055, 465, 330}},
}};
// clang-format on

// Lamp click areas State(0) to State(5): invisible, under the lamps of each signal.
// clang-format off
inline constexpr std::array<Rect, kSignalCount> kClickAreas = {{
    {1080, 3480, 1335, 615},
    {4080, 3480, 1815, 615},
    {3360, 960, 1335, 615},
    {13200, 1920, 1695, 615},
    {14160, 3360, 2055, 615},
    {14400, 4920, 2055, 615},
}};
// clang-format on

// Frog marks Junction(0) to Junction(12), each beside its turnout; no border, left-aligned.
inline constexpr FontSpec kJunctionFont = {FontFace::MsSansSerif, 8.25, true};
struct JunctionGeometry {
    LabelGeometry label;
    Point turnout;
};
namespace tables {
constexpr JunctionGeometry junction(std::string_view frog, int left, int top, Point turnout)
{
    return {{frog, {left, top, 495, 255}}, turnout};
}
// clang-format off
inline constexpr std::array<JunctionGeometry, kJunctionCount> kJunctions = {{
    junction("1/18", 3480, 1800, {3960, 1680}),     // track 2 and Pass(0)
    junction("1/18", 5160, 3000, {5160, 3240}),     // track 1 and Pass(0)
    junction("1/18", 5400, 3360, {5760, 3240}),     // track 1 and the branch to track 3
    junction("1/11", 6000, 3000, {6480, 3240}),     // track 1 and Pass(1)
    junction("1/11", 7800, 1800, {7800, 1680}),     // track 2 and Pass(1)
    junction("1/11", 14280, 1800, {14640, 1680}),   // track 2 and Pass(2)
    junction("1/11", 15000, 4560, {15360, 4800}),   // track 3 and Pass(3)
    junction("1/11", 15840, 3000, {15840, 3240}),   // track 1 and Pass(2)
    junction("1/11", 16680, 3360, {16680, 3240}),   // track 1 and Pass(3)
    junction("1/11", 17040, 3000, {17400, 3240}),   // track 1 and Pass(4)
    junction("1/11", 17880, 3360, {18240, 3240}),   // track 1 and Pass(5)
    junction("1/11", 18720, 1800, {18720, 1680}),   // track 2 and Pass(4)
    junction("1/11", 19440, 4560, {19440, 4800}),   // track 3 and Pass(5)
}};
// clang-format on
}  // namespace tables
using tables::kJunctions;

// Track numbers Label6 to Label8, centred on their track lines.
inline constexpr FontSpec kTrackNumberFont = {FontFace::MsSansSerif, 13.5, false};
struct TrackNumberGeometry {
    std::string_view name;
    LabelGeometry label;
    int trackY;
};
// clang-format off
inline constexpr std::array<TrackNumberGeometry, 3> kTrackNumbers = {{
    {"Label6", {"I",   {11295, 3090, 75, 360}},  3240},
    {"Label7", {"II",  {11265, 1500, 135, 360}}, 1680},
    {"Label8", {"III", {11235, 4620, 195, 360}}, 4800},
}};
// clang-format on

}  // namespace lumenar
