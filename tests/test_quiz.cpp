// The knowledge check: the order of the tasks, both kinds of task, the check and its texts, the
// score, the guards that keep the answer hidden, and leaving the check.
#include <algorithm>
#include <cctype>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "actions/user_actions.h"
#include "model/geometry.h"
#include "model/signals.h"
#include "quiz/aspect_names.h"
#include "quiz/quiz.h"
#include "quiz/quiz_offers.h"
#include "quiz/quiz_order.h"
#include "quiz/student.h"
#include "routes/dialogue.h"
#include "routes/route_tables.h"
#include "tests/events.h"
#include "tests/invariants.h"
#include "tests/quiz_invariants.h"
#include "texts/explanations.h"
#include "texts/quiz_texts.h"
#include "view/control_state.h"
#include "view/quiz_panel.h"

namespace lumenar {
// Readable values in the failure messages.
void PrintTo(AspectCode code, std::ostream* os) { *os << '"' << nameOf(code) << '"'; }
// These overloads stand in the namespace of the types they print, because GoogleTest finds PrintTo
// through argument-dependent lookup. Moved into the test namespace below they would no longer be
// found, and a failed comparison would show raw bytes or numbers.
void PrintTo(QuizMark mark, std::ostream* os)
{
    // The mark's numeric value is the index, so the strings must follow the order of the
    // enumerators from zero. A further mark without a string here would read past the end of the
    // array.
    static const char* names[] = {"None", "Right", "Wrong"};
    *os << names[static_cast<int>(mark)];
}
void PrintTo(const QuizRoute& route, std::ostream* os) { *os << routeLabel(route); }
}  // namespace lumenar

namespace lumenar::testing {
namespace {

using enum AspectCode;

// Every route of the station with the aspects that the railway's rules give signals 1, Н, НД, НII,
// НI and НIII, written out again here apart from the tables the trainer runs on.
struct RouteRow {
    // Plain numbers keep the table easy to compare with a printed one; routeOf turns them into the
    // enums. Start and track count from 1, while departure 0 means that the train is only received
    // and goes no further.
    int start, track, departure;
    // Indexed by slot(signal), so the columns must keep the order of the table's heading, with НII
    // before НI. In the row {1, 1, 2, ...} the FYW at index 4 therefore belongs to НI, the signal
    // at the end of track I, and НII at index 3 stays R.
    std::array<AspectCode, kSignalCount> aspects;
};
// clang-format off
const RouteRow kRoutes[] = {
    // start track dep   1    Н     НД  НII  НI   НIII
    {1, 1, 0, {G,  Y,    R,  R,   R,   R}},
    {1, 2, 0, {FY, YY,   R,  R,   R,   R}},
    {1, 3, 0, {FG, YYS,  R,  R,   R,   R}},
    {2, 1, 0, {Y,  R,    YY, R,   R,   R}},
    {2, 2, 0, {Y,  R,    YY, R,   R,   R}},
    {2, 3, 0, {Y,  R,    YY, R,   R,   R}},
    {1, 1, 1, {G,  G,    R,  R,   G,   R}},
    {1, 1, 2, {G,  Y,    R,  R,   FYW, R}},
    {1, 1, 3, {G,  FY,   R,  R,   FYY, R}},
    {1, 2, 1, {FY, FYY,  R,  FYY, R,   R}},
    {1, 2, 2, {FY, YY,   R,  FYW, R,   R}},
    {1, 2, 3, {FY, FYY,  R,  FYY, R,   R}},
    {1, 3, 1, {FG, FYYS, R,  R,   R,   FYY}},
    {1, 3, 2, {FG, YYS,  R,  R,   R,   FYW}},
    {1, 3, 3, {FG, FGYS, R,  R,   R,   G}},
    {2, 1, 1, {Y,  R,    YY, R,   G,   R}},
    {2, 1, 2, {Y,  R,    YY, R,   FYW, R}},
    {2, 1, 3, {Y,  R,    YY, R,   FYY, R}},
    {2, 2, 1, {Y,  R,    YY, FYY, R,   R}},
    {2, 2, 2, {Y,  R,    YY, FYW, R,   R}},
    {2, 2, 3, {Y,  R,    YY, FYY, R,   R}},
    {2, 3, 1, {Y,  R,    YY, R,   R,   FYY}},
    {2, 3, 2, {Y,  R,    YY, R,   R,   FYW}},
    {2, 3, 3, {Y,  R,    YY, R,   R,   G}},
};
// clang-format on

QuizRoute routeOf(const RouteRow& r)
{
    // The casts are unchecked: the numbers of the table must be the enumerators' own values, and
    // departure 0 must be Departure::None. Other helpers cast back the same way to get option
    // indexes.
    return {static_cast<Start>(r.start), static_cast<Track>(r.track), static_cast<Departure>(r.departure)};
}

// Looks the expected aspects up in the hand-written table, so that a test never takes its
// expectation from the tables it is testing. The reference points into the static array and stays
// valid for the whole run.
const RouteRow& rowOf(QuizRoute route)
{
    // A linear search is enough for 24 rows, and the first match is the only one: the first test
    // of the order checks that the table holds 24 different routes.
    for (const RouteRow& r : kRoutes)
        if (routeOf(r) == route)
            return r;
    // A route outside the table has no expected aspects. Throwing makes the test that asked for it
    // fail on the spot, where a default row would lead to misleading mismatches later on.
    throw std::logic_error("no such route");
}

// Keeps the order of kRoutes. The parameterised suites take their cases from this list, and the
// tests that go through every possible answer use it too, so a row added to the table widens all
// of them.
std::vector<QuizRoute> allRoutes()
{
    std::vector<QuizRoute> routes;
    for (const RouteRow& r : kRoutes)
        routes.push_back(routeOf(r));
    return routes;
}

std::string caseName(QuizRoute r)
{
    // Tracks count from 1, so index 0 is an unused empty string that keeps the numeral at the
    // track's own number.
    const char* roman[] = {"", "I", "II", "III"};
    std::string n = std::to_string(static_cast<int>(r.start)) + "_" + roman[static_cast<int>(r.track)];
    if (r.departure != Departure::None)
        n += "_" + std::to_string(static_cast<int>(r.departure));
    return n;
}

// Adapts caseName to the signature that INSTANTIATE_TEST_SUITE_P expects of a name generator.
std::string routeCaseName(const ::testing::TestParamInfo<QuizRoute>& p) { return caseName(p.param); }

// Runs the start-up handler on a default state and returns the result by value, so each test owns
// its state and can copy it freely for a before-and-after comparison.
SchemeState startedUp()
{
    SchemeState s;
    Form_Load(s);
    return s;
}

// The route set in the demonstration, click by click.
SchemeState demonstrated(QuizRoute r)
{
    // Gives the reference picture for the check's tests: the segments, selected options and
    // running timers that the same route has in the demonstration. The clicks go in the order
    // start, track, departure, and each one must be accepted.
    SchemeState s = startedUp();
    EXPECT_TRUE(clickRoute1(s, static_cast<int>(r.start)));
    EXPECT_TRUE(clickRoute2(s, static_cast<int>(r.track) - 1));
    // A reception is complete after two clicks in the demonstration. An answer in the check
    // differs here: there departure 0 has to be clicked as well.
    if (r.departure != Departure::None) {
        EXPECT_TRUE(clickRoute3(s, static_cast<int>(r.departure)));
    }
    return s;
}

// Fetches the explanation that the check is expected to print for a route. Both lookups are
// dereferenced without a test, so the route must be one that the route tables hold, as those from
// allRoutes are.
std::string descriptionOf(QuizRoute r)
{
    if (r.departure == Departure::None)
        return std::string(findReception(r.start, r.track)->description);
    // A through route is looked up by track and departure alone. One entry serves both starts and
    // carries a text for each, which is why the start is used only in the choice on the next line.
    const ThroughRoute* through = findThrough(r.track, r.departure);
    return std::string(r.start == Start::Line1 ? through->fromLine1 : through->fromLine2);
}

// Makes a std::string of the table's text, so that the tests can build their expectations with +.
std::string text(QuizText id) { return std::string(quizText(id)); }

// A text of the table with its "{}" filled in, and a list as the check joins it.
std::string fill(QuizText pattern, std::initializer_list<std::string> parts)
{
    // Each part replaces the first "{}" still left, so the parts must come in the order of the
    // placeholders. With more parts than placeholders find gives npos, and replace then throws
    // std::out_of_range, which fails the test instead of passing over a changed text.
    std::string out(quizText(pattern));
    for (const std::string& part : parts)
        out.replace(out.find("{}"), 2, part);
    return out;
}
// Puts the separator between items and not after the last, so {"a", "b"} with ", " gives "a, b".
// The first item is recognised by the output still being empty.
std::string joined(const std::vector<std::string>& items, std::string_view separator)
{
    std::string out;
    for (const std::string& item : items)
        out.append(out.empty() ? "" : separator).append(item);
    return out;
}

// Answers the task at hand right, through the entry points the faces call.
void answer(SchemeState& s, QuizRoute route)
{
    // Answers with the given route, not necessarily the task's own, so that tests can also give a
    // wrong route. It only fills in the answer: the check and the step to the next task are left
    // to the caller, who can still change a part before checking.
    switch (s.quiz.kind) {
    case QuizKind::Aspects:
        // All six signals need a choice, the red ones included, as the check stays closed until
        // each has one. The aspects come from the hand-written table, so a wrong entry in the
        // trainer's tables shows up as a wrong mark.
        for (SignalIndex signal : kSignals)
            EXPECT_TRUE(clickQuizAspect(s, slot(signal), rowOf(route).aspects[slot(signal)]));
        break;
    case QuizKind::Route:
        EXPECT_TRUE(clickRoute1(s, static_cast<int>(route.start)));
        EXPECT_TRUE(clickRoute2(s, static_cast<int>(route.track) - 1));
        // Departure 0 is clicked too: a reception has to be stated as an answer of its own, since
        // a step left without a choice keeps the check closed.
        EXPECT_TRUE(clickRoute3(s, static_cast<int>(route.departure)));
        break;
    // The route argument plays no part in a meaning task. The right option is found by its place
    // among the choices that this task offers.
    case QuizKind::Meaning: EXPECT_TRUE(clickQuizMeaning(s, rightMeaningPlace(s.quiz))); break;
    }
}
// Passes the task's own route. Where several routes show the same aspects this is still a right
// answer, and on a tie it is the one the check compares with.
void answerRight(SchemeState& s) { answer(s, s.quiz.route); }

void answerRightAndGoOn(SchemeState& s)
{
    // The order is fixed: the check needs a full answer, and the step onward needs a checked task.
    // This suits practice only, because in an exam the check itself moves to the next task and the
    // step onward is then refused.
    answerRight(s);
    EXPECT_TRUE(clickQuizCheck(s));
    EXPECT_TRUE(clickQuizNext(s));
}

SchemeState inQuiz(int variant)
{
    // The check is entered before the variant is set, because the field takes no number outside
    // the check. Nothing has been answered at this point, so the new variant takes effect at once
    // and no question appears.
    SchemeState s = startedUp();
    EXPECT_TRUE(clickQuizToggle(s));
    EXPECT_TRUE(setQuizVariant(s, variant));
    return s;
}

// "Зачёт" on, for a student named: an exam takes no answer without a name.
void examFor(SchemeState& s, std::string_view student = "Иванов Иван")
{
    // Field 0 is the student's name and field 1 the group. The name goes in before the mode is
    // switched, and it must be given while no round is in progress, when the field is open.
    EXPECT_TRUE(deliverText(s, {EventKind::QuizStudent, 0}, student));
    // This event turns the mode over and does not simply set it: sent during an exam it leads back
    // to practice. The expectation after it catches a call made on a state that is already in an
    // exam.
    EXPECT_TRUE(deliver(s, {EventKind::QuizExam}));
    EXPECT_TRUE(s.quiz.exam);
}

// "Проверка знаний" out of the check, answering "Да" where a round in progress asks first.
void leaveTheCheck(SchemeState& s)
{
    // With nothing answered, or with the round over, this click already leaves. In the middle of a
    // round it only raises the question, and the state stays in the check until the answer comes.
    EXPECT_TRUE(clickQuizToggle(s));
    if (newRoundAsked(s.quiz)) {
        EXPECT_TRUE(deliver(s, {EventKind::QuizAnswer, 1}));
    }
    EXPECT_FALSE(s.quiz.active);
}

// The check on with the variant, asking the two kinds of task about routes only, as every round
// did before the what-it-means task came: their rounds are as they always were.
SchemeState inQuizOfRoutes(int variant)
{
    // Switching the meaning task off leaves two kinds that take turns, so a whole round has 12
    // tasks of each and 12 × 6 + 12 × 3 = 108 answers. The scores expected by the tests that start
    // here rest on that.
    SchemeState s = inQuiz(variant);
    EXPECT_TRUE(clickQuizKind(s, QuizKind::Meaning));
    EXPECT_EQ(s.quiz.kinds, kindBit(QuizKind::Aspects) | kindBit(QuizKind::Route));
    return s;
}

// The check on, at the earliest task of any variant that asks this of the route, every task
// before it answered right.
SchemeState atTask(QuizRoute route, QuizKind kind)
{
    // The task count stands for "not found yet": it is one past the last task, so the inner loop
    // first covers a whole round.
    int variant = 0, task = kQuizTaskCount;
    // The inner loop's bound is the best task found so far, so a later variant wins only with a
    // strictly earlier task. With a hit at task 5 of one variant, the next ones are searched only
    // up to task 4. This keeps the walk below short, which matters as every parameterised case
    // repeats it.
    for (int v = kFirstVariant; v <= kLastVariant; ++v)
        for (int t = 0; t < task; ++t)
            if (const QuizTask asked = taskOf(v, t, kQuizTaskCount, kAllQuizKinds); asked.route == route && asked.kind == kind) {
                // Both values change together. Lowering the task also ends the inner loop, as the
                // next index is no longer below it.
                variant = v;
                task = t;
            }
    SchemeState s = inQuiz(variant);
    // The earlier tasks are really answered, so the state arrives with a score, marks and
    // knowledge from them. Tests that start here must compare the counters with their values at
    // the start and not with zero.
    for (int t = 0; t < task; ++t)
        answerRightAndGoOn(s);
    // Confirms that the played round and taskOf agree. If no variant had the task, the search
    // would leave variant 0, which the field refuses, and these checks would fail too.
    EXPECT_EQ(s.quiz.route, route);
    EXPECT_EQ(s.quiz.kind, kind);
    EXPECT_EQ(s.quiz.phase, QuizPhase::Answering);
    return s;
}

// Gives the index of the first selected button, or -1 when the group has none, which is the
// expected state of all three groups when a route task opens.
template <std::size_t N>
int selectedIn(const std::array<OptionButton, N>& group)
{
    for (int i = 0; i < static_cast<int>(N); ++i)
        if (group[i].selected)
            return i;
    return -1;
}

// Looks at the buttons alone. The flags that belong to the dialogue beside its buttons are tested
// separately in dialogueFrozen.
template <std::size_t N>
bool noneEnabled(const std::array<OptionButton, N>& group)
{
    return std::none_of(group.begin(), group.end(), [](const OptionButton& b) { return b.enabled; });
}

// Frozen means that no button of the three groups is enabled and that both flags, routeBEnabled
// and routeCEnabled, are off. A route task expects the opposite of both flags, so a face that
// reads either the buttons or the flags gets the same answer.
bool dialogueFrozen(const SchemeState& s)
{
    return noneEnabled(s.Route1) && noneEnabled(s.Route2) && noneEnabled(s.Route3) && !s.routeBEnabled &&
           !s.routeCEnabled;
}

// Collects only which timers are on and leaves their start counts out. A task reached after many
// others can then be compared with a fresh demonstration, whose timers were started a different
// number of times.
std::set<int> runningTimers(const SchemeState& s)
{
    std::set<int> running;
    for (TimerId t : kTimers)
        if (s.timer(t).on)
            running.insert(static_cast<int>(t));
    return running;
}

// --- The order of the tasks ---------------------------------------------------------------------

TEST(QuizOrder, EveryVariantAsksEveryRouteOnceBeforeAnyRepeats)
{
    // The expected set comes from the hand-written table. Its size is checked first, so that a row
    // repeated by mistake cannot quietly shrink what the variants are compared with: 6 receptions
    // and 18 through routes make 24.
    const std::vector<QuizRoute> every = allRoutes();
    const std::set<QuizRoute> all(every.begin(), every.end());
    ASSERT_EQ(all.size(), 24u);
    for (int variant = kFirstVariant; variant <= kLastVariant; ++variant) {
        std::set<QuizRoute> asked;
        // insert reports false for a route already in the set, which names the exact task of a
        // repeat. The comparison after the loop then shows that none is missing, and together they
        // make each variant a permutation of the 24 routes.
        for (int task = 0; task < kQuizTaskCount; ++task)
            EXPECT_TRUE(asked.insert(routeOfTask(variant, task)).second)
                << "variant " << variant << " asks " << routeLabel(routeOfTask(variant, task)) << " again at task "
                << task + 1;
        EXPECT_EQ(asked, all) << "variant " << variant;
    }
}

TEST(QuizOrder, OneVariantAlwaysGivesTheSameOrder)
{
    // An instructor's key to variant 1 stays right from one version to the next.
    const std::vector<std::string> variant1 = {
        "1\u00A0→\u00A0I\u00A0→\u00A03",   "1\u00A0→\u00A0III\u00A0→\u00A02\u00A0(непр.)", "2\u00A0→\u00A0III\u00A0→\u00A02\u00A0(непр.)", "1\u00A0→\u00A0II\u00A0→\u00A01",          "1\u00A0→\u00A0II\u00A0→\u00A03",
        "2\u00A0→\u00A0II",      "2\u00A0→\u00A0II\u00A0→\u00A02\u00A0(непр.)",  "2\u00A0→\u00A0I",               "2\u00A0→\u00A0I\u00A0→\u00A03",           "1\u00A0→\u00A0III\u00A0→\u00A03",
        "2\u00A0→\u00A0II\u00A0→\u00A01",  "2\u00A0→\u00A0II\u00A0→\u00A03",          "1\u00A0→\u00A0I\u00A0→\u00A02\u00A0(непр.)",   "1\u00A0→\u00A0III\u00A0→\u00A01",         "2\u00A0→\u00A0III\u00A0→\u00A03",
        "2\u00A0→\u00A0I\u00A0→\u00A01",   "1\u00A0→\u00A0III",             "2\u00A0→\u00A0III\u00A0→\u00A01",         "2\u00A0→\u00A0I\u00A0→\u00A02\u00A0(непр.)",   "1\u00A0→\u00A0II",
        "1\u00A0→\u00A0I\u00A0→\u00A01",   "1\u00A0→\u00A0I",               "1\u00A0→\u00A0II\u00A0→\u00A02\u00A0(непр.)",  "2\u00A0→\u00A0III",
    };
    // The order is read from a round that is really played, and not from routeOfTask, so it also
    // covers the handlers that move from task to task.
    std::vector<std::string> asked;
    // Meaning tasks are switched off because they would take a third of the 24 places, and the
    // round would then show only 16 of the routes in the list.
    SchemeState s = inQuizOfRoutes(1);
    for (int task = 0; task < kQuizTaskCount; ++task) {
        asked.push_back(routeLabel(s.quiz.route));
        answerRightAndGoOn(s);
    }
    EXPECT_EQ(asked, variant1);

    // Each time the check is entered anew, the round is the same.
    SchemeState again = startedUp();
    // This second part keeps all kinds of task on, enters the check, records the first state, and
    // then spoils it by answering a task before leaving and entering again.
    clickQuizToggle(again);
    setQuizVariant(again, 1);
    const SchemeState first = again;
    answerRightAndGoOn(again);
    leaveTheCheck(again);
    clickQuizToggle(again);
    // The start counts depend on what ran earlier and not on the round, so they are levelled
    // before the states are compared as a whole.
    for (int i = 0; i < kTimerCount; ++i)
        again.timers[i].startCount = first.timers[i].startCount;
    // What the student learnt stays theirs.
    EXPECT_NE(again.quiz.knowledge, first.quiz.knowledge);
    // The knowledge was just shown to differ, as it must after one answered task. Copying it over
    // lets the comparison below cover every other field, so anything else left behind by the first
    // round would fail the test.
    again.quiz.knowledge = first.quiz.knowledge;
    EXPECT_EQ(again, first);
}

TEST(QuizOrder, DifferentVariantsGiveDifferentOrders)
{
    // Whole orders are the elements of the set, so two variants with the same order fall together
    // and the size drops below the 99 variants.
    std::set<std::vector<QuizRoute>> orders;
    for (int variant = kFirstVariant; variant <= kLastVariant; ++variant) {
        std::vector<QuizRoute> order;
        for (int task = 0; task < kQuizTaskCount; ++task)
            order.push_back(routeOfTask(variant, task));
        orders.insert(order);
    }
    EXPECT_EQ(orders.size(), static_cast<std::size_t>(kLastVariant - kFirstVariant + 1));
}

TEST(QuizOrder, KindsTakeTurnsAndSomeVariantAsksEachRouteEachWayAndEachAspectsMeaning)
{
    // All three by default, in their order; with one switched off, the other two.
    SchemeState s = inQuiz(5);
    // The turn starts anew with each group of three tasks: indexes 0, 3 and 6 ask for aspects, 1,
    // 4 and 7 for a route, and 2, 5 and 8 for a meaning.
    constexpr std::array<QuizKind, 3> kTurn = {QuizKind::Aspects, QuizKind::Route, QuizKind::Meaning};
    for (int task = 0; task < kQuizTaskCount; ++task) {
        EXPECT_EQ(s.quiz.kind, kTurn[task % 3]) << "task " << task + 1;
        answerRightAndGoOn(s);
    }
    SchemeState routes = inQuizOfRoutes(5);
    for (int task = 0; task < kQuizTaskCount; ++task) {
        // With two kinds left the parity of the index decides, so aspects fall on the odd task
        // numbers that the student sees and routes on the even ones.
        EXPECT_EQ(routes.quiz.kind, task % 2 == 0 ? QuizKind::Aspects : QuizKind::Route) << "task " << task + 1;
        answerRightAndGoOn(routes);
    }
    // Over the variants every route is asked both ways, and every aspect of every head for its meaning.
    std::set<std::pair<QuizRoute, QuizKind>> asked;
    // The signal is part of the key because several heads share a code: R on Н and R on НД are two
    // different things to know.
    std::set<std::pair<SignalIndex, AspectCode>> meanings;
    for (int variant = kFirstVariant; variant <= kLastVariant; ++variant)
        for (int task = 0; task < kQuizTaskCount; ++task) {
            // Reads the tasks straight from taskOf without playing the rounds, which keeps a pass
            // over all variants cheap.
            const QuizTask t = taskOf(variant, task, kQuizTaskCount, kAllQuizKinds);
            if (t.kind == QuizKind::Meaning)
                meanings.insert({t.signal, t.shown});
            else
                asked.insert({t.route, t.kind});
        }
    // 24 routes in two kinds make 48 pairs. The next count expects one meaning for each aspect
    // rule, so a rule that no variant ever asks about would be noticed.
    EXPECT_EQ(asked.size(), 48u);
    EXPECT_EQ(meanings.size(), kAspectRules.size());
}

// A round of three kinds asks 16 distinct routes, a quarter of them receptions, and 8 distinct
// aspects for their meaning; a round of meanings alone asks 24 distinct aspects.
TEST(QuizOrder, ARoundAsksDistinctRoutesAndDistinctAspects)
{
    // The two masks cover the mixed round and the one of meanings alone. In the second no route is
    // asked, so the route checks of the inner loop do not run and the expected route count is 0.
    for (const std::uint8_t kinds : {kAllQuizKinds, kindBit(QuizKind::Meaning)})
        for (int variant = kFirstVariant; variant <= kLastVariant; ++variant) {
            SCOPED_TRACE("variant " + std::to_string(variant) + ", kinds " + std::to_string(kinds));
            std::set<QuizRoute> routes;
            std::set<std::pair<SignalIndex, AspectCode>> aspects;
            int receptions = 0;
            for (int task = 0; task < kQuizTaskCount; ++task) {
                const QuizTask t = taskOf(variant, task, kQuizTaskCount, kinds);
                // Asking twice with the same arguments guards against a hidden state in the
                // generator, such as a random source that moves on with each call.
                EXPECT_EQ(t, taskOf(variant, task, kQuizTaskCount, kinds)) << "the same every time";
                if (t.kind == QuizKind::Meaning) {
                    EXPECT_TRUE(aspects.insert({t.signal, t.shown}).second) << "task " << task + 1;
                    EXPECT_TRUE(canShow(t.signal, t.shown));
                } else {
                    EXPECT_TRUE(routes.insert(t.route).second) << "task " << task + 1;
                    // The comparison adds 1 for a reception and 0 for a through route.
                    receptions += t.route.departure == Departure::None;
                }
            }
            // 24 tasks in three kinds give 8 of each. The aspects and route tasks draw on the same
            // supply of routes, hence 16 different ones, and the 8 meanings draw on aspects.
            EXPECT_EQ(routes.size(), kinds == kAllQuizKinds ? 16u : 0u);
            EXPECT_EQ(aspects.size(), kinds == kAllQuizKinds ? 8u : 24u);
            // 16 routes give 4 receptions, the same share as 6 of 24 in a whole set. For meanings
            // alone both sides are 0.
            EXPECT_EQ(receptions, int(routes.size()) / 4);
        }
}

// --- A whole round ------------------------------------------------------------------------------

TEST(QuizRound, EveryTaskAnsweredRightScoresFull)
{
    // Eight tasks of each kind: 8 × 6 aspects, 8 × 3 steps and 8 meanings.
    for (int variant = kFirstVariant; variant <= kLastVariant; ++variant) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        SchemeState s = inQuiz(variant);
        // Counts the answers asked so far. As all of them are right, the score line must show this
        // number on both sides.
        int given = 0;
        std::set<QuizRoute> asked;
        for (int task = 0; task < kQuizTaskCount; ++task) {
            EXPECT_EQ(quizTaskLine(s.quiz), "Задание " + std::to_string(task + 1) + " из 24");
            // Kept in a local because the state holds the next task after the step onward, while
            // the expectations below still speak of this one.
            const QuizKind kind = s.quiz.kind;
            // Only tasks that ask about a route count towards the 16 different routes expected at
            // the end; a meaning task asks about a signal and its aspect.
            if (kind != QuizKind::Meaning)
                asked.insert(s.quiz.route);
            answerRight(s);
            ASSERT_TRUE(clickQuizCheck(s)) << "task " << task + 1;
            // A task adds 6, 3 or 1 answers depending on its kind, so the first three tasks bring
            // the score to 6, 9 and 10.
            given += answersAsked(kind);
            std::array<QuizMark, 6> signalMarks{};
            if (kind == QuizKind::Aspects)
                signalMarks.fill(QuizMark::Right);
            // A meaning task marks just the signal it asked about. The other five stay at None, as
            // they were never part of the question.
            if (kind == QuizKind::Meaning)
                signalMarks[slot(s.quiz.signal)] = QuizMark::Right;
            const std::array<QuizMark, 3> stepMarks = filledWith<QuizMark, 3>(kind == QuizKind::Route ? QuizMark::Right : QuizMark::None);
            EXPECT_EQ(s.quiz.signalMarks, signalMarks);
            EXPECT_EQ(s.quiz.stepMarks, stepMarks);
            EXPECT_EQ(s.quiz.round.taskMarks[task], QuizMark::Right);
            // Indexed by the numeric value of the kind, so the texts must stand in the order
            // Aspects, Route, Meaning.
            constexpr std::array<QuizText, 3> kRight = {QuizText::RightAspects, QuizText::RightRoute, QuizText::RightMeaning};
            EXPECT_EQ(s.Info, quizText(kRight[static_cast<int>(kind)]));
            EXPECT_EQ(quizScoreLine(s.quiz), "Верно " + std::to_string(given) + " из " + std::to_string(given));
            // The signals are checked for a fault both after the check, which may relight them,
            // and after the step onward, which sets up a new scene.
            EXPECT_EQ(signalFault(s), "");
            ASSERT_TRUE(clickQuizNext(s));
            EXPECT_EQ(signalFault(s), "");
        }
        EXPECT_EQ(asked.size(), 16u);
        EXPECT_EQ(s.quiz.phase, QuizPhase::RoundOver);
        EXPECT_EQ(quizTaskLine(s.quiz), "Проверка окончена");
        // 48 aspects, 24 steps and 8 meanings make the 80 answers. The last line still counts
        // nothing as mastered, although each task was right: one right answer to a route or an
        // aspect is not enough for that.
        EXPECT_EQ(infoPanelText(s), "Проверка знаний окончена.\n"
                                    "Верных ответов: 80 из 80.\n"
                                    "Заданий без ошибок: 24 из 24.\n"
                                    "Все задания выполнены без ошибок.\n"
                                    "Освоено: 0 из 24 маршрутов, 0 из 26 показаний");
        EXPECT_TRUE(dialogueFrozen(s));
    }
}

// --- Shorter rounds ----------------------------------------------------------------------------

// A round of 8 or 12 asks distinct routes, a quarter of them receptions as in a whole round, in
// the order the variant gives the whole round; the same variant and length always the same ones.
TEST(QuizLength, AShortRoundAsksDistinctRoutesSpreadAsAWholeRoundInTheVariantsOrder)
{
    // For each short round the test finds the place of every chosen route in the variant's whole
    // round. The list of these places then shows at once whether routes are missing, out of order
    // or repeated.
    for (int length : {8, 12}) {
        for (int variant = kFirstVariant; variant <= kLastVariant; ++variant) {
            SCOPED_TRACE("variant " + std::to_string(variant) + ", " + std::to_string(length) + " tasks");
            std::vector<int> positions;  // of each task's route in the whole round's order
            int receptions = 0;
            for (int task = 0; task < length; ++task) {
                const QuizRoute route = routeOfTask(variant, task, length);
                EXPECT_EQ(route, routeOfTask(variant, task, length)) << "the same every time";
                receptions += route.departure == Departure::None;
                for (int whole = 0; whole < kQuizTaskCount; ++whole)
                    if (routeOfTask(variant, whole) == route)
                        positions.push_back(whole);
            }
            // A route that the whole round lacks would add no place, and one that it holds twice
            // would add two; in both cases the size would differ from the length in general.
            // Asserting it first keeps the checks below meaningful.
            ASSERT_EQ(positions.size(), std::size_t(length)) << "each route once in the whole round";
            // is_sorted also accepts equal neighbours, so it does not exclude a repeat by itself.
            // In a sorted list equal places stand side by side, and adjacent_find on the next line
            // catches them.
            EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << "in the variant's order";
            EXPECT_EQ(std::adjacent_find(positions.begin(), positions.end()), positions.end()) << "no route twice";
            // Two receptions in a round of 8 and three in a round of 12.
            EXPECT_EQ(receptions, length / 4);
        }
    }
    // Ties the call with an explicit length of 24 to the one without a length, so the default
    // cannot drift away from a whole round.
    for (int task = 0; task < kQuizTaskCount; ++task)
        EXPECT_EQ(routeOfTask(7, task, kQuizTaskCount), routeOfTask(7, task)) << "a whole round as before";
}

TEST(QuizLength, ARoundOfEightEndsAfterItsEighthTaskAndCountsEight)
{
    SchemeState s = inQuizOfRoutes(5);
    // The event carries the place of the length in the list of choices and not the number of
    // tasks: 0 stands for 8 and 1 for 12.
    ASSERT_TRUE(deliver(s, {EventKind::QuizLength, 0}));
    EXPECT_EQ(s.quiz.length, 8);
    EXPECT_EQ(quizTaskLine(s.quiz), "Задание 1 из 8");
    // The first route is compared with the order for length 8. A short round is a selection from
    // the whole one and need not begin with the same route.
    EXPECT_EQ(s.quiz.route, routeOfTask(5, 0, 8));
    for (int task = 0; task < 8; ++task) {
        EXPECT_EQ(s.quiz.route, routeOfTask(5, task, 8));
        answerRight(s);
        ASSERT_TRUE(clickQuizCheck(s));
        // The caption changes already on the last checked task, since the next click leads to the
        // summary and not to another task.
        EXPECT_EQ(quizNextCaption(s.quiz), task == 7 ? "Итоги" : "Следующее задание");
        ASSERT_TRUE(clickQuizNext(s));
    }
    EXPECT_EQ(s.quiz.phase, QuizPhase::RoundOver);
    // With two kinds taking turns, 8 tasks are 4 × 6 aspects and 4 × 3 steps, which gives 36.
    EXPECT_EQ(infoPanelText(s), "Проверка знаний окончена.\n"
                                "Верных ответов: 36 из 36.\n"
                                "Заданий без ошибок: 8 из 8.\n"
                                "Все задания выполнены без ошибок.\n"
                                "Освоено: 0 из 24 маршрутов, 0 из 26 показаний");
    // "Начать заново" asks, and the new round has the same length.
    ASSERT_TRUE(clickQuizNext(s));
    // Answer 1 is "Да". The question comes although the round is over, because a new round would
    // wipe the summary.
    ASSERT_TRUE(deliver(s, {EventKind::QuizAnswer, 1}));
    EXPECT_EQ(quizTaskLine(s.quiz), "Задание 1 из 8");
    // Leaving keeps the length for the next round, as it keeps the variant.
    ASSERT_TRUE(clickQuizToggle(s));
    ASSERT_TRUE(clickQuizToggle(s));
    EXPECT_EQ(quizTaskLine(s.quiz), "Задание 1 из 8");
}

TEST(QuizLength, ARoundInProgressAsksBeforeItsLengthChanges)
{
    SchemeState s = inQuiz(5);
    ASSERT_TRUE(deliver(s, {EventKind::QuizLength, 1}));  // nothing checked yet: at once
    EXPECT_EQ(quizTaskLine(s.quiz), "Задание 1 из 12");
    answerRightAndGoOn(s);
    // A copy of the whole state is the measure here: choosing the length already set, and later
    // answering "Нет", must both give back exactly this state, with no trace of the question.
    const SchemeState before = s;
    ASSERT_TRUE(deliver(s, {EventKind::QuizLength, 1}));
    EXPECT_TRUE(s == before) << "the same length changes nothing";
    ASSERT_TRUE(deliver(s, {EventKind::QuizLength, 0}));
    ASSERT_TRUE(newRoundAsked(s.quiz));
    // While the question waits, the length asked for is held apart and the round keeps its old
    // one. If it were changed early, "Нет" could not restore the round.
    EXPECT_EQ(s.quiz.length, 12) << "not before the answer";
    EXPECT_FALSE(deliverable(s, {EventKind::QuizLength, 2})) << "nothing else while it asks";
    ASSERT_TRUE(deliver(s, {EventKind::QuizAnswer, 0}));
    EXPECT_TRUE(s == before) << "\"Нет\" keeps the round";
    ASSERT_TRUE(deliver(s, {EventKind::QuizLength, 0}));
    ASSERT_TRUE(deliver(s, {EventKind::QuizAnswer, 1}));
    EXPECT_EQ(quizTaskLine(s.quiz), "Задание 1 из 8");
    // A new length starts a new round from its first task, so the answers counted for the old
    // round are gone.
    EXPECT_EQ(s.quiz.round.answersGiven, 0);
    EXPECT_FALSE(deliverable(s, {EventKind::QuizLength, 3})) << "no fourth length";
}

// --- Exam ("Зачёт") ----------------------------------------------------------------------------

// An exam round of 8: "Ответить" takes each answer and moves on at once, showing no mark, no right
// answer and no score; a task answered is gone; the summary gives the score, the count of rounds
// started anew and every task with its answer, the right answer and the mark.
TEST(QuizExam, ARoundTakesEachAnswerWithoutAMarkAndTheSummaryListsEveryTask)
{
    // Aspects and route tasks take turns here, so the task at index 1 is a route task, the one
    // that the wrong answer below needs.
    SchemeState s = inQuizOfRoutes(5);
    ASSERT_TRUE(deliver(s, {EventKind::QuizLength, 0}));
    examFor(s);
    EXPECT_TRUE(controlSelected(s, ControlId::QuizExam));
    EXPECT_EQ(controlText(s, ControlId::QuizCheck), "Ответить");
    std::vector<QuizRoute> routes;
    for (int task = 0; task < 8; ++task) {
        SCOPED_TRACE("task " + std::to_string(task + 1));
        // The task line must stand alone. In practice and in review the score follows it, but
        // during an exam it would tell the student whether the last answer was right.
        EXPECT_EQ(controlText(s, ControlId::QuizStatus), "Задание " + std::to_string(task + 1) + " из 8") << "no score";
        routes.push_back(s.quiz.route);
        // Task 2 is answered with another route (wrong); every other one right.
        if (task == 1) {
            // Only the start is turned over, so one step of three is wrong and the round ends with
            // 35 of 36 answers and 7 of 8 tasks without a mistake.
            QuizRoute wrong = s.quiz.route;
            wrong.start = wrong.start == Start::Line1 ? Start::Line2 : Start::Line1;
            answer(s, wrong);
        } else {
            answerRight(s);
        }
        ASSERT_TRUE(clickQuizCheck(s));
        EXPECT_EQ(stateFault(s), "");
        // The last task has no next one: the same click closes the round, which is why the checks
        // of the following task stop at index 6.
        if (task < 7) {
            EXPECT_EQ(s.quiz.task, task + 1) << "on to the next task at once";
            EXPECT_EQ(s.quiz.phase, QuizPhase::Answering);
            // The marks must be empty although the task before was judged. Its result goes into
            // the round's record for the summary and must not appear on the scheme.
            EXPECT_EQ(s.quiz.signalMarks, (std::array<QuizMark, 6>{})) << "no mark on a signal";
            EXPECT_EQ(s.quiz.stepMarks, (std::array<QuizMark, 3>{})) << "no mark on a step";
            EXPECT_TRUE(s.Info == quizText(QuizText::PromptAspectsExam) || s.Info == quizText(QuizText::PromptRouteExam)) << s.Info;
            // The prompt has to name the button by the caption it bears in an exam. A prompt
            // carried over from practice would speak of a button that is not there.
            EXPECT_NE(s.Info.find("«" + controlText(s, ControlId::QuizCheck) + "»"), std::string::npos) << "names the button there is";
            EXPECT_FALSE(quizNextClickable(s)) << "no going back to the task answered";
        }
    }
    EXPECT_EQ(s.quiz.phase, QuizPhase::RoundOver);
    const std::string summary = infoPanelText(s);
    EXPECT_NE(summary.find("Зачёт.\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Верных ответов: 35 из 36."), std::string::npos) << summary;
    EXPECT_NE(summary.find("Заданий без ошибок: 7 из 8."), std::string::npos) << summary;
    EXPECT_NE(summary.find("Туров начато заново: 0."), std::string::npos) << summary;
    for (int task = 0; task < 8; ++task) {
        const std::string line = "Задание " + std::to_string(task + 1) + ". ";
        EXPECT_NE(summary.find(line), std::string::npos) << line;
    }
    // Rebuilds the wrong answer in the same way as in the loop, as the summary has to print both
    // what was given and what was right.
    QuizRoute given = routes[1];
    given.start = given.start == Start::Line1 ? Start::Line2 : Start::Line1;
    EXPECT_NE(summary.find("Задание 2. Маршрут: ваш ответ " + routeLabel(given) + ", правильно " + routeLabel(routes[1]) + ": неверно."),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Задание 1. Показания светофоров для маршрута " + routeLabel(routes[0]) + ": верно."), std::string::npos)
        << summary;
    EXPECT_EQ(controlText(s, ControlId::QuizStatus), "Проверка окончена   Верно 35 из 36") << "the score at the end";
}

// A round of meanings alone: the summary names each signal whose meaning went wrong by the aspect
// it showed, not by the one picked.
TEST(QuizRound, TheSummaryNamesTheAspectsWhoseMeaningWentWrong)
{
    // Both other kinds are switched off below, which leaves meanings alone. Each task then has a
    // single answer, so two mistakes give 6 of 8 in answers and in tasks alike.
    SchemeState s = inQuiz(6);
    ASSERT_TRUE(clickQuizKind(s, QuizKind::Aspects));
    ASSERT_TRUE(clickQuizKind(s, QuizKind::Route));
    ASSERT_TRUE(deliver(s, {EventKind::QuizLength, 0}));
    std::vector<std::string> wrong;
    for (int task = 0; task < 8; ++task) {
        ASSERT_EQ(s.quiz.kind, QuizKind::Meaning);
        const bool right = task != 2 && task != 5;
        ASSERT_TRUE(clickQuizMeaning(s, right ? rightMeaningPlace(s.quiz) : wrongMeaningPlace(s.quiz)));
        // The name is taken before the check, from the signal and the aspect shown. Recording the
        // option picked would let the test pass with a summary that names the wrong thing.
        if (!right)
            wrong.push_back(std::string(kDesignations[slot(s.quiz.signal)].caption) + " (" +
                            std::string(aspectName(s.quiz.signal, s.quiz.shown)) + ")");
        ASSERT_TRUE(clickQuizCheck(s));
        ASSERT_TRUE(clickQuizNext(s));
    }
    ASSERT_EQ(s.quiz.phase, QuizPhase::RoundOver);
    EXPECT_EQ(infoPanelText(s), "Проверка знаний окончена.\n"
                                "Верных ответов: 6 из 8.\n"
                                "Заданий без ошибок: 6 из 8.\n"
                                "Ошибки в значениях показаний: " + wrong[0] + ", " + wrong[1] + ".\n"
                                "Освоено: 0 из 24 маршрутов, 0 из 26 показаний\n"
                                "Ещё не освоены показания: " + wrong[0] + ", " + wrong[1] + ".");
}

// "Разбор" after an exam: each task opened again on the scheme, marked and explained as practice
// checks it, the score and the summary untouched; nothing can be answered again.
TEST(QuizExam, AfterTheRoundEachTaskOpensAgainCheckedAsInPractice)
{
    // The same round in practice gives what each task's review must show.
    const auto playRound = [](bool exam) {
        // Plays the same variant with the same answers in either mode, and returns the final state
        // together with the states right after each check. From the practice run the test uses
        // those states, from the exam run the final one.
        SchemeState s = inQuiz(5);
        EXPECT_TRUE(deliver(s, {EventKind::QuizLength, 0}));
        if (exam)
            examFor(s);
        std::vector<SchemeState> checked;
        for (int task = 0; task < 8; ++task) {
            answerRight(s);
            // Indexes 1, 4 and 7 are the route tasks of a round with three kinds. The click
            // replaces the start just chosen, which works because an answer may still change
            // before the check.
            if (task % 3 == 1)  // a route task answered with the other start
                clickRoute1(s, s.quiz.route.start == Start::Line1 ? 2 : 1);
            if (task == 2)  // a meaning task answered wrong
                clickQuizMeaning(s, wrongMeaningPlace(s.quiz));
            EXPECT_TRUE(clickQuizCheck(s));
            // Taken before the step onward, so in practice it holds the marked task with its
            // explanations. In an exam the check has already moved on, and these copies are not
            // used.
            checked.push_back(s);
            if (!exam) {
                EXPECT_TRUE(clickQuizNext(s));
            }
        }
        return std::pair{s, checked};
    };
    const std::vector<SchemeState> practice = playRound(false).second;
    SchemeState s = playRound(true).first;
    ASSERT_EQ(s.quiz.phase, QuizPhase::RoundOver);
    const std::string summary = infoPanelText(s);
    EXPECT_NE(summary.find("«Разбор» открывает задания на схеме с отметками и пояснениями."), std::string::npos) << summary;
    EXPECT_EQ(controlText(s, ControlId::QuizCheck), "Разбор");
    EXPECT_TRUE(controlEnabled(s, ControlId::QuizCheck));
    // The record of the round as the exam left it. Looking through the tasks marks them again on
    // the scheme, and must not add to the score a second time.
    const QuizRound round = s.quiz.round;

    // After the round the check button has become "Разбор", so the same entry point now opens the
    // first task for review instead of judging an answer.
    ASSERT_TRUE(clickQuizCheck(s));
    for (int task = 0; task < 8; ++task) {
        SCOPED_TRACE("task " + std::to_string(task + 1));
        EXPECT_TRUE(s.quiz.reviewing);
        EXPECT_EQ(s.quiz.task, task);
        EXPECT_EQ(s.quiz.phase, QuizPhase::Checked);
        // The practice state is the full expectation for this task: marks, right route, lamps,
        // segments, texts and details must all agree, whatever the way each was reached.
        const SchemeState& p = practice[task];
        EXPECT_EQ(s.quiz.signalMarks, p.quiz.signalMarks);
        EXPECT_EQ(s.quiz.stepMarks, p.quiz.stepMarks);
        EXPECT_EQ(s.quiz.rightRoute, p.quiz.rightRoute);
        EXPECT_EQ(s.lamps, p.lamps);
        EXPECT_EQ(s.segments, p.segments);
        EXPECT_EQ(s.Info, p.Info);
        EXPECT_EQ(quizDetails(s), quizDetails(p)) << "the explanations of practice";
        EXPECT_EQ(s.quiz.round, round) << "the score untouched";
        EXPECT_EQ(controlText(s, ControlId::QuizStatus), "Задание " + std::to_string(task + 1) + " из 8   " + quizScoreLine(s.quiz));
        EXPECT_EQ(controlText(s, ControlId::QuizCheck), "Разбор");
        EXPECT_FALSE(controlEnabled(s, ControlId::QuizCheck));
        // Goes through all events that the state accepts, and not a chosen few, so a new way of
        // answering would be noticed here if it stayed open during a review.
        for (Event e : deliverableEvents(s, quizEvents()))
            EXPECT_TRUE(e.kind != EventKind::QuizAspect && e.kind != EventKind::QuizMeaning && e.kind != EventKind::QuizCheck)
                << describe(e) << " answers again";
        EXPECT_FALSE(clickRoute1(s, 1)) << "no route answered again";
        EXPECT_EQ(quizNextCaption(s.quiz), task == 7 ? "Итоги" : "Следующее задание");
        ASSERT_TRUE(clickQuizNext(s));
    }
    EXPECT_FALSE(s.quiz.reviewing);
    EXPECT_EQ(s.quiz.phase, QuizPhase::RoundOver);
    EXPECT_EQ(infoPanelText(s), summary) << "back to the same summary";
    EXPECT_EQ(stateFault(s), "");
    // Leaving from a review is no restart: the round was over.
    ASSERT_TRUE(clickQuizCheck(s));
    // The review is opened once more to leave from the middle of it. The count is read first,
    // since only its change matters.
    const int restarts = s.quiz.restarts;
    leaveTheCheck(s);
    EXPECT_EQ(s.quiz.restarts, restarts);
}

TEST(QuizExam, ARoundStartedAnewOrLeftOnceAnsweredIsCounted)
{
    SchemeState s = inQuiz(9);
    examFor(s);
    // Nothing has been checked yet, so the variant changes at once, and a student who only picks
    // another variant is not charged with a restart.
    ASSERT_TRUE(deliver(s, {EventKind::QuizVariant, 10}));
    EXPECT_EQ(s.quiz.restarts, 0) << "nothing answered: not counted";
    answerRight(s);
    ASSERT_TRUE(clickQuizCheck(s));
    // Now an answer has been judged. The request alone and a "Нет" must leave the count as it is;
    // only the "Да" further down makes it 1.
    ASSERT_TRUE(deliver(s, {EventKind::QuizVariant, 11}));
    ASSERT_TRUE(deliver(s, {EventKind::QuizAnswer, 0}));
    EXPECT_EQ(s.quiz.restarts, 0) << "\"Нет\": the round goes on";
    ASSERT_TRUE(deliver(s, {EventKind::QuizVariant, 11}));
    ASSERT_TRUE(deliver(s, {EventKind::QuizAnswer, 1}));
    EXPECT_EQ(s.quiz.restarts, 1);
    answerRight(s);
    ASSERT_TRUE(clickQuizCheck(s));
    leaveTheCheck(s);  // left with an answer given
    ASSERT_TRUE(clickQuizToggle(s));
    // Leaving with an answer given counts like starting anew, otherwise a student could drop a bad
    // round by walking out. The count and the exam mode both outlive the leaving.
    EXPECT_EQ(s.quiz.restarts, 2);
    EXPECT_TRUE(s.quiz.exam) << "the mode stays for the next round";
    // Back to practice: a round with an answer asks first.
    answerRight(s);
    ASSERT_TRUE(clickQuizCheck(s));
    // The same event that began the exam ends it, but as a round with an answer would be lost it
    // first raises the question.
    ASSERT_TRUE(deliver(s, {EventKind::QuizExam}));
    ASSERT_TRUE(newRoundAsked(s.quiz));
    ASSERT_TRUE(deliver(s, {EventKind::QuizAnswer, 1}));
    EXPECT_FALSE(s.quiz.exam);
    EXPECT_EQ(controlText(s, ControlId::QuizCheck), "Проверить");
}

TEST(QuizExam, ARoundThatWasOverIsFollowedNotRestartedAndEachStudentHasTheirOwnCount)
{
    SchemeState s = inQuiz(4);
    ASSERT_TRUE(deliver(s, {EventKind::QuizLength, 0}));
    examFor(s);
    // One answer and then another variant give this student a count of 1, the value that the rest
    // of the test follows.
    answerRight(s);
    ASSERT_TRUE(clickQuizCheck(s));
    ASSERT_TRUE(deliver(s, {EventKind::QuizVariant, 5}));
    ASSERT_TRUE(deliver(s, {EventKind::QuizAnswer, 1}));
    ASSERT_EQ(s.quiz.restarts, 1);
    // The check alone carries an exam forward, so there is no step onward in the loop. The bound
    // is only a stop in case the round never ends; with 8 tasks the phase finishes it earlier.
    for (int task = 0; task < kQuizTaskCount && s.quiz.phase != QuizPhase::RoundOver; ++task) {
        answerRight(s);
        ASSERT_TRUE(clickQuizCheck(s));
    }
    ASSERT_EQ(s.quiz.phase, QuizPhase::RoundOver);
    ASSERT_TRUE(clickQuizNext(s));  // "Начать заново"
    ASSERT_TRUE(deliver(s, {EventKind::QuizAnswer, 1}));
    EXPECT_EQ(s.quiz.restarts, 1) << "the next round after a finished one is no restart";
    ASSERT_TRUE(deliverText(s, {EventKind::QuizStudent, 0}, "Сидоров Сидор"));
    EXPECT_EQ(s.quiz.restarts, 0) << "another student";
    // Entering the same name again must not be taken for a change of student, nor bring back an
    // earlier count.
    ASSERT_TRUE(deliverText(s, {EventKind::QuizStudent, 0}, "Сидоров Сидор"));
    EXPECT_EQ(s.quiz.restarts, 0);
    // The count is the student's, not the field's: another group and back, another name and back.
    for (const auto& [field, other, back] : {std::tuple{1, "ПС-99", ""}, std::tuple{0, "Петров Пётр", "Иванов Иван"}}) {
        // On the first pass the field still holds another student's name, so this line already
        // shows that the first count was kept and comes back with its owner.
        ASSERT_TRUE(deliverText(s, {EventKind::QuizStudent, 0}, "Иванов Иван"));
        EXPECT_EQ(s.quiz.restarts, 1) << "the first student's own count back";
        ASSERT_TRUE(deliverText(s, {EventKind::QuizStudent, field}, other));
        EXPECT_EQ(s.quiz.restarts, 0) << other;
        ASSERT_TRUE(deliverText(s, {EventKind::QuizStudent, field}, back));
        EXPECT_EQ(s.quiz.restarts, 1) << "back to " << back;
    }
}

// --- The student's name -----------------------------------------------------------------------

TEST(QuizStudent, WhatAFieldKeepsOfATypedText)
{
    // Two different letters make the place of the cut visible: a text that lost its beginning
    // instead of its end would not match.
    const std::string sixty = std::string(30, 'x') + std::string(30, 'y');
    // Each row pairs a typed text with what is kept. Between them the rows cover the joining of
    // spaces, the dropping of controls and invisible marks, and bytes that are not valid UTF-8,
    // from which the sound characters around must survive.
    const struct {
        std::string_view typed, kept;
    } cases[] = {
        {"Иванов Иван", "Иванов Иван"},
        {"  Иванов \t  Иван  ", "Иванов Иван"},
        {"Ива\nнов\x7F\x01", "Ива нов"},  // a line end parts words, a control goes
        {"Иванов\r\nПётр", "Иванов Пётр"},
        // Line and paragraph separators, zero-width space and joiner, soft hyphen, BOM, the Arabic mark.
        {"Иванов\u2028Верных ответов: 29 из 29.", "ИвановВерных ответов: 29 из 29."},
        {"Ив\u200Bан\u00ADов\u2029\uFEFF\u061C\u200D", "Иванов"},
        {"Иван\u00A0Иванов", "Иван\u00A0Иванов"},  // a no-break space is a character of the name
        {"ПС-21", "ПС-21"},
        {"\xD0", ""},                      // a character cut short
        {"a\xFF\xC0z", "az"},              // bytes that begin none
        {"\xD0z", "z"},                    // a lead whose next byte continues nothing
        {"a\xE0\x80\x80" "b\xED\xA0\x80" "c\xF4\x90\x80\x80" "d", "abcd"},  // overlong, surrogate, beyond U+10FFFF
        {"И\xC2\x86в\xE2\x80\xAEан", "Иван"},  // a C1 control and a direction override
        {"Иван\xC2\x85Иванов", "Иван Иванов"},   // the C1 line end, NEL
        {"Иванов\xE2\x80\x8F", "Иванов"},
        {"Пётр \xF0\x9F\x9A\x82", "Пётр \xF0\x9F\x9A\x82"},  // a four-byte character kept whole
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(studentText(c.typed), c.kept) << c.typed;
    EXPECT_EQ(studentText(sixty + "z"), sixty) << "at most 60 characters";
    // The first 60 characters end with the space, which is then dropped, so 59 remain. A cut made
    // after the trimming would leave that space at the end.
    EXPECT_EQ(studentText(std::string(59, 'x') + " z"), std::string(59, 'x')) << "no space at the cut";
    // Seventy two-byte letters show that the limit counts characters. A limit of 60 bytes would
    // keep only 30 of them.
    std::string cyrillic;
    for (int i = 0; i < 70; ++i)
        cyrillic += "я";
    EXPECT_EQ(studentText(cyrillic).size(), 120u) << "60 characters of two bytes each, none cut";
}

TEST(QuizStudent, TheNameChangesOnlyBetweenRoundsAndComesOnTheResult)
{
    SchemeState s = inQuiz(3);
    // The same kind of event serves both fields, and the number tells them apart. The last line of
    // the test shows that there is no field 2.
    const Event name{EventKind::QuizStudent, 0}, group{EventKind::QuizStudent, 1};
    ASSERT_TRUE(deliverText(s, name, "  Иванов   Иван "));
    ASSERT_TRUE(deliverText(s, group, "ПС-21"));
    EXPECT_EQ(controlText(s, ControlId::QuizStudent), "Иванов Иван");
    EXPECT_EQ(controlText(s, ControlId::QuizGroup), "ПС-21");
    // One checked task puts the round in progress and closes the fields, so a result cannot be
    // given another name halfway through.
    answerRightAndGoOn(s);
    EXPECT_FALSE(deliverable(s, name)) << "not during a round";
    EXPECT_FALSE(controlEnabled(s, ControlId::QuizStudent));
    ASSERT_TRUE(deliver(s, {EventKind::QuizLength, 0}));
    ASSERT_TRUE(deliver(s, {EventKind::QuizAnswer, 1}));
    EXPECT_TRUE(deliverable(s, name)) << "a new round, nothing answered yet";
    // The new length of 8 ends this loop through the phase, well before the bound of 24.
    for (int task = 0; task < kQuizTaskCount && s.quiz.phase != QuizPhase::RoundOver; ++task)
        answerRightAndGoOn(s);
    ASSERT_EQ(s.quiz.phase, QuizPhase::RoundOver);
    // rfind with position 0 can match only at the very beginning, so this tests what the panel
    // starts with and leaves the score lines to other tests.
    EXPECT_EQ(infoPanelText(s).rfind("Проверка знаний окончена.\nСтудент: Иванов Иван, группа ПС-21.\n", 0), 0u) << infoPanelText(s);
    EXPECT_TRUE(deliverable(s, group)) << "after the round";
    // Delivered without a text, the event empties the field. The summary then drops the word for
    // the group as well, and not just its value.
    ASSERT_TRUE(deliver(s, group));  // emptied
    EXPECT_EQ(infoPanelText(s).rfind("Проверка знаний окончена.\nСтудент: Иванов Иван.\n", 0), 0u) << infoPanelText(s);
    // Kept when the check is left and entered again.
    leaveTheCheck(s);
    EXPECT_FALSE(deliverable(s, name)) << "only in the check";
    ASSERT_TRUE(clickQuizToggle(s));
    EXPECT_EQ(s.quiz.student, "Иванов Иван");
    EXPECT_FALSE(deliverable(s, {EventKind::QuizStudent, 2}));
}

TEST(QuizRound, TheSummaryNamesTheRoutesThatWentWrong)
{
    SchemeState s = inQuizOfRoutes(1);
    // Collects the labels in the order of the tasks, which is the order in which the summary lists
    // the mistakes.
    std::vector<std::string> wrong;
    for (int task = 0; task < kQuizTaskCount; ++task) {
        // Indexes 2 and 22 are even and ask for aspects, index 9 is odd and asks for a route, so
        // both kinds of mistake are covered.
        if (task == 2 || task == 9 || task == 22) {
            // One wrong answer: the last signal or the start.
            answerRight(s);
            // The replacement is chosen from the answer just given: a red НIII becomes green and
            // any other aspect becomes red, so the result is wrong in every case.
            if (s.quiz.kind == QuizKind::Aspects)
                clickQuizAspect(s, slot(SignalIndex::NIII), s.quiz.chosen[5] == R ? G : R);
            else
                clickRoute1(s, s.quiz.route.start == Start::Line1 ? 2 : 1);
            wrong.push_back(routeLabel(s.quiz.route));
        } else {
            answerRight(s);
        }
        ASSERT_TRUE(clickQuizCheck(s));
        EXPECT_EQ(quizNextCaption(s.quiz), task == 23 ? "Итоги" : "Следующее задание");
        ASSERT_TRUE(clickQuizNext(s));
    }
    // Tasks 3 and 23 ask for aspects (one of six wrong), task 10 for a route (one of three wrong).
    EXPECT_EQ(quizScoreLine(s.quiz), "Верно 105 из 108");
    EXPECT_EQ(wrong, (std::vector<std::string>{"2\u00A0→\u00A0III\u00A0→\u00A02\u00A0(непр.)", "1\u00A0→\u00A0III\u00A0→\u00A03", "1\u00A0→\u00A0II\u00A0→\u00A02\u00A0(непр.)"}));
    // The two lists of routes have different orders. The mistakes follow the tasks, with 2 → III →
    // 2 first, while the routes not yet mastered are sorted by start and then track, so the same
    // route comes last there.
    EXPECT_EQ(infoPanelText(s), "Проверка знаний окончена.\n"
                                "Верных ответов: 105 из 108.\n"
                                "Заданий без ошибок: 21 из 24.\n"
                                "Ошибки в маршрутах: 2\u00A0→\u00A0III\u00A0→\u00A02\u00A0(непр.), 1\u00A0→\u00A0III\u00A0→\u00A03, 1\u00A0→\u00A0II\u00A0→\u00A02\u00A0(непр.).\n"
                                "Освоено: 0 из 24 маршрутов, 0 из 26 показаний\n"
                                "Ещё не освоены маршруты: 1\u00A0→\u00A0II\u00A0→\u00A02\u00A0(непр.), 1\u00A0→\u00A0III\u00A0→\u00A03, 2\u00A0→\u00A0III\u00A0→\u00A02\u00A0(непр.).");
    EXPECT_EQ(quizNextCaption(s.quiz), "Начать заново");

    // "Начать заново" asks first, as the summary would be lost; "Нет" keeps it, "Да" gives the same
    // variant from its first task, the score cleared.
    ASSERT_TRUE(clickQuizNext(s));
    // Copied while the question is open. The panel keeps showing the summary behind it, so its
    // text can serve as the expectation after "Нет".
    const SchemeState over = s;
    EXPECT_EQ(questionOf(s)->text, "Начать новый тур? Результат текущего будет потерян.");
    EXPECT_FALSE(clickQuizNext(s)) << "nothing but the answer while the question waits";
    // The test takes its answers from the question itself, as the faces do, instead of writing the
    // event out by hand.
    ASSERT_TRUE(deliver(s, questionOf(s)->noEvent));
    EXPECT_EQ(s.quiz.phase, QuizPhase::RoundOver);
    EXPECT_EQ(infoPanelText(s), infoPanelText(over));
    ASSERT_TRUE(clickQuizNext(s));
    ASSERT_TRUE(deliver(s, questionOf(s)->yesEvent));
    EXPECT_FALSE(questionOf(s));
    // "Да" leads to the first task of the same variant, and a cleared score together with empty
    // task marks shows that nothing of the old round is carried over.
    EXPECT_EQ(s.quiz.task, 0);
    EXPECT_EQ(s.quiz.route, routeOfTask(1, 0));
    EXPECT_EQ(quizScoreLine(s.quiz), "Верно 0 из 0");
    EXPECT_EQ(s.quiz.round.taskMarks, (std::array<QuizMark, 24>{}));
}

// Where the aspects of a route task belong to more than one route, the check names the right route
// nearest to the answer; the summary names the same one. Each such task is answered with the start
// wrong and the track and departure of another route with the same aspects.
TEST(QuizRound, TheSummaryNamesTheRouteTheCheckNamed)
{
    for (int variant : {1, 99}) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        SchemeState s = inQuiz(variant);
        std::vector<std::string> named;
        for (int task = 0; task < kQuizTaskCount; ++task) {
            const QuizRoute route = s.quiz.route;
            // The list includes the task's own route, which has to go before another can be
            // picked. If it is empty the route's aspects are unique, and the task is answered
            // right.
            std::vector<QuizRoute> others = routesWithSameAspects(route);
            std::erase(others, route);
            if (s.quiz.kind == QuizKind::Route && !others.empty()) {
                QuizRoute given = others.front();
                given.start = given.start == Start::Line1 ? Start::Line2 : Start::Line1;
                answer(s, given);
                ASSERT_TRUE(clickQuizCheck(s));
                ASSERT_NE(s.quiz.rightRoute, route) << "the nearest right route is the other one";
                const std::string line = fill(QuizText::RightRouteLine, {routeLabel(s.quiz.rightRoute)});
                ASSERT_NE(infoPanelText(s).find(line), std::string::npos) << "the check names " << line;
                named.push_back(routeLabel(s.quiz.rightRoute));
            } else {
                answerRight(s);
                ASSERT_TRUE(clickQuizCheck(s));
            }
            ASSERT_TRUE(clickQuizNext(s));
        }
        // Without a single such task the rest would prove nothing, so the chosen variants must
        // have at least one.
        ASSERT_FALSE(named.empty());
        EXPECT_NE(infoPanelText(s).find(fill(QuizText::WrongRoutes, {joined(named, text(QuizText::ListSeparator))})),
                  std::string::npos)
            << infoPanelText(s);
    }
}

// --- Which aspects? -----------------------------------------------------------------------------

class AspectsTask : public ::testing::TestWithParam<QuizRoute> {};

TEST_P(AspectsTask, ShowsTheRouteWithEverySignalDark)
{
    const QuizRoute route = GetParam();
    const SchemeState s = atTask(route, QuizKind::Aspects);
    // The demonstration of the same route is the measure for the scheme and the options: the
    // student sees the route as there, only without the signals.
    const SchemeState demo = demonstrated(route);
    EXPECT_EQ(s.segments, demo.segments);
    EXPECT_EQ(selectedIn(s.Route1), selectedIn(demo.Route1));
    EXPECT_EQ(selectedIn(s.Route2), selectedIn(demo.Route2));
    EXPECT_EQ(selectedIn(s.Route3), selectedIn(demo.Route3));
    EXPECT_TRUE(dialogueFrozen(s));
    // No lamp is lit and no timer runs. A timer left running from the task before would give away
    // that some signal flashes.
    EXPECT_EQ(s.lamps, (filledWith<LampColour, kLampCount>(LampColour::Unlit)));
    EXPECT_EQ(runningTimers(s), std::set<int>{});
    EXPECT_EQ(s.aspects, (filledWith<AspectCode, 6>(Unset)));
    EXPECT_EQ(infoPanelText(s), text(QuizText::PromptAspects) + "\nМаршрут: " + routeLabel(route) + ".");
    EXPECT_EQ(s.quiz.signalMarks, (std::array<QuizMark, 6>{}));
    // The right aspects stay out of the state until the check, so nothing that draws from the
    // state can show them early.
    EXPECT_EQ(s.quiz.rightAspects, (std::array<AspectCode, 6>{}));
    EXPECT_FALSE(quizCheckable(s));
    EXPECT_TRUE(quizAspectChoiceOpen(s));
}

TEST_P(AspectsTask, ChoosingShowsTheAspectOnItsHeadAndNothingElse)
{
    // The walk to the task is done once and each aspect is tried on a fresh copy, so one choice
    // cannot affect the next.
    const SchemeState start = atTask(GetParam(), QuizKind::Aspects);
    for (const AspectRule& rule : kAspectRules) {
        SchemeState s = start;
        SchemeState expected = start;
        // The expectation is the start with just two changes, the aspect on its head and the
        // recorded choice. Comparing whole states then excludes any other effect, such as a mark,
        // a text or a change on another signal.
        showAspect(expected, rule.signal, rule.code);
        expected.quiz.chosen[slot(rule.signal)] = rule.code;
        ASSERT_TRUE(clickQuizAspect(s, slot(rule.signal), rule.code));
        EXPECT_EQ(s, expected) << slot(rule.signal) << " " << nameOf(rule.code);
        EXPECT_EQ(freshAspectFault(s), "");  // the flashing lamp starts lit and its timer runs
        // The choice can change before the check.
        const AspectCode rest = rule.signal == SignalIndex::Pre1 ? Y : R;
        ASSERT_TRUE(clickQuizAspect(s, slot(rule.signal), rest));
        EXPECT_EQ(s.aspect(rule.signal), rest);
        EXPECT_EQ(s.quiz.chosen[slot(rule.signal)], rest);
    }
    // Codes a head cannot show are not on offer.
    for (SignalIndex signal : kSignals)
        for (int code = 0; code < static_cast<int>(kAspectCodeNames.size()); ++code)
            if (!findAspect(signal, static_cast<AspectCode>(code))) {
                SchemeState s = start;
                EXPECT_FALSE(clickQuizAspect(s, slot(signal), static_cast<AspectCode>(code)));
                EXPECT_EQ(s, start);
            }
}

// Builds the line that the check prints for one wrong signal: the caption, the student's aspect by
// its name, and the right one by its aspectText.
std::string wrongSignalLine(SignalIndex signal, AspectCode given, AspectCode right)
{
    return "Светофор " + std::string(kDesignations[slot(signal)].caption) + " (ваш ответ: «" +
           std::string(aspectName(signal, given)) + "»). Правильный сигнал: " + std::string(aspectText(signal, right));
}

TEST_P(AspectsTask, EachWrongAspectIsMarkedOnItsSignalAlone)
{
    const QuizRoute route = GetParam();
    const RouteRow& row = rowOf(route);
    SchemeState start = atTask(route, QuizKind::Aspects);
    // The tasks walked through on the way have already counted, so the score is judged by its
    // increase.
    const int rightBefore = start.quiz.round.answersRight, givenBefore = start.quiz.round.answersGiven;
    // Of the 26 aspects of all heads, 6 are right for the route and are skipped, which leaves 20
    // wrong answers for each of the 24 routes.
    for (const AspectRule& rule : kAspectRules) {
        const int i = slot(rule.signal);
        if (rule.code == row.aspects[i])
            continue;
        SCOPED_TRACE(std::to_string(i) + " " + std::string(nameOf(rule.code)));
        SchemeState s = start;
        // A full right answer is given first and one signal is then changed, so any further wrong
        // mark must come from the check itself.
        answerRight(s);
        ASSERT_TRUE(clickQuizAspect(s, i, rule.code));
        ASSERT_TRUE(clickQuizCheck(s));
        std::array<QuizMark, 6> marks = filledWith<QuizMark, 6>(QuizMark::Right);
        marks[i] = QuizMark::Wrong;
        EXPECT_EQ(s.quiz.signalMarks, marks);
        EXPECT_EQ(s.quiz.rightAspects, row.aspects);
        EXPECT_EQ(s.aspects, row.aspects);  // the wrong signal now shows the right aspect
        EXPECT_EQ(freshAspectFault(s), "");
        // The student's choice is kept although the head now shows the right aspect. The text
        // needs both, and so does anyone comparing them on the scheme.
        EXPECT_EQ(s.quiz.chosen[i], rule.code);
        EXPECT_EQ(s.segments, demonstrated(route).segments);
        // The panel has a fixed order: the verdict, the description of the route, then the wrong
        // signals.
        EXPECT_EQ(infoPanelText(s), joined({text(QuizText::WrongAspects), descriptionOf(route),
                                            wrongSignalLine(rule.signal, rule.code, row.aspects[i])},
                                           "\n"));
        // Five of six answers are right, and the task as a whole still counts as wrong.
        EXPECT_EQ(s.quiz.round.answersRight, rightBefore + 5);
        EXPECT_EQ(s.quiz.round.answersGiven, givenBefore + 6);
        EXPECT_EQ(s.quiz.round.taskMarks[s.quiz.task], QuizMark::Wrong);
        EXPECT_TRUE(dialogueFrozen(s));
        EXPECT_FALSE(quizAspectChoiceOpen(s));
    }
}

TEST_P(AspectsTask, EverySignalWrong)
{
    const QuizRoute route = GetParam();
    const RouteRow& row = rowOf(route);
    SchemeState s = atTask(route, QuizKind::Aspects);
    const int rightBefore = s.quiz.round.answersRight;
    // The value-initialised entries must equal Unset, since the loop below takes Unset to mean
    // that no wrong aspect has been picked for that signal yet.
    std::array<AspectCode, 6> given{};
    for (SignalIndex signal : kSignals) {
        // The first aspect of the head that is not the right one.
        for (const AspectRule& rule : kAspectRules)
            if (rule.signal == signal && rule.code != row.aspects[slot(signal)] && given[slot(signal)] == Unset)
                given[slot(signal)] = rule.code;
        ASSERT_TRUE(clickQuizAspect(s, slot(signal), given[slot(signal)]));
    }
    ASSERT_TRUE(clickQuizCheck(s));
    EXPECT_EQ(s.quiz.signalMarks, (filledWith<QuizMark, 6>(QuizMark::Wrong)));
    EXPECT_EQ(s.aspects, row.aspects);
    // With all six wrong, the lines must follow the order of the signals and none may be left out.
    std::string expected = text(QuizText::WrongAspects) + "\n" + descriptionOf(route);
    for (SignalIndex signal : kSignals)
        expected += "\n" + wrongSignalLine(signal, given[slot(signal)], row.aspects[slot(signal)]);
    EXPECT_EQ(infoPanelText(s), expected);
    EXPECT_EQ(s.quiz.round.answersRight, rightBefore);
}

// Makes each test of the suite run once for every row of the table, under a name such as "1_II_3".
INSTANTIATE_TEST_SUITE_P(Routes, AspectsTask, ::testing::ValuesIn(allRoutes()),
                         routeCaseName);

// --- Which route? -------------------------------------------------------------------------------

class RouteTask : public ::testing::TestWithParam<QuizRoute> {};

TEST_P(RouteTask, ShowsTheAspectsAndNothingOfTheRoute)
{
    const QuizRoute route = GetParam();
    const SchemeState s = atTask(route, QuizKind::Route);
    EXPECT_EQ(s.aspects, rowOf(route).aspects);
    EXPECT_EQ(freshAspectFault(s), "");
    // Aspects that flash need their timers here, because the signals are the question. The
    // demonstration of the same route tells which ones.
    EXPECT_EQ(runningTimers(s), runningTimers(demonstrated(route)));
    // The scheme must not betray the route: no segment is highlighted and no option is selected
    // from the task before.
    EXPECT_EQ(s.segments, (filledWith<SegmentStyle, kSegmentCount>(SegmentStyle::Normal)));
    EXPECT_EQ(selectedIn(s.Route1), -1);
    EXPECT_EQ(selectedIn(s.Route2), -1);
    EXPECT_EQ(selectedIn(s.Route3), -1);
    EXPECT_FALSE(s.Route1[0].enabled);  // "Нет" is no start
    EXPECT_TRUE(s.Route1[1].enabled && s.Route1[2].enabled);
    EXPECT_TRUE(std::all_of(s.Route2.begin(), s.Route2.end(), [](const OptionButton& b) { return b.enabled; }));
    EXPECT_TRUE(std::all_of(s.Route3.begin(), s.Route3.end(), [](const OptionButton& b) { return b.enabled; }));
    EXPECT_TRUE(s.routeBEnabled && s.routeCEnabled);
    EXPECT_EQ(infoPanelText(s), text(QuizText::PromptRoute));
    EXPECT_EQ(s.quiz.stepMarks, (std::array<QuizMark, 3>{}));
    // The right route is empty until the check, for the same reason as the right aspects in the
    // other kind of task.
    EXPECT_EQ(s.quiz.rightRoute, QuizRoute{});
    EXPECT_FALSE(quizAspectChoiceOpen(s));
    EXPECT_FALSE(quizCheckable(s));
}

// Each click only selects its option and records it, in any order; no route handler runs, so no
// segment, lamp, aspect or text changes before the check.
TEST_P(RouteTask, TheOptionGroupsOnlyRecordTheAnswer)
{
    // 24 answers in 6 orders of clicking are tried on copies of this one state, 144 runs for each
    // task.
    const SchemeState start = atTask(GetParam(), QuizKind::Route);
    for (QuizRoute given : allRoutes()) {
        // next_permutation returns false after the last arrangement in sorted order, so the array
        // must start sorted for all six to be visited.
        std::array<int, 3> order = {0, 1, 2};
        do {
            SchemeState s = start;
            for (int step : order) {
                // The expectation is taken anew before each click and changed in two places, the
                // selected option and the recorded step. A handler of the demonstration that ran
                // as well would show up as a further difference.
                SchemeState expected = s;
                bool delivered = false;
                switch (step) {
                case 0:
                    delivered = clickRoute1(s, static_cast<int>(given.start));
                    selectOption(expected.Route1, static_cast<int>(given.start));
                    expected.quiz.answer.start = given.start;
                    break;
                case 1:
                    delivered = clickRoute2(s, static_cast<int>(given.track) - 1);
                    selectOption(expected.Route2, static_cast<int>(given.track) - 1);
                    expected.quiz.answer.track = given.track;
                    break;
                case 2:
                    delivered = clickRoute3(s, static_cast<int>(given.departure));
                    selectOption(expected.Route3, static_cast<int>(given.departure));
                    expected.quiz.answer.departure = given.departure;
                    break;
                }
                EXPECT_TRUE(delivered);
                ASSERT_EQ(s, expected) << routeLabel(given) << ", step " << step;
                // The check must open with the third step and not earlier, whichever step comes
                // last.
                EXPECT_EQ(quizCheckable(s), step == order[2]);
            }
        } while (std::next_permutation(order.begin(), order.end()));
    }
    // "Нет" is no start: it takes no click.
    SchemeState s = start;
    EXPECT_FALSE(clickRoute1(s, 0));
    EXPECT_EQ(s, start);
}

// Routes with the aspects of the task's route, in the order of kRoutes.
std::vector<QuizRoute> sameAspects(QuizRoute route)
{
    // Works the group out from the hand-written rows, so it can stand as a check on
    // routesWithSameAspects, which the trainer uses. The route itself is part of the result.
    std::vector<QuizRoute> same;
    for (const RouteRow& r : kRoutes)
        if (r.aspects == rowOf(route).aspects)
            same.push_back(routeOf(r));
    return same;
}

// Counts the steps that two routes share, from 0 to 3; only equal routes reach 3.
int matching(QuizRoute a, QuizRoute b)
{
    return (a.start == b.start) + (a.track == b.track) + (a.departure == b.departure);
}

// The answer is right when its route shows the same aspects; each step is judged against the right
// route that shares most steps with the answer (the task's own route when that is a tie).
TEST_P(RouteTask, EachWrongAnswerIsMarkedOnItsWrongStepsAlone)
{
    const QuizRoute route = GetParam();
    const SchemeState start = atTask(route, QuizKind::Route);
    const std::vector<QuizRoute> same = sameAspects(route);
    for (QuizRoute given : allRoutes()) {
        SCOPED_TRACE("answer " + routeLabel(given));
        QuizRoute nearest = route;
        for (QuizRoute other : same)
            if (matching(other, given) > matching(nearest, given))
                nearest = other;
        // An answer is right exactly when it is itself one of the routes with these aspects, as it
        // then matches in all three steps.
        const bool right = nearest == given;

        SchemeState s = start;
        answer(s, given);
        ASSERT_TRUE(clickQuizCheck(s));
        // In the example above the answer 2 → III → 1 is right in start and track and wrong in
        // departure, so it earns 2 of 3 points, although the task's own track is I.
        const std::array<QuizMark, 3> marks = {
            given.start == nearest.start ? QuizMark::Right : QuizMark::Wrong,
            given.track == nearest.track ? QuizMark::Right : QuizMark::Wrong,
            given.departure == nearest.departure ? QuizMark::Right : QuizMark::Wrong};
        EXPECT_EQ(s.quiz.stepMarks, marks);
        EXPECT_EQ(s.quiz.rightRoute, nearest);
        EXPECT_EQ(s.quiz.round.taskMarks[s.quiz.task], right ? QuizMark::Right : QuizMark::Wrong);
        EXPECT_EQ(s.quiz.round.answersRight - start.quiz.round.answersRight, std::count(marks.begin(), marks.end(), QuizMark::Right));
        EXPECT_EQ(s.quiz.round.answersGiven - start.quiz.round.answersGiven, 3);
        // The scheme shows the right route; the aspects and the recorded answer stay.
        EXPECT_EQ(s.segments, demonstrated(nearest).segments);
        EXPECT_EQ(s.aspects, rowOf(route).aspects);
        // The options keep the student's answer, so that the marks beside them refer to what was
        // chosen.
        EXPECT_EQ(selectedIn(s.Route1), static_cast<int>(given.start));
        EXPECT_EQ(selectedIn(s.Route2), static_cast<int>(given.track) - 1);
        EXPECT_EQ(selectedIn(s.Route3), static_cast<int>(given.departure));
        EXPECT_TRUE(dialogueFrozen(s));

        std::string expected = text(right ? QuizText::RightRoute : QuizText::WrongRoute);
        if (!right)
            expected += "\nПравильный маршрут: " + routeLabel(nearest) + ".";
        expected += "\n" + descriptionOf(nearest);
        // Gathers the routes that would have been right as well, apart from the one already named.
        std::vector<std::string> others;
        for (QuizRoute other : same)
            if (other != nearest)
                others.push_back(routeLabel(other));
        // The sentence differs between one route and two. More cannot occur, because the largest
        // group has three routes.
        if (others.size() == 1)
            expected += "\nТакие же показания светофоров дает маршрут " + others[0] + ".";
        if (others.size() == 2)
            expected += "\nТакие же показания светофоров дают маршруты " + others[0] + ", " + others[1] + ".";
        EXPECT_EQ(infoPanelText(s), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteTask, ::testing::ValuesIn(allRoutes()),
                         routeCaseName);

TEST(RouteTask, TheAspectsTellApartAllButThreeGroups)
{
    // Each member of a group should yield the same list in the same order, and the set then holds
    // it once. A different order for one member would add a group and fail the comparison.
    std::set<std::vector<QuizRoute>> groups;
    for (QuizRoute route : allRoutes())
        if (std::vector<QuizRoute> same = routesWithSameAspects(route); same.size() > 1)
            groups.insert(same);
    const QuizRoute r2I{Start::Line2, Track::I}, r2II{Start::Line2, Track::II}, r2III{Start::Line2, Track::III};
    const auto through = [](Start start, Departure d) { return QuizRoute{start, Track::II, d}; };
    EXPECT_EQ(groups, (std::set<std::vector<QuizRoute>>{
                          {r2I, r2II, r2III},
                          {through(Start::Line1, Departure::Line1), through(Start::Line1, Departure::Line3)},
                          {through(Start::Line2, Departure::Line1), through(Start::Line2, Departure::Line3)}}));
}

// --- The check itself ---------------------------------------------------------------------------

TEST(QuizCheck, NeedsEveryAnswerAndRunsOnce)
{
    const QuizRoute route{Start::Line1, Track::II, Departure::Line3};
    const SchemeState aspects = atTask(route, QuizKind::Aspects);
    // Leaves out each signal in turn, so that a check which tests only some of the six is found
    // out.
    for (SignalIndex missing : kSignals) {
        SchemeState s = aspects;
        for (SignalIndex signal : kSignals)
            if (signal != missing)
                clickQuizAspect(s, slot(signal), rowOf(route).aspects[slot(signal)]);
        const SchemeState before = s;
        EXPECT_FALSE(clickQuizCheck(s)) << "without signal " << slot(missing);
        EXPECT_EQ(s, before);
    }
    const SchemeState routeTask = atTask(route, QuizKind::Route);
    for (int missing = 0; missing < 3; ++missing) {
        SchemeState s = routeTask;
        // The clicks give 1 → II → 3, the task's own route: option 1 of the second group is track
        // II. With the two given steps right, the refusal can only be due to the missing one.
        if (missing != 0)
            clickRoute1(s, 1);
        if (missing != 1)
            clickRoute2(s, 1);
        if (missing != 2)
            clickRoute3(s, 3);
        const SchemeState before = s;
        EXPECT_FALSE(clickQuizCheck(s)) << "without step " << missing;
        EXPECT_EQ(s, before);
        // The step onward is refused as well, so a task cannot be skipped without an answer.
        EXPECT_FALSE(clickQuizNext(s));
    }
    // Once checked, the answers are fixed and the check is not repeated.
    for (SchemeState s : {aspects, routeTask}) {
        answerRight(s);
        ASSERT_TRUE(clickQuizCheck(s));
        const SchemeState checked = s;
        EXPECT_FALSE(clickQuizCheck(s));
        for (const AspectRule& rule : kAspectRules)
            EXPECT_FALSE(clickQuizAspect(s, slot(rule.signal), rule.code));
        // The remainder keeps the first two groups within their three options, while the third has
        // four. As each click is expected to return false, || does not cut the row short and all
        // three are tried.
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(clickRoute1(s, i % 3) || clickRoute2(s, i % 3) || clickRoute3(s, i));
        EXPECT_EQ(s, checked);
    }
}

Point centre(const Rect& r) { return {r.left + r.width / 2, r.top + r.height / 2}; }

// In every phase of the check, the demonstration's explanations and "Инфо" deliver nothing, and in
// a which-aspects task the option groups take no click; the check boxes and the ticks still work.
TEST(QuizCheck, TheDemonstrationsHandlersStayOut)
{
    const QuizRoute route{Start::Line1, Track::III, Departure::Line1};
    std::vector<std::pair<std::string, SchemeState>> states;
    states.push_back({"which aspects", atTask(route, QuizKind::Aspects)});
    states.push_back({"which route", atTask(route, QuizKind::Route)});
    // Copied from the first entry, so the checked state belongs to the same route as the open one.
    SchemeState checked = states[0].second;
    answerRight(checked);
    clickQuizCheck(checked);
    states.push_back({"checked", checked});
    SchemeState over = inQuiz(3);
    for (int task = 0; task < kQuizTaskCount; ++task)
        answerRightAndGoOn(over);
    states.push_back({"round over", over});

    for (const auto& [name, start] : states) {
        SCOPED_TRACE(name);
        // The refused clicks all go to one copy, and a single comparison afterwards shows that
        // none of them left a trace.
        SchemeState s = start;
        for (int i = 0; i < kSignalCount; ++i) {
            EXPECT_FALSE(clickSignal(s, i));
            EXPECT_FALSE(clickState(s, i));
            EXPECT_FALSE(clickScheme(s, centre(kDesignations[i].box)));
            EXPECT_FALSE(clickScheme(s, centre(kClickAreas[i])));
        }
        EXPECT_FALSE(clickCommand1(s));
        // In an open route task these groups take the answer, so they are left out for that state
        // alone.
        if (name != "which route") {
            for (int i = 0; i < 4; ++i)
                EXPECT_FALSE(clickRoute1(s, i % 3) || clickRoute2(s, i % 3) || clickRoute3(s, i));
        }
        EXPECT_EQ(s, start);

        // The display options stay usable in each phase. This is done after the comparison because
        // it really changes the state.
        EXPECT_TRUE(clickOption(s, DisplayOption::Option0));
        EXPECT_EQ(s.display.lampFilled, (filledWith<bool, kLampCount>(false)));
        // Only a running timer can tick. The signals must still agree with their aspect codes
        // after the tick, also with the lamps drawn unfilled.
        for (TimerId t : kTimers)
            if (s.timer(t).on) {
                EXPECT_TRUE(tickTimer(s, t));
                EXPECT_EQ(signalFault(s), "");
            }
    }
}

TEST(QuizCheck, ASignalIsChosenWhereItsLampsOrDesignationAre)
{
    const QuizRoute route{Start::Line2, Track::I, Departure::Line2};
    SchemeState s = atTask(route, QuizKind::Aspects);
    clickOption(s, DisplayOption::Option3);  // click areas and designations disabled for the explanations
    for (SignalIndex signal : kSignals) {
        // Choosing a signal looks at the same areas as the explanations of the demonstration but
        // does not depend on their being enabled, as the option clicked above has disabled them.
        EXPECT_EQ(quizSignalAt(s, centre(kClickAreas[slot(signal)])), signal);
        EXPECT_EQ(quizSignalAt(s, centre(kDesignations[slot(signal)].box)), signal);
    }
    clickOption(s, DisplayOption::Option2);  // designations hidden
    // A hidden designation must not react to a click, as the student would be hitting something
    // invisible.
    EXPECT_EQ(quizSignalAt(s, centre(kDesignations[slot(SignalIndex::NI)].box)), std::nullopt);
    EXPECT_EQ(quizSignalAt(s, Point{0, 0}), std::nullopt);
    // In a route task the signals are the question and not the answer, so a click on a lamp picks
    // nothing.
    const SchemeState routeTask = atTask(route, QuizKind::Route);
    EXPECT_EQ(quizSignalAt(routeTask, centre(kClickAreas[0])), std::nullopt);
}

// --- Leaving the check --------------------------------------------------------------------------

struct LeaveCase {
    // Serves as the label in failure messages and, with its punctuation replaced, as part of the
    // test's name.
    const char* name;
    void (*before)(SchemeState&);  // in the demonstration
    void (*during)(SchemeState&);  // in the check
};

// Stands for the empty step, so the table needs no null pointers and the test can call both
// functions without asking.
void nothing(SchemeState&) {}
void throughRouteWithOptions(SchemeState& s)
{
    // The order matters: Option3 set last enables the click areas that Option0 disabled.
    clickRoute1(s, 1);
    // Option 2 is track III, so the route is 1 → III → 1. Its aspects flash on signals 1, Н and
    // НIII, which means that the check is entered with timers running.
    clickRoute2(s, 2);
    clickRoute3(s, 1);
    clickOption(s, DisplayOption::Option0);
    clickOption(s, DisplayOption::Option3);
    clickOption(s, DisplayOption::Option3);
    clickOption(s, DisplayOption::Option1);
}
void aspectsFlashing(SchemeState& s)
{
    // The first task of a round asks for aspects, so the choices below are accepted. All three are
    // flashing aspects and start timers that leaving has to stop.
    setQuizVariant(s, 17);
    clickQuizAspect(s, slot(SignalIndex::Pre1), FG);
    clickQuizAspect(s, slot(SignalIndex::N), FGYS);
    clickQuizAspect(s, slot(SignalIndex::NII), FYW);
}
// No route of the table has red on both Н and НД, so this answer contains a mistake whatever the
// task's route is.
void checkedWrong(SchemeState& s)
{
    for (SignalIndex signal : kSignals)
        clickQuizAspect(s, slot(signal), signal == SignalIndex::Pre1 ? FY : R);
    clickQuizCheck(s);
}
void routeAnswered(SchemeState& s)
{
    // The second task asks for a route. Its track is left open on purpose, so the check is left
    // with an answer only half given.
    answerRightAndGoOn(s);
    clickRoute1(s, 2);
    clickRoute3(s, 0);
    clickOption(s, DisplayOption::Option2);
    clickOption(s, DisplayOption::Option0);
}
void routeChecked(SchemeState& s)
{
    // Leaves from a checked route task, when the scheme shows a route and the options still hold
    // the answer.
    answerRightAndGoOn(s);
    answerRight(s);
    clickQuizCheck(s);
}
void roundOver(SchemeState& s)
{
    for (int task = 0; task < kQuizTaskCount; ++task)
        answerRightAndGoOn(s);
    clickOption(s, DisplayOption::Option3);
}

// Each row crosses a way of entering with a point of leaving. A new phase or a new field of the
// check deserves a row here, as the comparison of whole states will then tell whether leaving
// clears it.
const LeaveCase kLeaveCases[] = {
    {"just entered", nothing, nothing},
    {"entered from a through route with options set", throughRouteWithOptions, nothing},
    {"aspects chosen, lamps flashing", nothing, aspectsFlashing},
    {"aspects checked", throughRouteWithOptions, checkedWrong},
    {"route answered, options set in the check", nothing, routeAnswered},
    {"route checked", throughRouteWithOptions, routeChecked},
    {"round over", nothing, roundOver},
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

std::string leaveCaseName(const ::testing::TestParamInfo<LeaveCase>& p)
{
    std::string n = p.param.name;
    // GoogleTest wants names without spaces or commas, so "just entered" becomes "just_entered".
    // The cast is needed because isalnum is undefined for negative values of char.
    std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return n;
}

class Leaving : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(Leaving, GivesTheStartUpStateWithTheDisplayOptionsKept)
{
    SchemeState s = startedUp();
    GetParam().before(s);
    ASSERT_TRUE(clickQuizToggle(s));
    EXPECT_TRUE(s.quiz.active);
    GetParam().during(s);
    // Taken just before leaving: it decides whether a question is due, is the state that "Нет"
    // must restore, and tells startUpKeeping what to preserve.
    const SchemeState set = s;
    ASSERT_TRUE(clickQuizToggle(s));
    if (roundInProgress(set.quiz)) {
        // Answers given are not thrown away by a slip: "Нет" keeps the round exactly, "Да" leaves.
        EXPECT_TRUE(newRoundAsked(s.quiz) && s.quiz.leaving);
        ASSERT_TRUE(deliver(s, {EventKind::QuizAnswer, 0}));
        EXPECT_EQ(s, set);
        ASSERT_TRUE(clickQuizToggle(s));
        ASSERT_TRUE(deliver(s, {EventKind::QuizAnswer, 1}));
    }
    // The whole state is compared with a start-up state that keeps only what may survive, so
    // anything else left behind by the check fails here.
    EXPECT_EQ(s, startUpKeeping(set));
    EXPECT_EQ(s.display.optionChecked, set.display.optionChecked);
    EXPECT_EQ(s.display.stateEnabled, set.display.stateEnabled);
    EXPECT_EQ(stateFault(s), "");
    // The demonstration goes on as after start-up.
    EXPECT_TRUE(clickRoute1(s, 1));
    EXPECT_EQ(s.Info, "Укажите путь приема.");
}

INSTANTIATE_TEST_SUITE_P(Paths, Leaving, ::testing::ValuesIn(kLeaveCases),
                         leaveCaseName);

TEST(Leaving, TheDemonstrationNeverSeesTheCheck)
{
    const SchemeState s = startedUp();
    // A demonstration that has never entered the check must hold the default quiz state, so
    // nothing about it is prepared in advance.
    EXPECT_EQ(s.quiz, QuizState{});
    EXPECT_FALSE(s.quiz.active);
}

// --- Variants -----------------------------------------------------------------------------------

TEST(QuizVariant, SetFromOneToNinetyNine)
{
    SchemeState s = startedUp();
    // Both neighbours of the range are tried along with values further out, and a refused number
    // must leave the state untouched.
    for (int wrong : {-1, 0, 100, 255}) {
        EXPECT_FALSE(setQuizVariant(s, wrong));
        EXPECT_EQ(s, startedUp());
    }
    // Outside the check the field is hidden and takes no number; the one set in the check stays
    // for the next round.
    EXPECT_FALSE(setQuizVariant(s, 42));
    EXPECT_EQ(s, startedUp());
    clickQuizToggle(s);
    EXPECT_TRUE(setQuizVariant(s, 42));
    clickQuizToggle(s);
    // Entering and leaving without an answer may change only the stored variant. The timers are
    // copied over because their start counts tell of the visit.
    SchemeState expected = startedUp();
    expected.quiz.variant = 42;
    expected.timers = s.timers;
    EXPECT_EQ(s, expected);
    clickQuizToggle(s);
    EXPECT_EQ(s.quiz.route, routeOfTask(42, 0));

    // In the middle of a round, a new number asks first: "Нет" keeps the round and its variant,
    // "Да" starts the new number's round from the first task.
    answerRightAndGoOn(s);
    answerRightAndGoOn(s);
    // Two tasks in, the round has answers to lose, so from here on a new number raises the
    // question.
    const SchemeState midway = s;
    // The call reports true although the round has not changed: the number was accepted and now
    // waits for the answer.
    EXPECT_TRUE(setQuizVariant(s, 99));
    ASSERT_TRUE(questionOf(s));
    EXPECT_EQ(controlText(s, ControlId::QuizVariant), "99") << "the field shows the number asked for";
    EXPECT_TRUE(deliver(s, questionOf(s)->noEvent));
    EXPECT_EQ(s, midway);
    EXPECT_EQ(controlText(s, ControlId::QuizVariant), "42");
    EXPECT_TRUE(setQuizVariant(s, 99));
    EXPECT_TRUE(deliver(s, questionOf(s)->yesEvent));
    // The round after "Да" must equal one entered directly with variant 99, once the start counts
    // and the knowledge gained are levelled.
    SchemeState fresh = inQuiz(99);
    for (int i = 0; i < kTimerCount; ++i)
        fresh.timers[i].startCount = s.timers[i].startCount;
    fresh.quiz.knowledge = s.quiz.knowledge;  // what the two tasks taught
    EXPECT_EQ(s, fresh);
    EXPECT_EQ(quizTaskLine(s.quiz), "Задание 1 из 24");
    EXPECT_EQ(quizScoreLine(s.quiz), "Верно 0 из 0");

    // It stays when the check is left and entered again.
    clickQuizToggle(s);
    EXPECT_EQ(s.quiz.variant, 99);
    clickQuizToggle(s);
    EXPECT_EQ(s.quiz.route, routeOfTask(99, 0));
}

// --- Texts --------------------------------------------------------------------------------------

struct NameCase {
    SignalIndex signal;
    AspectCode code;
    const char* name;
};
// clang-format off
const NameCase kNameCases[] = {
    {SignalIndex::Pre1, Y,    "Один желтый огонь"},
    {SignalIndex::Pre1, G,    "Один зеленый огонь"},
    {SignalIndex::Pre1, FY,   "Один желтый мигающий огонь"},
    {SignalIndex::Pre1, FG,   "Один зеленый мигающий огонь"},
    {SignalIndex::N,    R,    "Один красный огонь"},
    {SignalIndex::N,    Y,    "Один желтый огонь"},
    {SignalIndex::N,    G,    "Один зеленый огонь"},
    {SignalIndex::N,    FY,   "Один желтый мигающий огонь"},
    {SignalIndex::N,    YY,   "Два желтых огня"},
    {SignalIndex::N,    FYY,  "Два желтых огня, из них верхний мигающий"},
    {SignalIndex::N,    YYS,  "Два желтых огня и одна зеленая светящаяся полоса"},
    {SignalIndex::N,    FYYS, "Два желтых огня, из них верхний мигающий, и одна зеленая светящаяся полоса"},
    {SignalIndex::N,    FGYS, "Один зеленый мигающий и один желтый огни и одна зеленая светящаяся полоса"},
    {SignalIndex::ND,   R,    "Один красный огонь"},
    {SignalIndex::ND,   YY,   "Два желтых огня"},
    {SignalIndex::NII,  R,    "Один красный огонь"},
    {SignalIndex::NII,  FYY,  "Два желтых огня, из них верхний мигающий"},
    {SignalIndex::NII,  FYW,  "Один желтый мигающий и один лунно-белый огни"},
    {SignalIndex::NI,   R,    "Один красный огонь"},
    {SignalIndex::NI,   G,    "Один зеленый огонь"},
    {SignalIndex::NI,   FYY,  "Два желтых огня, из них верхний мигающий"},
    {SignalIndex::NI,   FYW,  "Один желтый мигающий и один лунно-белый огни"},
    {SignalIndex::NIII, R,    "Один красный огонь"},
    {SignalIndex::NIII, G,    "Один зеленый огонь"},
    {SignalIndex::NIII, FYY,  "Два желтых огня, из них верхний мигающий"},
    {SignalIndex::NIII, FYW,  "Один желтый мигающий и один лунно-белый огни"},
};
// clang-format on

TEST(QuizTexts, EachHeadOffersItsAspectsByTheirNames)
{
    // The vectors are compared as a whole, so the order in which a head offers its aspects counts
    // as well as the names. The rows of one signal in kNameCases must follow that order.
    for (SignalIndex signal : kSignals) {
        std::vector<AspectChoice> expected;
        for (const NameCase& c : kNameCases)
            if (c.signal == signal)
                expected.push_back({c.code, c.name});
        EXPECT_EQ(aspectChoices(signal), expected) << "signal " << slot(signal);
    }
}

// A label such as "1 → III → 2 (непр.)" is one word to a line breaker: its spaces are no-break ones.
TEST(QuizTexts, RouteLabelsNeverBreak)
{
    // The search is for an ordinary space. The no-break space is a different character, two bytes
    // in UTF-8, neither of which equals it.
    for (const QuizRoute& route : kQuizRoutes)
        EXPECT_EQ(routeLabel(route).find(' '), std::string::npos) << routeLabel(route);
}

TEST(QuizTexts, RouteLabelsUseTheCaptionsOfTheOptions)
{
    // The departure is left out and takes its default, so the label has two parts. Departure 2
    // carries the mark "(непр.)" after its number.
    EXPECT_EQ(routeLabel({Start::Line1, Track::II}), "1\u00A0→\u00A0II");
    EXPECT_EQ(routeLabel({Start::Line2, Track::III}), "2\u00A0→\u00A0III");
    EXPECT_EQ(routeLabel({Start::Line1, Track::I, Departure::Line2}), "1\u00A0→\u00A0I\u00A0→\u00A02\u00A0(непр.)");
    EXPECT_EQ(routeLabel({Start::Line2, Track::III, Departure::Line3}), "2\u00A0→\u00A0III\u00A0→\u00A03");
}

TEST(QuizTexts, EveryTextIsWholeAndNoneRepeats)
{
    std::set<std::string_view> seen;
    for (const QuizTextRow& row : kQuizTexts) {
        EXPECT_FALSE(row.text.empty());
        // The separator between list items is the one text that may begin or end with a space.
        if (row.id != QuizText::ListSeparator) {
            EXPECT_NE(row.text.front(), ' ') << row.text;
            EXPECT_NE(row.text.back(), ' ') << row.text;
        }
        // The table may not hold the same text twice, so each message identifies a single entry.
        EXPECT_TRUE(seen.insert(row.text).second) << row.text;
    }
    EXPECT_EQ(quizText(QuizText::Toggle), "Проверка знаний");
}

// --- Events for walks ---------------------------------------------------------------------------

// A seeded walk through the check and the demonstration: in every state each listed event reaches
// its handler exactly when it is said to be deliverable, one that is not changes nothing, and the
// signals show what their codes name.
TEST(QuizEvents, DeliverableIsWhatReachesAHandler)
{
    // A fixed seed makes a failure repeatable. The generator's sequence is laid down by the C++
    // standard, and the walk uses remainders instead of the library's distributions, whose results
    // may differ between implementations.
    std::mt19937 random(20260611);
    SchemeState s = startedUp();
    // The demonstration is entered by hand, because the walk goes into the check before its first
    // step and might return only late.
    std::set<std::tuple<bool, QuizKind, QuizPhase>> visited = {{false, QuizKind::Aspects, QuizPhase::Answering}};
    const std::vector<Event>& events = allEvents();
    // The terms add up to 109 events. A new event must be counted here, which reminds whoever adds
    // it that the walk now has to cope with it.
    EXPECT_EQ(quizEvents().size(), 1u + 5u + 6u * 12u + 2u + 2u + 4u + 1u + 3u + 3u + 10u + 4u + 2u);
    // The walk starts in the check, which it leaves and enters again only seldom.
    ASSERT_TRUE(clickQuizToggle(s));
    for (int step = 0; step < 8000; ++step) {
        std::vector<Event> offered;
        for (Event e : events) {
            // Every event is tried on a copy, so the walk itself advances only by the one action
            // chosen further down.
            SchemeState after = s;
            const bool delivered = deliver(after, e);
            // This is the heart of the test: what deliverable promises for the state must be what
            // deliver then does, in both directions.
            ASSERT_EQ(delivered, deliverable(s, e)) << describe(e) << " at step " << step;
            if (!delivered)
                ASSERT_EQ(after, s) << describe(e) << " at step " << step;
            else
                offered.push_back(e);
        }
        // Mostly answers, checks and next tasks; now and then a check box, a tick or an event that
        // may not be deliverable; seldom leaving the check or a new variant, so that rounds get far.
        const auto restarts = [](Event e) { return mayStartRound(e.kind) && e.kind != EventKind::QuizAnswer; };
        std::erase_if(offered, restarts);
        // One draw of 2000 sets the shares: 2 leave or change the variant, 78 click a display
        // option, 80 tick a timer and 80 send any event, deliverable or not. Up to 700 the check
        // is preferred when it is open. The event is drawn even where its branch is not taken, so
        // rearranging these branches changes the whole walk.
        const auto pick = random() % 2000;
        if (pick < 2)
            deliver(s, pick == 0 ? Event{EventKind::QuizToggle} : Event{EventKind::QuizVariant, static_cast<int>(random() % 101)});
        else if (pick < 80)
            clickOption(s, static_cast<DisplayOption>(random() % 4));
        else if (pick < 160)
            tickTimer(s, kTimers[random() % kTimerCount]);
        else if (const Event e = events[random() % events.size()]; pick < 240 && !restarts(e))
            deliver(s, e);
        else if (pick < 700 && quizCheckable(s))
            clickQuizCheck(s);
        else if (!offered.empty())
            deliver(s, offered[random() % offered.size()]);
        // Checked after each action, so a fault is reported at the step that caused it, which the
        // seed allows to be reached again.
        ASSERT_EQ(signalFault(s), "") << "step " << step;
        visited.insert({s.quiz.active, s.quiz.kind, s.quiz.phase});
    }
    // The walk went everywhere: the demonstration, every kind before and after its check, and the
    // end of a round (whose last task asks for a meaning) and of a round of its mistakes (whose
    // last task here asks for a route).
    using enum QuizKind;
    using enum QuizPhase;
    // The sets must be equal, so a combination too many fails as well as one too few. Which
    // endings are reached depends on the seed, the list of events and the order of the draws, so a
    // change to any of them can alter this list without a fault in the check.
    EXPECT_EQ(visited, (std::set<std::tuple<bool, QuizKind, QuizPhase>>{{false, Aspects, Answering},
                                                                          {true, Aspects, Answering},
                                                                          {true, Aspects, Checked},
                                                                          {true, Route, Answering},
                                                                          {true, Route, Checked},
                                                                          {true, Route, RoundOver},
                                                                          {true, Meaning, Answering},
                                                                          {true, Meaning, Checked},
                                                                          {true, Meaning, RoundOver}}));
}

}  // namespace
}  // namespace lumenar::testing
