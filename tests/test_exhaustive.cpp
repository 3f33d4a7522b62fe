// Every state the trainer can reach from start-up, every event in each, and long random walks:
// no sequence of clicks and ticks shows a wrong or half-made picture.
#include <cstdlib>
#include <deque>
#include <iostream>
#include <random>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/events.h"
#include "tests/invariants.h"
#include "tests/session.h"
#include "tests/vocabulary.h"

namespace lumenar::testing {
namespace {

using Route = std::tuple<int, int, int>;  // start, reception (-1 none), departure

Route routeOf(const SchemeState& s)
{
    return {static_cast<int>(s.RouteStart), selectionOf(s.Route2).index, selectionOf(s.Route3).index};
}

std::set<Route> routesTheDialogueAllows()
{
    std::set<Route> routes = {{0, -1, 0}, {1, -1, 0}, {2, -1, 0}};
    for (const RouteChoice& r : kEveryRoute)
        routes.insert({r.start, r.track - 1, r.departure});
    return routes;
}

TEST(Exhaustive, EveryReachableStateKeepsEveryInvariant)
{
    std::set<SchemeState> seen;  // ordered by the state's own comparison, member by member
    std::deque<SchemeState> frontier;
    std::set<Route> routes;
    long transitions = 0;

    const SchemeState first = startedUp();
    seen.insert(withoutStartCounts(first));
    frontier.push_back(first);
    while (!frontier.empty()) {
        const SchemeState s = frontier.front();
        frontier.pop_front();
        routes.insert(routeOf(s));
        for (const Event& e : deliverableEvents(s)) {
            SchemeState next = s;
            apply(next, e);
            ++transitions;
            const std::string fault = stateFault(next);
            ASSERT_EQ(fault, "") << "after " << describe(e) << " from a state with Info \"" << s.Info << "\"";
            if (seen.insert(withoutStartCounts(next)).second)
                frontier.push_back(next);
        }
    }
    std::cout << "[ exhaustive ] " << seen.size() << " states, " << transitions << " transitions checked\n";
    EXPECT_EQ(routes, routesTheDialogueAllows());
}

// Random walks over events the window could deliver, with every invariant checked after each.
TEST(RandomWalk, AMillionEventsKeepEveryInvariant)
{
    unsigned seed = 20261218;
    if (const char* env = std::getenv("LUMENAR_SEED"))
        seed = static_cast<unsigned>(std::strtoul(env, nullptr, 10));
    long events = 1'000'000;
    if (const char* env = std::getenv("LUMENAR_WALK_EVENTS"))
        events = std::strtol(env, nullptr, 10);
    std::cout << "[ random walk ] seed " << seed << " (set LUMENAR_SEED to repeat), " << events << " events\n";

    std::mt19937 random(seed);
    SchemeState s = startedUp();
    for (long n = 0; n < events; ++n) {
        const std::vector<Event> possible = deliverableEvents(s);
        ASSERT_FALSE(possible.empty());
        const Event e = possible[std::uniform_int_distribution<std::size_t>(0, possible.size() - 1)(random)];
        apply(s, e);
        const std::string fault = stateFault(s);
        ASSERT_EQ(fault, "") << "event " << n << ": " << describe(e) << ", seed " << seed;
    }
}

// The signalling rules stated a second time, as rules rather than tables.
struct Rules {
    // Straight on gives green; onto line track 2 flashing yellow with moon-white; every other
    // departure crosses over and gives two yellows with the upper one flashing.
    static AspectCode exit(int track, int departure)
    {
        if (track == departure && track != 2)
            return AspectCode::G;
        if (departure == 2)
            return AspectCode::FYW;
        return AspectCode::FYY;
    }
    // Н on reception: one yellow onto the main track I, two yellows onto a side track, with the
    // green strip where the turnout to track III allows the higher speed.
    static AspectCode entranceReception(int track)
    {
        return track == 1 ? AspectCode::Y : track == 2 ? AspectCode::YY : AspectCode::YYS;
    }
    // With the exit open, Н announces it: a red-free exit onto the wrong line track changes
    // nothing; an exit with flashing yellows makes Н's upper yellow flash; a green exit turns Н's
    // upper lamp green, flashing where the train takes the side track.
    static AspectCode entranceThrough(int track, AspectCode exitAspect)
    {
        const AspectCode reception = entranceReception(track);
        if (exitAspect == AspectCode::FYW)
            return reception;
        if (exitAspect == AspectCode::FYY)
            return reception == AspectCode::Y ? AspectCode::FY : reception == AspectCode::YY ? AspectCode::FYY : AspectCode::FYYS;
        return track == 1 ? AspectCode::G : AspectCode::FGYS;
    }
    // The pre-entrance signal repeats what the entrance signal asks: green for the straight main
    // track, flashing yellow before two yellows, flashing green before the green strip.
    static AspectCode preEntrance(int track)
    {
        return track == 1 ? AspectCode::G : track == 2 ? AspectCode::FY : AspectCode::FG;
    }
};

TEST(Rules, TheHandlersAgreeWithTheRulesForEveryRoute)
{
    for (const auto& [start, track, departure] : kEveryRoute) {
        SCOPED_TRACE(std::to_string(start) + " " + std::to_string(track) + " " + std::to_string(departure));
        Session session;
        session.route(start, track, departure);
        const SchemeState& s = session.s;

        const SignalIndex exits[] = {SignalIndex::NI, SignalIndex::NII, SignalIndex::NIII};
        for (int t = 1; t <= 3; ++t)
            EXPECT_EQ(s.aspect(exits[t - 1]), departure && t == track ? Rules::exit(track, departure) : AspectCode::R);
        if (start == 1) {
            EXPECT_EQ(s.aspect(SignalIndex::Pre1), Rules::preEntrance(track));
            EXPECT_EQ(s.aspect(SignalIndex::N), departure ? Rules::entranceThrough(track, Rules::exit(track, departure))
                                                          : Rules::entranceReception(track));
            EXPECT_EQ(s.aspect(SignalIndex::ND), AspectCode::R);
        } else {
            EXPECT_EQ(s.aspect(SignalIndex::Pre1), AspectCode::Y);
            EXPECT_EQ(s.aspect(SignalIndex::N), AspectCode::R);
            EXPECT_EQ(s.aspect(SignalIndex::ND), AspectCode::YY);
        }
        EXPECT_EQ(freshAspectFault(s), "");
    }
}

}  // namespace
}  // namespace lumenar::testing
