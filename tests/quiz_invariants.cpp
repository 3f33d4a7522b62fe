/*
 * Decides whether a trainer state with the knowledge check on is consistent, by working out from
 * the task, the answers and the settings what the scheme, the option groups, the texts, the marks
 * and the score have to be. The result is a text naming the first disagreement found, empty when
 * there is none. quizFault tests the rules common to all phases and then hands the state to the
 * checker for its phase and kind of task, which relies on the plan and the task number having been
 * tested already. The expected picture of a route comes from demonstrated, which plays the route
 * through the ordinary click handlers once and keeps the states. stepFault looks at two states
 * instead, before and after one event, and needs startUpKeeping to predict what entering or
 * leaving the check gives.
 */
#include "tests/quiz_invariants.h"

#include <algorithm>
#include <map>

#include "actions/user_actions.h"
#include "quiz/aspect_names.h"
#include "quiz/quiz_offers.h"
#include "quiz/quiz.h"
#include "quiz/quiz_order.h"
#include "quiz/round_plan.h"
#include "quiz/student.h"
#include "routes/dialogue_texts.h"
#include "tests/events.h"
#include "tests/invariants.h"
#include "tests/vocabulary.h"
#include "texts/quiz_texts.h"
#include "view/control_state.h"
#include "view/quiz_panel.h"

namespace lumenar::testing {

namespace {

// The option selected in each group, -1 where none is.
struct Selections {
    // The numbers are positions in the groups, counted from 0, so they can be compared directly
    // with what selectionOf finds.
    int start = -1;
    int track = -1;
    int departure = -1;
    friend bool operator==(const Selections&, const Selections&) = default;
};

// What the groups really show; the two overloads below give what they ought to show for a route or
// for an answer, and the checkers compare the two.
Selections selectionsOf(const SchemeState& s)
{
    return {selectionOf(s.Route1).index, selectionOf(s.Route2).index, selectionOf(s.Route3).index};
}
// The track group has no option for "none", so its positions lie one below the Track values, while
// start and departure are used as they are: start 2, track 3, departure 1 gives {2, 2, 1}.
Selections selectionsOf(QuizRoute r)
{
    return {static_cast<int>(r.start), static_cast<int>(r.track) - 1, static_cast<int>(r.departure)};
}
// A start or track not given yet selects nothing, nor does a departure not given yet.
Selections selectionsOf(const RouteAnswer& a)
{
    // Start::None has to be turned into -1 by hand, since its group has a "Нет" option that would
    // otherwise be expected as selected. For the track the subtraction does it: none counts 0 and
    // gives -1.
    return {a.start == Start::None ? -1 : static_cast<int>(a.start), static_cast<int>(a.track) - 1,
            a.departure ? static_cast<int>(*a.departure) : -1};
}

// Compares each flag both ways, so an option enabled too many is found as well as one missing. An
// empty {} for the expected flags means all false, which is how frozen asks for a group without
// one enabled option.
template <std::size_t N>
bool groupEnabled(const std::array<OptionButton, N>& group, std::array<bool, N> enabled)
{
    for (std::size_t i = 0; i < N; ++i)
        if (group[i].enabled != enabled[i])
            return false;
    return true;
}

// No option takes a click.
bool frozen(const SchemeState& s)
{
    // routeBEnabled and routeCEnabled are held apart from the buttons' own flags, so they are
    // tested besides the three groups.
    return groupEnabled(s.Route1, {}) && groupEnabled(s.Route2, {}) && groupEnabled(s.Route3, {}) &&
           !s.routeBEnabled && !s.routeCEnabled;
}

// The answer to a which-route task is open: every start but "Нет", every track, every departure.
bool answerOpen(const SchemeState& s)
{
    // The first option of Route1 is "Нет", which is no answer. A state with just some of the other
    // options enabled passes neither this test nor frozen.
    return groupEnabled(s.Route1, {false, true, true}) && groupEnabled(s.Route2, {true, true, true}) &&
           groupEnabled(s.Route3, {true, true, true, true}) && s.routeBEnabled && s.routeCEnabled;
}

// An empty tip asks that neither the signals nor the states have a tooltip at all.
bool tooltipsAre(const SchemeState& s, std::string_view tip)
{
    const auto is = [&](std::string_view t) { return t == tip; };
    return std::all_of(s.signalTooltips.begin(), s.signalTooltips.end(), is) &&
           std::all_of(s.stateTooltips.begin(), s.stateTooltips.end(), is);
}

// Segments may have other styles; the Route style is the one that would give a route away.
bool noSegmentHighlighted(const SchemeState& s)
{
    return std::none_of(s.segments.begin(), s.segments.end(), [](SegmentStyle st) { return st == SegmentStyle::Route; });
}

template <class T, std::size_t N>
bool allAre(const std::array<T, N>& a, T value)
{
    return std::all_of(a.begin(), a.end(), [&](T x) { return x == value; });
}

QuizMark markOf(bool right) { return right ? QuizMark::Right : QuizMark::Wrong; }

// Single answers in a task of each kind: one per signal, one per step of the route, or the meaning.
int answersIn(const QuizState& q, int task)
{
    // The kind is taken from the plan, because q.kind describes just the task at hand and
    // roundFault asks about the others too.
    switch (kindOfItem(q.plan.at(task))) {
    case QuizKind::Aspects: return kSignalCount;
    case QuizKind::Route: return kRouteStepCount;
    case QuizKind::Meaning: return 1;
    }
    return 0;
}

// Each step that agrees adds 1, so the result runs from 0 to 3. A departure not given equals no
// departure and adds nothing.
int stepsMatching(QuizRoute r, const RouteAnswer& a)
{
    return (r.start == a.start) + (r.track == a.track) + (a.departure == r.departure);
}

// The round so far: every task before the one at hand has its verdict, none after it; the task at
// hand has one once checked. Every single answer of a checked task is counted once, all of a task
// without mistakes are right, and a task with a mistake has at least one wrong.
std::string roundFault(const QuizState& q)
{
    // The round keeps totals, not the right answers of each task, so answersRight can only be held
    // between two bounds. With a route task of three steps marked wrong and a meaning task marked
    // right, given is 3 + 1 = 4, fullyRight is 1 and mostRight is 2 + 1 = 3, so 1 to 3 right
    // answers are accepted.
    int given = 0, fullyRight = 0, mostRight = 0;
    // Runs over all the places for tasks, not just the round's length, so that a short round is
    // also found out when a place beyond its end holds a verdict.
    for (int t = 0; t < kQuizTaskCount; ++t) {
        const bool marked = q.round.taskMarks[t] != QuizMark::None;
        // In a review every task of the round over has its verdict.
        const bool shouldBe = t < q.task || (t == q.task && q.phase != QuizPhase::Answering) || (q.reviewing && t < roundLength(q));
        // While the third task is being answered (q.task is 2), the first two must be marked and
        // the third not; once it is checked, the third must be marked as well.
        if (marked != shouldBe)
            return "task " + std::to_string(t + 1) + (marked ? " has a verdict" : " has no verdict") + " at task " +
                   std::to_string(q.task + 1);
        if (!marked)
            continue;
        const int answers = answersIn(q, t);
        given += answers;
        const bool right = q.round.taskMarks[t] == QuizMark::Right;
        fullyRight += right ? answers : 0;
        mostRight += right ? answers : answers - 1;
    }
    // This total has one possible value, since the number of answers in a task depends on its kind
    // alone.
    if (q.round.answersGiven != given)
        return "the score counts " + std::to_string(q.round.answersGiven) + " answers given, the tasks checked hold " +
               std::to_string(given);
    if (q.round.answersRight > q.round.answersGiven)
        return "more answers right than given";
    if (q.round.answersRight < fullyRight || q.round.answersRight > mostRight)
        return "the answers right (" + std::to_string(q.round.answersRight) + ") disagree with the tasks' verdicts";
    return {};
}

// Here the route is given and the aspects are asked: the segments and the options must show the
// route, the signals what the student has picked so far.
std::string aspectsAnswering(const SchemeState& s)
{
    const QuizState& q = s.quiz;
    if (q.answer != RouteAnswer{})
        return "a which-aspects task holds a route answer";
    // A signal not answered yet has Unset in chosen, so it is required to be dark; the right
    // aspect must not be on show in its place.
    for (SignalIndex signal : kSignals)
        if (s.aspect(signal) != q.chosen[slot(signal)])
            return "signal " + std::to_string(slot(signal)) + " shows \"" + std::string(nameOf(s.aspect(signal))) +
                   "\", the answer is \"" + std::string(nameOf(q.chosen[slot(signal)])) + "\"";
    // Only the segments are compared with the demonstration: its aspects are the right answers,
    // which have to stay out of sight until the check.
    if (s.segments != demonstrated(q.route).segments)
        return "a which-aspects task does not show its route";
    if (selectionsOf(s) != selectionsOf(q.route))
        return "the option groups do not show the task's route";
    if (!frozen(s))
        return "the option groups take clicks in a which-aspects task";
    if (s.Info != quizText(s.quiz.exam ? QuizText::PromptAspectsExam : QuizText::PromptAspects))
        return "Info is not the which-aspects prompt before the check";
    // This is the one case in the check where tooltips are expected; the other kinds and phases
    // require them to be empty.
    if (!tooltipsAre(s, quizText(QuizText::ChooseTooltip)))
        return "a signal does not offer its aspects by its tooltip";
    return {};
}

// The reverse of aspectsAnswering: the aspects are given and the route is asked, so the signals
// must match the demonstration while no segment may show the way.
std::string routeAnswering(const SchemeState& s)
{
    const QuizState& q = s.quiz;
    if (!allAre(q.chosen, AspectCode::Unset))
        return "a which-route task holds chosen aspects";
    if (s.aspects != demonstrated(q.route).aspects)
        return "a which-route task does not show its route's aspects";
    if (!noSegmentHighlighted(s))
        return "a segment is highlighted before the check of a which-route task";
    // The options follow the answer, not the task's route, so a step not given yet must leave its
    // group with nothing selected.
    if (selectionsOf(s) != selectionsOf(q.answer))
        return "the option groups do not show the answer given";
    if (!answerOpen(s))
        return "the option groups do not offer every answer";
    if (s.Info != quizText(s.quiz.exam ? QuizText::PromptRouteExam : QuizText::PromptRoute))
        return "Info is not the which-route prompt before the check";
    if (!tooltipsAre(s, {}))
        return "a tooltip in a which-route task";
    return {};
}

// One signal shows the task's aspect, the others are dark, no route is drawn and the options show
// start-up's selection without taking a click; the list offers each aspect of the head once.
std::string meaningScheme(const SchemeState& s)
{
    // Holds both before and after the check of a meaning task, which is why the prompt, the
    // meaning picked and the marks on signals are left to the two callers.
    const QuizState& q = s.quiz;
    for (SignalIndex signal : kSignals)
        if (s.aspect(signal) != (signal == q.signal ? q.shown : AspectCode::Unset))
            return "signal " + std::to_string(slot(signal)) + " shows \"" + std::string(nameOf(s.aspect(signal))) +
                   "\" in a what-it-means task";
    if (!canShow(q.signal, q.shown))
        return "a what-it-means task asks of an aspect its head cannot show";
    // {0, -1, 0} is the first option of Route1 and of Route3 with no track selected.
    if (!noSegmentHighlighted(s) || selectionsOf(s) != Selections{0, -1, 0} || !frozen(s))
        return "a what-it-means task shows a route or takes one";
    // Unset entries in meanings are empty places and are skipped. Both lists are sorted before the
    // comparison, so the order offered is free, but a missing, foreign or repeated aspect shows:
    // C, A, A sorts to A, A, C and differs from A, B, C.
    std::vector<AspectCode> offered, head;
    for (AspectCode c : q.meanings)
        if (c != AspectCode::Unset)
            offered.push_back(c);
    for (const AspectChoice& c : aspectChoices(q.signal))
        head.push_back(c.code);
    std::sort(offered.begin(), offered.end());
    std::sort(head.begin(), head.end());
    if (offered != head)
        return "a what-it-means task's list is not its head's aspects, each once";
    // signalMarks is not tested here because the check of a meaning task puts its mark there;
    // meaningChecked tests it.
    if (q.answer != RouteAnswer{} || !allAre(q.chosen, AspectCode::Unset) || !allAre(q.stepMarks, QuizMark::None))
        return "a what-it-means task holds answers of another kind";
    if (!tooltipsAre(s, {}))
        return "a tooltip in a what-it-means task";
    return {};
}

std::string meaningAnswering(const SchemeState& s)
{
    if (std::string fault = meaningScheme(s); !fault.empty())
        return fault;
    // The same prompt is expected in an exam and in practice, unlike the other two kinds, which
    // have a text for each.
    if (s.Info != quizText(QuizText::PromptMeaning))
        return "Info is not the what-it-means prompt before the check";
    return {};
}

std::string meaningChecked(const SchemeState& s)
{
    const QuizState& q = s.quiz;
    if (std::string fault = meaningScheme(s); !fault.empty())
        return fault;
    // Has to come before the comparison with the aspect shown, or a task checked with nothing
    // picked would pass as an ordinary wrong answer.
    if (q.meaning == AspectCode::Unset)
        return "a what-it-means task checked without an answer";
    const bool right = q.meaning == q.shown;
    // The verdict is marked on the signal asked about, and the other signals must stay without a
    // mark.
    for (SignalIndex signal : kSignals)
        if (q.signalMarks[slot(signal)] != (signal == q.signal ? markOf(right) : QuizMark::None))
            return "a what-it-means task marks signal " + std::to_string(slot(signal)) + " wrongly";
    if (q.round.taskMarks[q.task] != markOf(right))
        return "the task's verdict disagrees with the meaning picked";
    if (s.Info != quizText(right ? QuizText::RightMeaning : QuizText::WrongMeaning))
        return "Info does not say whether the meaning was right";
    return {};
}

std::string aspectsChecked(const SchemeState& s)
{
    const QuizState& q = s.quiz;
    if (q.answer != RouteAnswer{} || q.stepMarks != std::array<QuizMark, kRouteStepCount>{} || q.rightRoute != QuizRoute{})
        return "a checked which-aspects task holds marks of a route";
    // The reference stays valid, since demonstrated returns states that live as long as the
    // program.
    const SchemeState& shown = demonstrated(q.route);
    // Tested before the loop, because the marks and the aspects shown are judged against
    // rightAspects below.
    if (q.rightAspects != shown.aspects)
        return "the right aspects are not those of the task's route";
    for (SignalIndex signal : kSignals) {
        const int i = slot(signal);
        if (q.chosen[i] == AspectCode::Unset)
            return "a signal checked without an answer";
        if (q.signalMarks[i] != markOf(q.chosen[i] == q.rightAspects[i]))
            return "signal " + std::to_string(i) + " marked " + (q.signalMarks[i] == QuizMark::Right ? "right" : "not right") +
                   " for \"" + std::string(nameOf(q.chosen[i])) + "\"";
    }
    // With the check the signals change from the student's picks to the right aspects; the picks
    // remain in chosen, and their marks in signalMarks.
    if (s.aspects != q.rightAspects)
        return "a signal does not show its right aspect after the check";
    // One wrong signal makes the whole task wrong, though the score still counts the others one by
    // one.
    const bool right = allAre(q.signalMarks, QuizMark::Right);
    if (q.round.taskMarks[q.task] != markOf(right))
        return "the task's verdict disagrees with its signals' marks";
    if (s.Info != quizText(right ? QuizText::RightAspects : QuizText::WrongAspects))
        return "Info does not say whether the aspects were right";
    if (s.segments != shown.segments || selectionsOf(s) != selectionsOf(q.route))
        return "a checked which-aspects task does not show its route";
    return {};
}

// Different routes can give the same aspects, so an answer is judged against rightRoute, the route
// with the task's aspects that is nearest to the answer, and not simply against the route the task
// was made from.
std::string routeChecked(const SchemeState& s)
{
    const QuizState& q = s.quiz;
    if (!allAre(q.chosen, AspectCode::Unset) || !allAre(q.signalMarks, QuizMark::None) ||
        !allAre(q.rightAspects, AspectCode::Unset))
        return "a checked which-route task holds marks of aspects";
    // Every step must be given first: the marks below compare each of them with the right route.
    if (q.answer.start == Start::None || q.answer.track == Track::None || !q.answer.departure)
        return "a which-route task checked before every step was given";
    const SchemeState& shown = demonstrated(q.route);
    if (demonstrated(q.rightRoute).aspects != shown.aspects)
        return "the right route does not give the task's aspects";
    // Goes through every route with the task's aspects. If the task's own route shares one step
    // with the answer and another such route shares two, rightRoute must be the other. On a tie
    // with the task's own route, the task's own must have been chosen; a tie among others leaves
    // either acceptable.
    for (const RouteChoice& r : kEveryRoute) {
        const QuizRoute other{static_cast<Start>(r.start), static_cast<Track>(r.track), static_cast<Departure>(r.departure)};
        if (demonstrated(other).aspects != shown.aspects)
            continue;
        const int matching = stepsMatching(other, q.answer);
        if (matching > stepsMatching(q.rightRoute, q.answer) ||
            (other == q.route && matching == stepsMatching(q.rightRoute, q.answer) && q.rightRoute != q.route))
            return "the right route is not the one nearest to the answer";
    }
    // Measured against rightRoute, so a student who names another route with the same aspects gets
    // all three steps right.
    const std::array<QuizMark, kRouteStepCount> marks = {markOf(q.answer.start == q.rightRoute.start),
                                                         markOf(q.answer.track == q.rightRoute.track),
                                                         markOf(q.answer.departure == q.rightRoute.departure)};
    if (q.stepMarks != marks)
        return "a step of the route marked against the right route wrongly";
    const bool right = allAre(q.stepMarks, QuizMark::Right);
    if (q.round.taskMarks[q.task] != markOf(right))
        return "the task's verdict disagrees with its steps' marks";
    if (s.Info != quizText(right ? QuizText::RightRoute : QuizText::WrongRoute))
        return "Info does not say whether the route was right";
    if (s.aspects != shown.aspects)
        return "the aspects changed at the check of a which-route task";
    // The segments show the right route while the options keep the student's answer, so the two
    // may differ on purpose after a wrong answer.
    if (s.segments != demonstrated(q.rightRoute).segments)
        return "a checked which-route task does not show the right route";
    if (selectionsOf(s) != selectionsOf(q.answer))
        return "the option groups do not show the answer checked";
    return {};
}

std::string roundOver(const SchemeState& s)
{
    const QuizState& q = s.quiz;
    // The task number is not moved past the end: in a finished round it stays on the last task,
    // one below the length.
    if (q.task + 1 != roundLength(q))
        return "the round is over before its last task";
    // Everything that belongs to a single task must be cleared by now; the records and verdicts of
    // the round are kept elsewhere, in q.round.
    if (q.chosen != std::array<AspectCode, kSignalCount>{} || q.answer != RouteAnswer{} ||
        !allAre(q.signalMarks, QuizMark::None) || !allAre(q.stepMarks, QuizMark::None) ||
        !allAre(q.rightAspects, AspectCode::Unset) || q.rightRoute != QuizRoute{})
        return "the summary holds answers or marks of a task";
    if (!noSegmentHighlighted(s) || s.aspects != kRestAspects)
        return "the scheme is not at rest under the summary";
    if (selectionsOf(s) != Selections{0, -1, 0})
        return "the option groups are not those of start-up under the summary";
    if (s.Info != quizText(QuizText::RoundOver))
        return "Info does not say that the round is over";
    return {};
}

}  // namespace

// Gives the state the demonstration reaches for a route, made by the same click handlers a user
// sets off, so the expected aspects and segments are not written down a second time. All routes
// are played at the first call and kept in a static map, so later calls are a lookup and the
// references returned stay valid.
const SchemeState& demonstrated(QuizRoute route)
{
    static const std::map<QuizRoute, SchemeState> kShown = [] {
        std::map<QuizRoute, SchemeState> shown;
        for (const RouteChoice& r : kEveryRoute) {
            SchemeState s = startedUp();
            // The clicks follow the order of the dialogue, start, track, departure, each on the
            // state the last one left.
            clickRoute1(s, r.start);
            clickRoute2(s, r.track - 1);
            // Departure 0 is the option start-up has selected already, so it is not clicked.
            if (r.departure != 0)
                clickRoute3(s, r.departure);
            shown[{static_cast<Start>(r.start), static_cast<Track>(r.track), static_cast<Departure>(r.departure)}] = s;
        }
        return shown;
    }();
    // A route that is not among kEveryRoute gets the plain start-up state, with no route set.
    const auto it = kShown.find(route);
    static const SchemeState kNoRoute = startedUp();
    return it == kShown.end() ? kNoRoute : it->second;
}

// Builds an empty check, copies in the fields that outlast a round and compares the whole.
// Whatever is not copied must have its initial value, so a new field that is to outlast a round
// has to be added here and in startUpKeeping alike.
std::string quizOffFault(const SchemeState& s)
{
    QuizState off;
    off.variant = s.quiz.variant;
    off.length = s.quiz.length;
    off.exam = s.quiz.exam;
    off.kinds = s.quiz.kinds;
    off.restarts = s.quiz.restarts;
    off.student = s.quiz.student;
    off.group = s.quiz.group;
    off.otherStudents = s.quiz.otherStudents;
    off.order = s.quiz.order;
    off.knowledge = s.quiz.knowledge;
    if (s.quiz != off)
        return "the check is off but holds a task or a score";
    // The variant was copied into the state compared with, so the comparison cannot find a bad one
    // and its range is tested by itself.
    if (s.quiz.variant < kFirstVariant || s.quiz.variant > kLastVariant)
        return "variant " + std::to_string(s.quiz.variant) + " does not exist";
    return {};
}

// The numbers a text holds, in order: "Верно 17 из 21" gives 17 and 21.
std::vector<int> numbersIn(std::string_view text)
{
    // Works byte by byte; the bytes of Cyrillic letters lie outside '0' to '9' and are passed over
    // like spaces.
    std::vector<int> numbers;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        // A run of digits makes one number: for "17" n becomes 1, then 1 * 10 + 7.
        int n = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            n = n * 10 + (text[i] - '0');
        numbers.push_back(n);
    }
    return numbers;
}

// The first rule broken ends the test, and the order counts: length, variant, task number and plan
// come first, because the later rules use them to find tasks and records.
std::string quizFault(const SchemeState& s)
{
    const QuizState& q = s.quiz;
    // Passing a kept name or group through studentText again must change nothing; a text it would
    // alter should not have been stored.
    if (studentText(q.student) != q.student || studentText(q.group) != q.group)
        return "the student's name or group holds what no field keeps";
    if (std::find(kQuizLengths.begin(), kQuizLengths.end(), q.length) == kQuizLengths.end())
        return "a round of " + std::to_string(q.length) + " tasks";
    // The task number is tested here because plan, records and taskMarks are read at that place
    // further down.
    if (q.variant < kFirstVariant || q.variant > kLastVariant || q.task >= roundLength(q))
        return "variant " + std::to_string(q.variant) + ", task " + std::to_string(q.task + 1) + " do not exist";
    // The round's tasks: an exam's always the variant's; a round chosen by the trainer the kinds in
    // their turns, each item once; a round of mistakes is practice.
    if (!validPlan(q.plan))
        return "a round whose tasks are none a round can ask";
    // Three cases. A round of mistakes may not be an exam, and its plan and length are left open.
    // An exam, or a round in the variant's order, must have exactly the variant's plan. A round in
    // another order need only have the length set, as its choice of tasks is not repeated here.
    if (q.mistakes ? q.exam : q.exam || q.order == RoundOrder::Variant ? q.plan != variantPlan(q.variant, q.length, q.kinds)
                                                                       : roundLength(q) != q.length)
        return "a round whose tasks are not those its settings choose";
    for (int t = 0; t < roundLength(q) && !q.mistakes; ++t)
        if (kindOfItem(q.plan[t]) != kindOfTask(t, q.kinds))
            return "task " + std::to_string(t + 1) + " of another kind than its turn";
    // A round of mistakes runs with exam off, so examAfter is where an exam setting can be held
    // meanwhile; in other rounds it has no use.
    if (q.examAfter && !q.mistakes)
        return "an exam set again after a round that is none of its mistakes";
    if (!q.mistakes && !eachRouteOnce(q.plan))
        return "a round that asks a route twice, giving one answer away with the other";
    // The answers kept for the summary and the result sheet: those of the tasks answered.
    for (int t = 0; t < kQuizTaskCount; ++t)
        if (q.round.records[t] != TaskRecord{} && q.round.taskMarks[t] == QuizMark::None)
            return "task " + std::to_string(t + 1) + " keeps an answer it was not given";
    // kinds is a set of bits: at least one known kind must be in it, and it may not exceed the
    // value with all of them.
    if ((q.kinds & kAllQuizKinds) == 0 || q.kinds > kAllQuizKinds)
        return "a round that asks no kind of task";
    // The kind, route, signal and aspect of the task at hand are copies of what the plan's item
    // says, so they must be renewed whenever the task number changes.
    if (const QuizTask asked = taskOfItem(q.plan[q.task]);
        q.kind != asked.kind || q.route != asked.route || q.signal != asked.signal || q.shown != asked.shown)
        return "task " + std::to_string(q.task + 1) + " is not the round's";
    if (q.kind != QuizKind::Meaning && (q.meaning != AspectCode::Unset || q.meanings != decltype(q.meanings){}))
        return "a task of another kind holds a list of meanings";
    // Called after the plan and the task number have been tested, since it looks up the kind of
    // each marked task in the plan.
    if (std::string fault = roundFault(q); !fault.empty())
        return fault;
    // The question before a new round: only while a round is in progress, for a variant there is;
    // before leaving, with the round's own settings.
    if (const std::optional<RoundSettings>& asked = q.asked;
        asked && (!roundInProgress(q) || asked->variant < kFirstVariant || asked->variant > kLastVariant ||
                  (q.leaving ? *asked != roundSettings(q) : *asked == roundSettings(q) && q.phase != QuizPhase::RoundOver)))
        return "asked to start variant " + std::to_string(asked->variant) + (q.leaving ? " or leave" : "") + " anew with " +
               std::to_string(q.round.answersGiven) + " answers given";
    if (q.leaving && !q.asked)
        return "leaving asked with no question";
    // The request for a name is valid just while an exam has none; entering a name or turning the
    // exam off has to clear it.
    if (q.notice == QuizNotice::NameWanted && (!q.exam || !q.student.empty()))
        return "a name asked for where the round has one or needs none";
    // An exam shows nothing of its marks before the round is over: no task is ever left checked.
    if (q.reviewing && (!q.exam || q.phase != QuizPhase::Checked))
        return "a review outside an exam's round over";
    // A task reviewed shows the answer it was given, and is checked again as it was.
    if (q.reviewing) {
        const TaskRecord& r = q.round.records[q.task];
        if (r.kind != q.kind || r.chosen != q.chosen || r.answer != q.answer || r.meaning != q.meaning)
            return "a task reviewed does not show the answer it was given";
        // For a route task this is the route the check named as nearest to the answer, which can
        // differ from the task's own; for the other kinds it is the task's own route.
        if (q.round.namedRoutes[q.task] != (q.kind == QuizKind::Route ? q.rightRoute : q.route))
            return "a task reviewed names another right route than its check did";
    }
    if (q.exam && q.phase == QuizPhase::Checked && !q.reviewing)
        return "an exam's task shows its marks";
    // All six verdict texts are tried, whatever the kind at hand, because a text could have stayed
    // from a task of another kind.
    if (q.exam && q.phase != QuizPhase::RoundOver && !q.reviewing &&
        (s.Info == quizText(QuizText::RightAspects) || s.Info == quizText(QuizText::WrongAspects) ||
         s.Info == quizText(QuizText::RightRoute) || s.Info == quizText(QuizText::WrongRoute) ||
         s.Info == quizText(QuizText::RightMeaning) || s.Info == quizText(QuizText::WrongMeaning)))
        return "an exam's task says whether it was right";
    if (q.exam && q.phase != QuizPhase::RoundOver && !q.reviewing && controlText(s, ControlId::QuizStatus) != quizTaskLine(q))
        return "an exam's score line shows more than the task";
    // The result sheet counts what the score line says.
    if (numbersIn(quizSummaryLine(QuizText::AnswersRight, q)) != numbersIn(quizScoreLine(q)))
        return "the result sheet's score is not the score line's";
    if (q.phase == QuizPhase::RoundOver && (q.meaning != AspectCode::Unset))
        return "the summary holds a meaning picked";
    // Marks and right answers belong to the Checked phase alone; going on to the next task or to
    // the summary has to clear them.
    if (q.phase != QuizPhase::Checked &&
        (!allAre(q.signalMarks, QuizMark::None) || !allAre(q.stepMarks, QuizMark::None) ||
         !allAre(q.rightAspects, AspectCode::Unset) || q.rightRoute != QuizRoute{}))
        return "marks before the check";
    // Nothing of the demonstration's route dialogue runs in the check.
    if (s.RouteStart != Start::None || s.ReceptionTrack != Track::None || !s.ReceptionText.empty() ||
        s.route1Caption0 != kCaptionNoRoute)
        return "the route dialogue's variables changed in the check";
    if (s.Heading != kHeadingText)
        return "the heading changed";
    // Must come before the checkers for each phase: selectionsOf keeps a single position for each
    // group and would not show that a second option is selected.
    const bool several = selectionOf(s.Route1).several || selectionOf(s.Route2).several || selectionOf(s.Route3).several;
    if (several)
        return "two options of one group selected";
    // A meaning task still being answered is not covered by this condition; meaningScheme makes
    // the same demand for it.
    if (q.phase != QuizPhase::Answering || q.kind == QuizKind::Aspects) {
        if (!frozen(s))
            return "the option groups take clicks where no route is to be answered";
    }
    if (q.phase != QuizPhase::Answering && !tooltipsAre(s, {}))
        return "a tooltip after the check";
    // There is no default branch, so a phase or kind outside the enumerations reaches the last
    // line and is reported there.
    switch (q.phase) {
    case QuizPhase::Answering:
        switch (q.kind) {
        case QuizKind::Aspects: return aspectsAnswering(s);
        case QuizKind::Route: return routeAnswering(s);
        case QuizKind::Meaning: return meaningAnswering(s);
        }
        break;
    case QuizPhase::Checked:
        switch (q.kind) {
        case QuizKind::Aspects: return aspectsChecked(s);
        case QuizKind::Route: return routeChecked(s);
        case QuizKind::Meaning: return meaningChecked(s);
        }
        break;
    case QuizPhase::RoundOver: return roundOver(s);
    }
    return "the check in no phase";
}

// Predicts the state after the check is left: a fresh start-up with the user's display settings,
// the counts of timer starts and the check's lasting settings carried over. stepFault also uses it
// as the ground from which the check is entered.
SchemeState startUpKeeping(const SchemeState& now)
{
    SchemeState s = startedUp();
    // The display is carried over field by field; a display attribute not named here is expected
    // back at its start-up value.
    s.display.optionChecked = now.display.optionChecked;
    s.display.lampFilled = now.display.lampFilled;
    s.display.stateEnabled = now.display.stateEnabled;
    s.display.junctionVisible = now.display.junctionVisible;
    s.display.signalVisible = now.display.signalVisible;
    s.display.signalEnabled = now.display.signalEnabled;
    s.display.infoVisible = now.display.infoVisible;
    s.display.command1Enabled = now.display.command1Enabled;
    // Just the count of starts is carried over; the rest of each timer must be as at start-up.
    for (int i = 0; i < kTimerCount; ++i)
        s.timers[i].startCount = now.timers[i].startCount;
    // What the check keeps for its next round.
    s.quiz.variant = now.quiz.variant;
    s.quiz.length = now.quiz.length;
    // examSet is asked instead of copying exam, because a round of mistakes has exam off even when
    // an exam is set for afterwards.
    s.quiz.exam = examSet(now.quiz);
    s.quiz.kinds = now.quiz.kinds;
    // An exam left with an answer given and its round not over is counted as started anew.
    const bool leftUnfinished = now.quiz.active && now.quiz.exam && now.quiz.round.answersGiven > 0 &&
                                now.quiz.phase != QuizPhase::RoundOver && !now.quiz.reviewing && now.quiz.restarts < 255;
    // The count stops at 255, the most its byte can hold: 3 becomes 4, but 255 stays 255 where
    // adding one would wrap to 0.
    s.quiz.restarts = static_cast<std::uint8_t>(now.quiz.restarts + (leftUnfinished ? 1 : 0));
    s.quiz.student = now.quiz.student;
    s.quiz.group = now.quiz.group;
    s.quiz.otherStudents = now.quiz.otherStudents;
    s.quiz.order = now.quiz.order;
    s.quiz.knowledge = now.quiz.knowledge;
    return s;
}

// Counts the answers given to the task at hand but not checked yet. For a route it adds one for
// each step given, 0 to 3; for a meaning it is 1 without a further test, since pendingAnswers has
// already said that there is something to lose.
int answersPending(const QuizState& q)
{
    if (!pendingAnswers(q))
        return 0;
    switch (q.kind) {
    case QuizKind::Aspects: return static_cast<int>(std::count_if(q.chosen.begin(), q.chosen.end(), [](AspectCode c) { return c != AspectCode::Unset; }));
    case QuizKind::Route: return (q.answer.start != Start::None) + (q.answer.track != Track::None) + q.answer.departure.has_value();
    case QuizKind::Meaning: return 1;
    }
    return 0;
}

// Holds a step to the rule that no answer given disappears unless the user was asked first. The
// cases narrow down: the question already open, the check left, checked answers lost, and last the
// unchecked answers of the task at hand.
std::string answerLossFault(const SchemeState& before, const SchemeState& after)
{
    const QuizState& b = before.quiz;
    const QuizState& a = after.quiz;
    // "Да" to the question may take the round: that is what it asks.
    if (!b.active || newRoundAsked(b))
        return {};
    // Leaving is free as long as no round is in progress; otherwise the question had to be open in
    // the state before.
    if (!a.active)
        return roundInProgress(b) ? "the check left with answers given, unasked" : "";
    if (a.round.answersGiven < b.round.answersGiven)
        return "answers checked taken back";
    // The unchecked answers can be compared only while the same task is still being answered in an
    // unchanged round. After a check or a move to another task they have been counted or cleared
    // in the proper way.
    if (!pendingAnswers(b) || a.task != b.task || a.phase != QuizPhase::Answering || a.round != b.round)
        return {};
    // The task at hand, not checked yet: each answer it held is held still, perhaps changed.
    const bool kept = [&] {
        if (a.kind != b.kind)
            return false;
        // An answer may be changed but not emptied: a signal going from one aspect to another
        // passes, a signal going back to Unset does not.
        switch (b.kind) {
        case QuizKind::Aspects:
            for (int i = 0; i < kSignalCount; ++i)
                if (b.chosen[i] != AspectCode::Unset && a.chosen[i] == AspectCode::Unset)
                    return false;
            return true;
        case QuizKind::Route:
            return !(b.answer.start != Start::None && a.answer.start == Start::None) &&
                   !(b.answer.track != Track::None && a.answer.track == Track::None) &&
                   !(b.answer.departure && !a.answer.departure);
        case QuizKind::Meaning: return a.meaning != AspectCode::Unset;
        }
        return true;
    }();
    return kept ? "" : "an answer of the task at hand taken back, unasked";
}

// Tests what one event did. The rule about lost answers applies to every step; leaving and
// entering the check are also compared with a complete predicted state, while steps that stay
// inside or outside have no further rule here.
std::string stepFault(const SchemeState& before, const SchemeState& after)
{
    if (std::string fault = answerLossFault(before, after); !fault.empty())
        return fault;
    // The whole state is compared, so anything the check leaves behind in the scheme, the options
    // or the texts is found.
    if (before.quiz.active && !after.quiz.active)
        return after == startUpKeeping(before) ? "" : "leaving the check does not give the start-up state";
    if (!before.quiz.active && after.quiz.active) {
        // Tested apart from the full comparison below, so that a wrong variant, task or phase gets
        // a message of its own.
        if (after.quiz.variant != before.quiz.variant || after.quiz.task != 0 || after.quiz.phase != QuizPhase::Answering)
            return "entering the check does not start the round of the variant shown";
        // The prediction presses the same toggle on a start-up state that has just the kept
        // settings. A route set in the demonstration before entering must therefore leave no trace
        // in the first task.
        SchemeState entered = startUpKeeping(before);
        clickQuizToggle(entered);
        return after == entered ? "" : "entering the check does not give the variant's first task as from start-up";
    }
    return {};
}

}  // namespace lumenar::testing
