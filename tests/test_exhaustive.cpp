// Every state the trainer can reach from start-up, every event in each, and long random walks:
// no sequence of clicks and ticks shows a wrong or half-made picture.
#include <cstdlib>
#include <deque>
#include <iostream>
#include <random>
#include <set>
#include <tuple>
#include <unordered_set>

#include <gtest/gtest.h>

#include "actions/user_actions.h"
#include "quiz/aspect_names.h"
#include "quiz/quiz_offers.h"
#include "quiz/quiz_order.h"
#include "tests/events.h"
#include "tests/invariants.h"
#include "tests/quiz_invariants.h"
#include "tests/trainer.h"
#include "tests/vocabulary.h"
#include "view/round_log.h"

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
        for (const Event& e : deliverableEvents(s, demonstrationEvents())) {
            SchemeState next = s;
            ASSERT_TRUE(apply(next, e)) << describe(e) << " was offered but reached no handler";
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

// What tells two states of the check apart for the walk: all but the timers' start counts, the
// answers kept for the result and what the student knows, which nothing the walk checks reads
// (the walk's rounds take the variant's order) and which would multiply the states of every
// later task by the answers of every earlier one.
SchemeState checkKey(const SchemeState& s)
{
    SchemeState key = withoutStartCounts(s);
    key.quiz.round.records = {};
    key.quiz.knowledge = {};
    return key;
}

// A hash of what changes most within the check; the set compares whole states by their own ==.
struct CheckStateHash {
    std::size_t operator()(const SchemeState& s) const
    {
        std::size_t h = 14695981039346656037u;
        const auto mix = [&h](auto value) { h = (h ^ static_cast<std::size_t>(value)) * 1099511628211u; };
        for (LampColour lamp : s.lamps)
            mix(bgr(lamp));
        for (AspectCode code : s.quiz.chosen)
            mix(code);
        for (const TimerSwitch& t : s.timers)
            mix(t.on);
        mix(selectionOf(s.Route1).index);
        mix(selectionOf(s.Route2).index);
        mix(selectionOf(s.Route3).index);
        mix(s.quiz.active);
        mix(s.quiz.task);
        mix(s.quiz.phase);
        return h;
    }
};

// In the check at the last task of the round, entered from the state given, every task before it
// answered (the third and the fourth with a mistake).
SchemeState lastTaskOf(SchemeState s)
{
    clickQuizToggle(s);
    for (int task = 0; task + 1 < kQuizTaskCount; ++task) {
        const QuizRoute r = s.quiz.route;
        if (s.quiz.kind == QuizKind::Aspects) {
            for (SignalIndex signal : kSignals)
                clickQuizAspect(s, slot(signal), task == 2 ? kRestAspects[slot(signal)] : demonstrated(r).aspect(signal));
        } else {
            clickRoute1(s, static_cast<int>(r.start));
            clickRoute2(s, task == 3 ? 0 : static_cast<int>(r.track) - 1);
            clickRoute3(s, static_cast<int>(r.departure));
        }
        clickQuizCheck(s);
        clickQuizNext(s);
    }
    return s;
}

// The knowledge check, state by state. Its state space is the product of the aspects chosen for
// the six heads (5, 10, 3, 4, 5 and 5 answers, Unset included), their flashing lamps' phases, the
// tasks, the variants and the display options, far too many for one walk. The walk keeps what the
// check's code can tell apart and fixes the rest:
// - variant 62, set before the walk: its first task asks the aspects of 1 → II → 2 (непр.), where
//   two heads must flash, and its second the route of 1 → II → 1, whose aspects 1 → II → 3 gives as
//   well: an answer departing onto line track 3 is judged against 1 → II → 3, any other against
//   the task's own route, which comes first and must win the ties. The order of the tasks is the
//   quiz's table, tested with every variant in test_quiz.
// - the first two tasks, one of each kind, and the last task with the summary of the round and the
//   new round after it: every aspect on every head from every other in each lamp phase, every
//   partial and complete route answer in any order, each check. Each state of the third task that
//   a step leads into is checked but not followed: the third task is the first one's set-up and
//   answers again, for another route.
// - the two kinds about routes for those, as variant 62 asks them with "Что означает показание?"
//   switched off; then, from a round of all three kinds, the first what-it-means task that asks
//   the meaning of a flashing aspect of Н, whose list is the longest: every pick in any order in
//   each lamp phase, and its check. States of that round beyond the task are checked, not followed.
// - the whole round's length in practice, no student named; the random walk and the fuzzer choose
//   the others, the exam and the names.
// - every display option unchecked before the walk, none clicked in the check: leaving must keep
//   them, and no option changes what the check does (the demonstration's walk above clicks them
//   in every state, the random walk below in the check).
// - in the demonstration, every route and tick, then into the check from each of those states.
TEST(Exhaustive, EveryStateOfTheCheckKeepsEveryInvariant)
{
    constexpr int kVariant = 62;
    const auto followed = [](const SchemeState& s) {
        if (s.quiz.kinds == kAllQuizKinds)
            return s.quiz.active && s.quiz.kind == QuizKind::Meaning && s.quiz.task == 2;
        return !s.quiz.active || s.quiz.task < 2 || s.quiz.task == kQuizTaskCount - 1;
    };
    std::vector<Event> events;
    for (const Event& e : allEvents())
        if (e.kind != EventKind::Option && e.kind != EventKind::QuizVariant && e.kind != EventKind::QuizLength &&
            e.kind != EventKind::QuizExam && e.kind != EventKind::QuizKinds && e.kind != EventKind::QuizStudent &&
            e.kind != EventKind::QuizOrder && e.kind != EventKind::QuizMistakes)
            events.push_back(e);

    SchemeState first = startedUp();
    for (DisplayOption o : {DisplayOption::Option0, DisplayOption::Option1, DisplayOption::Option2, DisplayOption::Option3})
        clickOption(first, o);
    ASSERT_TRUE(clickQuizToggle(first));
    ASSERT_TRUE(setQuizVariant(first, kVariant));
    ASSERT_TRUE(clickQuizKind(first, QuizKind::Meaning));
    ASSERT_TRUE(clickQuizToggle(first));  // the variant and the kinds stay for the round the walk enters

    // The what-it-means task: the third of a round of all three kinds.
    int meaningVariant = kFirstVariant;
    while (meaningVariant < kLastVariant && (taskOf(meaningVariant, 2, kQuizTaskCount, kAllQuizKinds).signal != SignalIndex::N ||
                                             !findAspect(SignalIndex::N, taskOf(meaningVariant, 2, kQuizTaskCount, kAllQuizKinds).shown)->timer))
        ++meaningVariant;
    SchemeState meaning = first;
    ASSERT_TRUE(clickQuizToggle(meaning));
    ASSERT_TRUE(clickQuizKind(meaning, QuizKind::Meaning));
    ASSERT_TRUE(setQuizVariant(meaning, meaningVariant));
    for (int task = 0; task < 2; ++task) {
        const QuizRoute r = meaning.quiz.route;
        if (meaning.quiz.kind == QuizKind::Aspects) {
            for (SignalIndex signal : kSignals)
                clickQuizAspect(meaning, slot(signal), demonstrated(r).aspect(signal));
        } else {
            clickRoute1(meaning, static_cast<int>(r.start));
            clickRoute2(meaning, static_cast<int>(r.track) - 1);
            clickRoute3(meaning, static_cast<int>(r.departure));
        }
        ASSERT_TRUE(clickQuizCheck(meaning));
        ASSERT_TRUE(clickQuizNext(meaning));
    }
    ASSERT_EQ(meaning.quiz.kind, QuizKind::Meaning);
    std::set<AspectCode> meaningAnswers;

    std::unordered_set<SchemeState, CheckStateHash> seen;
    std::deque<SchemeState> frontier;
    // What the walk went through: each task's phases, every answer of the first two tasks and the
    // right routes that the check of the second one found.
    std::set<std::tuple<int, QuizKind, QuizPhase>> phases;
    std::set<std::array<AspectCode, kSignalCount>> aspectAnswers;
    std::set<RouteAnswer> routeAnswers;
    std::set<QuizRoute> rightRoutes;
    long transitions = 0;
    // From start-up, then from the last task.
    for (const SchemeState& seed : {first, lastTaskOf(first), meaning}) {
        ASSERT_EQ(stateFault(seed), "");
        if (seen.insert(checkKey(seed)).second)
            frontier.push_back(seed);
        while (!frontier.empty()) {
            const SchemeState s = frontier.front();
            frontier.pop_front();
            if (!followed(s))
                continue;
            const QuizState& q = s.quiz;
            phases.insert({q.active ? q.task : -1, q.kind, q.phase});
            if (q.active && q.task == 0)
                aspectAnswers.insert(q.chosen);
            if (q.active && q.task == 1) {
                routeAnswers.insert(q.answer);
                rightRoutes.insert(q.rightRoute);
            }
            if (q.active && q.kind == QuizKind::Meaning)
                meaningAnswers.insert(q.meaning);
            for (const Event& e : deliverableEvents(s, events)) {
                SchemeState next = s;
                ASSERT_TRUE(apply(next, e)) << describe(e) << " was offered but reached no handler";
                ++transitions;
                // The invariants of a state read no count of timer starts, so a state seen before
                // has been checked already; every step is checked on its own.
                const bool isNew = seen.insert(checkKey(next)).second;
                std::string fault = isNew ? stateFault(next) : std::string();
                if (fault.empty())
                    fault = stepFault(s, next);
                ASSERT_EQ(fault, "") << "after " << describe(e)
                                     << (q.active ? " at task " + std::to_string(q.task + 1) : " in the demonstration")
                                     << " with Info \"" << s.Info << "\"";
                if (isNew)
                    frontier.push_back(next);
            }
        }
    }
    std::cout << "[ exhaustive, the check ] " << seen.size() << " states, " << transitions << " transitions checked\n";
    using enum QuizKind;
    using enum QuizPhase;
    EXPECT_EQ(phases, (std::set<std::tuple<int, QuizKind, QuizPhase>>{
                          {-1, Aspects, Answering},  // the demonstration
                          {0, Aspects, Answering}, {0, Aspects, Checked},
                          {1, Route, Answering}, {1, Route, Checked},
                          {2, Meaning, Answering}, {2, Meaning, Checked},
                          {23, Route, Answering}, {23, Route, Checked}, {23, Route, RoundOver}}));
    EXPECT_EQ(meaningAnswers.size(), aspectChoices(SignalIndex::N).size() + 1) << "every meaning of Н picked, and none";
    // Every head's aspects or none (5 × 10 × 3 × 4 × 5 × 5), every start, track and departure or
    // none (3 × 4 × 5), and both 1 → II → 1 and 1 → II → 3 found nearest to some answer.
    EXPECT_EQ(aspectAnswers.size(), 15000u);
    EXPECT_EQ(routeAnswers.size(), 60u);
    EXPECT_EQ(rightRoutes, (std::set<QuizRoute>{{}, {Start::Line1, Track::II, Departure::Line1},
                                                {Start::Line1, Track::II, Departure::Line3}}));
}

// How often the random walk picks each kind of event it can deliver. Entering and leaving the check
// and a new variant are rare, so that a round of 24 tasks (some 500 events) often gets to its
// summary: with the default seed about two thirds of the events fall in the check, and about a
// third of the rounds begun get to the end.
constexpr std::array<int, kEventKindCount> kWeights = {
    100, 100, 100,  // Route1, Route2, Route3 (in the check: the options of a route answer)
    20,             // a check box
    50, 50,         // a designation, the lamps
    20,             // "Инфо"
    50,             // a tick
    1,              // in or out of the check
    1,              // a variant, which starts the round again
    100,            // an aspect for a signal
    300, 300,       // "Проверить", the next task
    100,            // "Да" or "Нет" to the question before a new round
    1, 1,           // the round's length, "Зачёт": a new round as well
    5,              // the student's name or group (emptied: the walk types no text)
    20,             // the result sheet opened or closed
    5,              // the guide opened or closed
    100,            // a meaning picked from a what-it-means task's list
    1,              // a kind of task switched: a new round as well
    1,              // "По выбору тренажёра" switched: a new round as well
    20,             // "Повторить ошибки" after a round
};
// Every kind of event has a weight: a kind left out would never be walked.
static_assert(std::find(kWeights.begin(), kWeights.end(), 0) == kWeights.end());

int weightOf(Event e) { return kWeights[static_cast<int>(e.kind)]; }

// A random walk over every event the window could deliver, in the demonstration and in the check,
// with every invariant checked after each: a million events in eight walks of their own seeds,
// which CTest runs side by side.
constexpr unsigned kWalkCount = 8;
// The round's log holds every answer the round holds: each single answer of the tasks checked and
// of the task at hand, so that what is kept of a round reads back to it.
std::string logFault(const RoundLog& log, const SchemeState& s)
{
    const auto answers = std::count_if(log.events().begin(), log.events().end(), [](Event e) {
        return e.kind == EventKind::QuizAspect || e.kind == EventKind::Route1 || e.kind == EventKind::Route2 ||
               e.kind == EventKind::Route3 || e.kind == EventKind::QuizMeaning;
    });
    const int held = s.quiz.round.answersGiven + answersPending(s.quiz);
    if (answers == held)
        return {};
    return "the round's log holds " + std::to_string(answers) + " answers of the " + std::to_string(held) + " given";
}

class RandomWalk : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomWalk, AMillionEventsKeepEveryInvariant)
{
    unsigned seed = 20261218 + GetParam();
    if (const char* env = std::getenv("LUMENAR_SEED"))
        seed = static_cast<unsigned>(std::strtoul(env, nullptr, 10));
    constexpr long kEvents = 1'000'000 / kWalkCount;
    long events = kEvents;
    if (const char* env = std::getenv("LUMENAR_WALK_EVENTS"))
        events = std::strtol(env, nullptr, 10);
    std::cout << "[ random walk ] seed " << seed << " (set LUMENAR_SEED to repeat), " << events << " events\n";

    std::mt19937 random(seed);
    SchemeState s = startedUp();
    RoundLog log;
    long inCheck = 0, rounds = 0, reviewed = 0;
    std::set<std::tuple<bool, QuizKind, QuizPhase>> visited;
    for (long n = 0; n < events; ++n) {
        const std::vector<Event> possible = deliverableEvents(s);
        ASSERT_FALSE(possible.empty());
        int total = 0;
        for (const Event& e : possible)
            total += weightOf(e);
        int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
        std::size_t i = 0;
        while (pick >= weightOf(possible[i]))
            pick -= weightOf(possible[i++]);
        const Event e = possible[i];
        const SchemeState before = s;
        ASSERT_TRUE(apply(s, e)) << "event " << n << ": " << describe(e) << " was offered but reached no handler";
        log.note(before, s, e);
        std::string fault = stateFault(s);
        if (fault.empty())
            fault = stepFault(before, s);
        if (fault.empty())
            fault = logFault(log, s);
        ASSERT_EQ(fault, "") << "event " << n << ": " << describe(e) << ", seed " << seed;
        inCheck += s.quiz.active;
        rounds += s.quiz.phase == QuizPhase::RoundOver && before.quiz.phase != QuizPhase::RoundOver;
        reviewed += s.quiz.reviewing && !before.quiz.reviewing;
        visited.insert({s.quiz.active, s.quiz.kind, s.quiz.phase});
    }
    std::cout << "[ random walk ] " << inCheck << " events in the check, " << rounds << " rounds to the end, " << reviewed
              << " exams reviewed\n";
    if (events >= kEvents) {  // a walk of full length goes everywhere
        EXPECT_GT(reviewed, 0) << "no exam's tasks opened again after its end";
        using enum QuizKind;
        using enum QuizPhase;
        // Every kind before and after its check and as the last task of a round (a round's length
        // and its kinds decide which kind comes last).
        std::set<std::tuple<bool, QuizKind, QuizPhase>> everywhere = {{false, Aspects, Answering}};
        for (QuizKind kind : {Aspects, Route, Meaning})
            for (QuizPhase phase : {Answering, Checked, RoundOver})
                everywhere.insert({true, kind, phase});
        EXPECT_EQ(visited, everywhere);
    }
}
INSTANTIATE_TEST_SUITE_P(Walks, RandomWalk, ::testing::Range(0u, kWalkCount));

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
        Trainer session;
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
