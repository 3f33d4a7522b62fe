#pragma once
// The routes of the station: which segments each one highlights and which aspects it gives.
#include <array>
#include <string_view>

#include "model/aspects.h"
#include "model/out_of_range.h"
#include "model/scheme_state.h"
#include "routes/route_texts.h"

namespace lumenar {

struct SignalAspect {
    SignalIndex signal;
    AspectCode code;
};

// The approach highlighted as soon as a start is chosen.
struct Approach {
    Start start;
    SegmentId segment;
};
inline constexpr std::array<Approach, 2> kApproaches = {{
    {Start::Line1, Line1(0)},
    {Start::Line2, Line2(0)},
}};

// A reception route: segments set to route style in order; the signals of the entrance side are
// all darkened first, then lit in the listed order.
struct ReceptionRoute {
    Start start;
    Track track;
    SmallList<SegmentId, 6> segments;
    SmallList<SignalAspect, 2> aspects;
    std::string_view description;
};
namespace tables {
using enum AspectCode;
using enum SignalIndex;
// clang-format off
inline constexpr std::array<ReceptionRoute, 6> kReceptionRoutes = {{
    // start        track       segments, in order                                                     signal 1     Н           НД          description
    {Start::Line1, Track::I,   {Line1(0), Line1(1), Line1(2), Line1(3), Line1(4)},                   {{Pre1, G},  {N, Y}},                 kReception_1_I},
    {Start::Line1, Track::II,  {Line1(0), Line1(1), Line1(2), Line1(3), Line2(3), Pass(1)},          {{Pre1, FY}, {N, YY}},                kReception_1_II},
    {Start::Line1, Track::III, {Line1(0), Line1(1), Line1(2), Line3(0), Line3(1)},                   {{Pre1, FG}, {N, YYS}},               kReception_1_III},
    {Start::Line2, Track::I,   {Line1(2), Line1(3), Line1(4), Line2(0), Line2(1), Pass(0)},          {                         {ND, YY}},  kReception_2_I},
    {Start::Line2, Track::II,  {Line2(0), Line2(1), Line2(2), Line2(3)},                             {                         {ND, YY}},  kReception_2_II},
    {Start::Line2, Track::III, {Line2(0), Line2(1), Line1(2), Line3(0), Line3(1), Pass(0)},          {                         {ND, YY}},  kReception_2_III},
}};
// clang-format on
}  // namespace tables
using tables::kReceptionRoutes;

constexpr const ReceptionRoute* findReception(Start start, Track track)
{
    return findRow(kReceptionRoutes, [&](const ReceptionRoute& r) { return r.start == start && r.track == track; });
}

// Each main track: its own segment between the throats and the exit signal at its end.
struct MainTrack {
    Track track;
    SegmentId segment;
    SignalIndex exit;
};
inline constexpr std::array<MainTrack, 3> kMainTracks = {{
    {Track::I,   Line1(4), SignalIndex::NI},
    {Track::II,  Line2(3), SignalIndex::NII},
    {Track::III, Line3(1), SignalIndex::NIII},
}};
inline constexpr std::array<SignalIndex, 3> kExitSignals = {SignalIndex::NII, SignalIndex::NI, SignalIndex::NIII};

// A through route adds a departure to the reception: its departure segments in order, the exit
// signal's aspect and, for a train from line track 1, the aspect that Н announces it with.
// Н is darkened and lit anew, except on track II onto 1 or 3, where its two yellows already burn:
// "3 " lights them over without darkening (Light1(0) lit at once); "1 " writes no lamp, so
// Light1(0) goes on flashing in its phase when Timer4 already runs.
enum class EntranceStep : std::uint8_t {
    Darken,     // darken Н, light the aspect, switch on its timer, store the code
    LightOver,  // light the aspect over the lamps that burn, switch on its timer, store the code
    KeepLamps,  // switch on the aspect's timer and store the code; no lamp is written
};
struct ThroughRoute {
    Track track;
    Departure departure;
    SmallList<SegmentId, 7> segments;
    AspectCode exit;
    EntranceStep entranceStep;
    AspectCode entrance;
    std::string_view fromLine1;
    std::string_view fromLine2;
};
namespace tables {
using enum AspectCode;
using enum EntranceStep;
// clang-format off
inline constexpr std::array<ThroughRoute, 9> kThroughRoutes = {{
    // track     departure          departure segments, in order                                                 exit   Н: step     aspect  descriptions from line track 1, 2
    {Track::I,   Departure::Line1, {Line1(5), Line1(6), Line1(7), Line1(8), Line1(9)},                            G,     Darken,     G,    kThrough_1_I_1,   kThrough_2_I_1},
    {Track::I,   Departure::Line2, {Line1(5), Line1(6), Line1(7), Line2(6), Pass(4)},                             FYW,   Darken,     Y,    kThrough_1_I_2,   kThrough_2_I_2},
    {Track::I,   Departure::Line3, {Line1(5), Line1(6), Line1(7), Line1(8), Line3(4), Pass(5)},                   FYY,   Darken,     FY,   kThrough_1_I_3,   kThrough_2_I_3},
    {Track::II,  Departure::Line1, {Line2(4), Line1(6), Line1(7), Line1(8), Line1(9), Pass(2)},                   FYY,   KeepLamps,  FYY,  kThrough_1_II_1,  kThrough_2_II_1},
    {Track::II,  Departure::Line2, {Line2(4), Line2(5), Line2(6)},                                                FYW,   Darken,     YY,   kThrough_1_II_2,  kThrough_2_II_2},
    {Track::II,  Departure::Line3, {Line2(4), Line1(6), Line1(7), Line1(8), Line3(4), Pass(2), Pass(5)},          FYY,   LightOver,  FYY,  kThrough_1_II_3,  kThrough_2_II_3},
    {Track::III, Departure::Line1, {Line1(7), Line1(8), Line1(9), Line3(2), Pass(3)},                             FYY,   Darken,     FYYS, kThrough_1_III_1, kThrough_2_III_1},
    {Track::III, Departure::Line2, {Line3(2), Line1(7), Line2(6), Pass(3), Pass(4)},                              FYW,   Darken,     YYS,  kThrough_1_III_2, kThrough_2_III_2},
    {Track::III, Departure::Line3, {Line3(2), Line3(3), Line3(4)},                                                G,     Darken,     FGYS, kThrough_1_III_3, kThrough_2_III_3},
}};
// clang-format on
}  // namespace tables
using tables::kThroughRoutes;

constexpr const ThroughRoute* findThrough(Track track, Departure departure)
{
    return findRow(kThroughRoutes, [&](const ThroughRoute& r) { return r.track == track && r.departure == departure; });
}

constexpr const MainTrack& mainTrack(Track track)
{
    if (const MainTrack* t = findRow(kMainTracks, [&](const MainTrack& m) { return m.track == track; }))
        return *t;
    detail::outOfRange("no such main track");
}
constexpr SignalIndex exitSignalOf(Track track) { return mainTrack(track).exit; }

// The segment a start's approach begins with.
constexpr SegmentId approachOf(Start start)
{
    if (const Approach* a = findRow(kApproaches, [&](const Approach& r) { return r.start == start; }))
        return a->segment;
    detail::outOfRange("no approach for this start");
}

// The line track each departure leaves the station on: its last segment.
struct LineTrack {
    Departure departure;
    SegmentId segment;
};
inline constexpr std::array<LineTrack, 3> kLineTracks = {{
    {Departure::Line1, Line1(9)},
    {Departure::Line2, Line2(6)},
    {Departure::Line3, Line3(4)},
}};
constexpr SegmentId lineTrackOf(Departure departure)
{
    if (const LineTrack* t = findRow(kLineTracks, [&](const LineTrack& r) { return r.departure == departure; }))
        return t->segment;
    detail::outOfRange("no line track for this departure");
}

// The segments of the departure side, the only ones a departure changes.
// clang-format off
inline constexpr std::array<SegmentId, 15> kDepartureSegments = {
    Line1(5), Line1(6), Line1(7), Line1(8), Line1(9),
    Line2(4), Line2(5), Line2(6),
    Line3(2), Line3(3), Line3(4),
    Pass(2), Pass(3), Pass(4), Pass(5),
};
// clang-format on

}  // namespace lumenar
