#pragma once
// What the tests say about the station in their own words, written once: the aspects at rest,
// every route a student can set, the timers that run.
#include <array>
#include <ostream>
#include <set>

#include "model/scheme_state.h"

namespace lumenar {
// Test failures print aspect codes as the railway writes them, "FYY", and lamp colours by name.
inline void PrintTo(AspectCode code, std::ostream* os) { *os << '"' << nameOf(code) << '"'; }
inline void PrintTo(LampColour colour, std::ostream* os)
{
    switch (colour) {
    case LampColour::Unlit: *os << "Unlit"; return;
    case LampColour::Red: *os << "Red"; return;
    case LampColour::Yellow: *os << "Yellow"; return;
    case LampColour::Green: *os << "Green"; return;
    case LampColour::White: *os << "White"; return;
    }
    *os << "0x" << std::hex << bgr(colour) << std::dec;
}
// A route of the knowledge check as start, track and departure: "1-2-3", "2-1-0"; "none" for no route.
inline void PrintTo(const QuizRoute& route, std::ostream* os)
{
    if (route == QuizRoute{}) {
        *os << "none";
        return;
    }
    *os << static_cast<int>(route.start) << '-' << static_cast<int>(route.track) << '-' << static_cast<int>(route.departure);
}
}  // namespace lumenar

namespace lumenar::testing {

// Every signal closed: 1 shows one yellow (it is never red), Н, НД, НII, НI and НIII red.
inline constexpr std::array<AspectCode, kSignalCount> kRestAspects = {AspectCode::Y, AspectCode::R, AspectCode::R,
                                                                      AspectCode::R, AspectCode::R, AspectCode::R};

// A route as a student sets it: start 1 or 2, main track I to III as 1 to 3, departure 0 (none) to 3.
struct RouteChoice {
    int start;
    int track;
    int departure;
};

// Every route the dialogue allows, receptions and through routes.
inline constexpr std::array<RouteChoice, 24> kEveryRoute = [] {
    std::array<RouteChoice, 24> routes{};
    std::size_t n = 0;
    for (int start = 1; start <= 2; ++start)
        for (int track = 1; track <= 3; ++track)
            for (int departure = 0; departure <= 3; ++departure)
                routes[n++] = {start, track, departure};
    return routes;
}();

// The numbers of the timers switched on, 1 for Timer1 to 7 for Timer7.
inline std::set<int> runningTimers(const SchemeState& s)
{
    std::set<int> running;
    for (TimerId t : kTimers)
        if (s.timer(t).on)
            running.insert(static_cast<int>(t));
    return running;
}

}  // namespace lumenar::testing
