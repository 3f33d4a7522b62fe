#include "quiz/quiz.h"

#include <algorithm>
#include <utility>

#include "model/signals.h"
#include "quiz/aspect_names.h"
#include "quiz/knowledge.h"
#include "quiz/quiz_order.h"
#include "quiz/round_plan.h"
#include "quiz/route_demonstration.h"
#include "routes/dialogue.h"
#include "texts/quiz_texts.h"

namespace lumenar {

namespace {

// The start-up state of the scheme, the dialogue and the texts, keeping what is not theirs: the
// display options as the student set them (whatever order the boxes were clicked in), the timers'
// start counts (so the window sees every new start) and the check.
void backToStartUp(SchemeState& s)
{
    SchemeState fresh;
    Form_Load(fresh);
    fresh.display = s.display;
    for (int i = 0; i < kTimerCount; ++i)
        fresh.timers[i].startCount = s.timers[i].startCount;
    fresh.quiz = s.quiz;
    s = fresh;
}

template <std::size_t N>
void enableGroup(std::array<OptionButton, N>& group, bool enabled)
{
    for (OptionButton& b : group)
        b.enabled = enabled;
}

template <std::size_t N>
void unselectGroup(std::array<OptionButton, N>& group)
{
    for (OptionButton& b : group)
        b.selected = false;
}

// The option groups keep what they show and take no clicks.
void freezeDialogue(SchemeState& s)
{
    enableGroup(s.Route1, false);
    enableGroup(s.Route2, false);
    enableGroup(s.Route3, false);
    s.routeBEnabled = false;
    s.routeCEnabled = false;
}

void setTooltips(SchemeState& s, std::string_view tip)
{
    s.signalTooltips.fill(tip);
    s.stateTooltips.fill(tip);
}

// The route set as the demonstration sets it, with every signal dark for the student to fill in.
void setUpAspectsTask(SchemeState& s, const SchemeState& shown)
{
    s.segments = shown.segments;
    s.Route1 = shown.Route1;
    s.Route2 = shown.Route2;
    s.Route3 = shown.Route3;
    freezeDialogue(s);
    for (SignalIndex signal : kSignals) {
        darken(s, signal);
        s.aspect(signal) = AspectCode::Unset;
    }
    setTooltips(s, quizText(QuizText::ChooseTooltip));
    s.Info = quizText(s.quiz.exam ? QuizText::PromptAspectsExam : QuizText::PromptAspects);
}

// The six aspects of the route, lit as the demonstration lights them, on a scheme without a route.
// The option groups take the answer in any order: no option is selected yet, every start, track and
// departure can be chosen; "Нет" is no start.
void setUpRouteTask(SchemeState& s, const SchemeState& shown)
{
    for (SignalIndex signal : kSignals)
        showAspect(s, signal, shown.aspect(signal));
    unselectGroup(s.Route1);
    unselectGroup(s.Route2);
    unselectGroup(s.Route3);
    enableGroup(s.Route1, true);
    s.Route1[0].enabled = false;
    enableGroup(s.Route2, true);
    enableGroup(s.Route3, true);
    s.routeBEnabled = true;
    s.routeCEnabled = true;
    setTooltips(s, {});
    s.Info = quizText(s.quiz.exam ? QuizText::PromptRouteExam : QuizText::PromptRoute);
}

// One signal shows the task's aspect, every other head is dark and no route is drawn; the option
// groups keep their start-up look and take no clicks.
void setUpMeaningTask(SchemeState& s)
{
    freezeDialogue(s);
    for (SignalIndex signal : kSignals) {
        darken(s, signal);
        s.aspect(signal) = AspectCode::Unset;
    }
    showAspect(s, s.quiz.signal, s.quiz.shown);
    setTooltips(s, {});
    s.Info = quizText(QuizText::PromptMeaning);
}

// Forgets the answers and marks of the task at hand; the round's score stays.
void clearTask(QuizState& q)
{
    q.phase = QuizPhase::Answering;
    q.chosen = {};
    q.answer = {};
    q.meaning = AspectCode::Unset;
    q.reviewing = false;
    q.signalMarks = {};
    q.stepMarks = {};
    q.rightAspects = {};
    q.rightRoute = {};
}

void setUpTask(SchemeState& s)
{
    backToStartUp(s);
    QuizState& q = s.quiz;
    clearTask(q);
    const QuizTask task = taskOfItem(q.plan.at(q.task));
    q.kind = task.kind;
    q.route = task.route;
    q.signal = task.signal;
    q.shown = task.shown;
    q.meanings = task.kind == QuizKind::Meaning ? meaningsOffered(q.variant, q.task, q.signal) : decltype(q.meanings){};
    switch (q.kind) {
    case QuizKind::Aspects: setUpAspectsTask(s, demonstrate(q.route)); break;
    case QuizKind::Route: setUpRouteTask(s, demonstrate(q.route)); break;
    case QuizKind::Meaning: setUpMeaningTask(s); break;
    }
}

// The round of the settings: an exam always in the variant's order.
std::vector<QuizItem> planOf(const QuizState& q)
{
    if (q.order == RoundOrder::Trainer && !q.exam)
        return trainerPlan(q.knowledge, q.variant, q.length, q.kinds);
    return variantPlan(q.variant, q.length, q.kinds);
}

void startRound(SchemeState& s, std::vector<QuizItem> plan, bool mistakes, bool examAfter = false)
{
    QuizState& q = s.quiz;
    q.plan = std::move(plan);
    q.mistakes = mistakes;
    q.examAfter = mistakes && examAfter;
    q.task = 0;
    q.round = {};
    setUpTask(s);
}

QuizMark markOf(bool right) { return right ? QuizMark::Right : QuizMark::Wrong; }

// Each signal against the demonstration's aspect; a wrong one shows the right aspect instead.
void checkAspects(SchemeState& s)
{
    QuizState& q = s.quiz;
    const SchemeState shown = demonstrate(q.route);
    for (SignalIndex signal : kSignals) {
        const int i = slot(signal);
        q.rightAspects[i] = shown.aspect(signal);
        q.signalMarks[i] = markOf(q.chosen[i] == q.rightAspects[i]);
        if (q.signalMarks[i] == QuizMark::Wrong)
            showAspect(s, signal, q.rightAspects[i]);
    }
}

int stepsMatching(QuizRoute route, const RouteAnswer& a)
{
    return (route.start == a.start) + (route.track == a.track) + (a.departure == route.departure);
}

// The answer is right when its route shows the same six aspects. Each step is judged against the
// right route nearest to the answer: the task's own route unless another with the same aspects
// shares more steps with the answer. The scheme then shows that route's segments.
void checkRoute(SchemeState& s)
{
    QuizState& q = s.quiz;
    q.rightRoute = q.route;
    for (QuizRoute candidate : routesWithSameAspects(q.route))
        if (stepsMatching(candidate, q.answer) > stepsMatching(q.rightRoute, q.answer))
            q.rightRoute = candidate;
    q.stepMarks = {markOf(q.answer.start == q.rightRoute.start), markOf(q.answer.track == q.rightRoute.track),
                   markOf(q.answer.departure == q.rightRoute.departure)};
    s.segments = demonstrate(q.rightRoute).segments;
}

// One answer: the meaning picked is the shown aspect's own. The signal's frame takes the mark.
void checkMeaning(QuizState& q)
{
    q.signalMarks[slot(q.signal)] = markOf(q.meaning == q.shown);
}

template <std::size_t N>
void count(QuizState& q, const std::array<QuizMark, N>& marks)
{
    const auto right = std::count(marks.begin(), marks.end(), QuizMark::Right);
    q.round.answersRight = static_cast<std::uint16_t>(q.round.answersRight + right);
    q.round.answersGiven = static_cast<std::uint16_t>(q.round.answersGiven + N);
    q.round.taskMarks[q.task] = markOf(right == static_cast<long>(N));
}

// What the student knows takes the task's verdict; the round's first task checked begins a round
// of theirs.
void learn(QuizState& q, bool firstOfRound)
{
    if (firstOfRound)
        beginRound(q.knowledge);
    noteAnswer(q.knowledge, q.plan.at(q.task), q.round.taskMarks[q.task] == QuizMark::Right);
}

}  // namespace

namespace {
// What a new round keeps of the check: its settings and the count of an exam's restarts.
QuizState keptOf(const QuizState& from)
{
    QuizState q;
    q.variant = from.variant;
    q.length = from.length;
    q.exam = examSet(from);
    q.kinds = from.kinds;
    q.restarts = from.restarts;
    q.otherStudents = from.otherStudents;
    q.order = from.order;
    q.knowledge = from.knowledge;
    q.student = from.student;
    q.group = from.group;
    q.studentGiven = from.studentGiven;
    q.attempt = from.attempt;
    return q;
}

// An exam round left or started anew once answers were given counts as started anew.
void countRestart(QuizState& q)
{
    if (q.active && q.exam && !q.reviewing && q.round.answersGiven > 0 && q.restarts < 255)
        ++q.restarts;
}
}  // namespace

void enterQuiz(SchemeState& s)
{
    QuizState q = keptOf(s.quiz);
    q.active = true;
    s.quiz = q;
    startRound(s, planOf(s.quiz), false);
}

void leaveQuiz(SchemeState& s)
{
    if (s.quiz.phase != QuizPhase::RoundOver)
        countRestart(s.quiz);
    s.quiz = keptOf(s.quiz);
    backToStartUp(s);
}

void setRound(SchemeState& s, const RoundSettings& round)
{
    // A round that was over is not started anew but followed by the next one.
    if (s.quiz.phase != QuizPhase::RoundOver)
        countRestart(s.quiz);
    // The mistakes of the round over, taken before it goes.
    std::vector<QuizItem> mistakes = round.mistakes ? mistakesPlan(s.quiz) : std::vector<QuizItem>{};
    s.quiz.variant = static_cast<std::uint8_t>(round.variant);
    s.quiz.length = static_cast<std::uint8_t>(round.length);
    // A round of mistakes is practice, after an exam too; the exam stays set for the round after.
    s.quiz.exam = round.exam && mistakes.empty();
    s.quiz.kinds = round.kinds;
    s.quiz.order = round.order;
    if (!s.quiz.active)
        return;
    if (!mistakes.empty())
        startRound(s, std::move(mistakes), true, round.exam);
    else
        startRound(s, planOf(s.quiz), false);
}

void setVariant(SchemeState& s, int variant)
{
    RoundSettings round = roundSettings(s.quiz);
    round.variant = variant;
    setRound(s, round);
}

RoundSettings roundSettings(const QuizState& q) { return {q.variant, q.length, examSet(q), q.kinds, q.order, false}; }

void askMistakesRound(SchemeState& s)
{
    RoundSettings round = roundSettings(s.quiz);
    round.mistakes = true;
    s.quiz.asked = round;
}

bool planRound(SchemeState& s, const std::vector<QuizItem>& plan, bool mistakes, bool examAfter)
{
    // Only a round the settings could have chosen: an exam's is the variant's, a practice round in
    // the variant's order too, one by the trainer has the length and the kinds' turns, and a
    // round of mistakes is practice. (A round by the trainer asks each route once.)
    const QuizState& q = s.quiz;
    const auto turnsKept = [&] {
        for (std::size_t t = 0; t < plan.size(); ++t)
            if (kindOfItem(plan[t]) != kindOfTask(static_cast<int>(t), q.kinds))
                return false;
        return static_cast<int>(plan.size()) == q.length && eachRouteOnce(plan);
    };
    const bool fits = mistakes ? !q.exam : q.exam || q.order == RoundOrder::Variant ? plan == planOf(q) : turnsKept();
    if (!q.active || !validPlan(plan) || !fits)
        return false;
    startRound(s, plan, mistakes, examAfter);
    return true;
}

bool pendingAnswers(const QuizState& q)
{
    if (q.phase != QuizPhase::Answering || q.reviewing)
        return false;
    switch (q.kind) {
    case QuizKind::Aspects: return std::any_of(q.chosen.begin(), q.chosen.end(), [](AspectCode c) { return c != AspectCode::Unset; });
    case QuizKind::Route: return q.answer != RouteAnswer{};
    case QuizKind::Meaning: return q.meaning != AspectCode::Unset;
    }
    return false;
}

bool roundInProgress(const QuizState& q) { return q.active && (q.round.answersGiven > 0 || pendingAnswers(q)); }

void chooseRound(SchemeState& s, const RoundSettings& round)
{
    if (round == roundSettings(s.quiz))
        return;
    if (roundInProgress(s.quiz))
        s.quiz.asked = round;
    else
        setRound(s, round);
}

void toggleQuiz(SchemeState& s)
{
    if (!s.quiz.active) {
        enterQuiz(s);
    } else if (roundInProgress(s.quiz)) {
        s.quiz.asked = roundSettings(s.quiz);
        s.quiz.leaving = true;
    } else {
        leaveQuiz(s);
    }
}

void answerNewRound(SchemeState& s, bool yes)
{
    const std::optional<RoundSettings> round = std::exchange(s.quiz.asked, std::nullopt);
    const bool leaving = std::exchange(s.quiz.leaving, false);
    if (yes && leaving)
        leaveQuiz(s);
    else if (yes && round)
        setRound(s, *round);
}

void chooseAspect(SchemeState& s, SignalIndex signal, AspectCode code)
{
    s.quiz.chosen[slot(signal)] = code;
    showAspect(s, signal, code);
}

void recordRoute(SchemeState& s, RouteStep step, int index)
{
    RouteAnswer& a = s.quiz.answer;
    switch (step) {
    case RouteStep::Start:
        selectOption(s.Route1, index);
        a.start = static_cast<Start>(index);
        break;
    case RouteStep::Track:
        selectOption(s.Route2, index);
        a.track = static_cast<Track>(index + 1);
        break;
    case RouteStep::Departure:
        selectOption(s.Route3, index);
        a.departure = static_cast<Departure>(index);
        break;
    }
}

void chooseMeaning(SchemeState& s, int index) { s.quiz.meaning = s.quiz.meanings[static_cast<std::size_t>(index)]; }

namespace {
// The marks and the right answers of the task at hand, as its check finds them; the score stays.
void judge(SchemeState& s)
{
    switch (s.quiz.kind) {
    case QuizKind::Aspects: checkAspects(s); break;
    case QuizKind::Route: checkRoute(s); break;
    case QuizKind::Meaning: checkMeaning(s.quiz); break;
    }
}

// Info says whether the task was right, by the task's verdict.
void tellVerdict(SchemeState& s)
{
    constexpr std::array<std::array<QuizText, 2>, kQuizKindCount> kVerdicts = {{
        {QuizText::WrongAspects, QuizText::RightAspects},
        {QuizText::WrongRoute, QuizText::RightRoute},
        {QuizText::WrongMeaning, QuizText::RightMeaning},
    }};
    const QuizState& q = s.quiz;
    s.Info = quizText(kVerdicts[static_cast<int>(q.kind)][q.round.taskMarks[q.task] == QuizMark::Right]);
}

// The checked task keeps what it shows and takes no more answers.
void closeTask(SchemeState& s)
{
    s.quiz.phase = QuizPhase::Checked;
    freezeDialogue(s);
    setTooltips(s, {});
}

// A task of the round over, set up again with the answer it was given and checked as practice
// checks it.
void reviewTask(SchemeState& s, int task)
{
    QuizState& q = s.quiz;
    q.task = static_cast<std::uint8_t>(task);
    setUpTask(s);
    const TaskRecord& r = q.round.records[task];
    switch (q.kind) {
    case QuizKind::Aspects:
        for (SignalIndex signal : kSignals)
            chooseAspect(s, signal, r.chosen[slot(signal)]);
        break;
    case QuizKind::Route:
        recordRoute(s, RouteStep::Start, static_cast<int>(r.answer.start));
        recordRoute(s, RouteStep::Track, static_cast<int>(r.answer.track) - 1);
        recordRoute(s, RouteStep::Departure, static_cast<int>(r.answer.departure.value_or(Departure::None)));
        break;
    case QuizKind::Meaning: q.meaning = r.meaning; break;
    }
    judge(s);
    tellVerdict(s);
    closeTask(s);
    q.reviewing = true;
}

// The summary of the round, its last task the task at hand.
void endRound(SchemeState& s)
{
    backToStartUp(s);
    clearTask(s.quiz);
    s.quiz.phase = QuizPhase::RoundOver;
    s.quiz.reviewing = false;
    s.quiz.task = static_cast<std::uint8_t>(roundLength(s.quiz) - 1);
    freezeDialogue(s);
    setTooltips(s, {});
    s.Info = quizText(QuizText::RoundOver);
}
}  // namespace

void checkTask(SchemeState& s)
{
    QuizState& q = s.quiz;
    // "Разбор" after an exam: its first task again.
    if (q.phase == QuizPhase::RoundOver) {
        reviewTask(s, 0);
        return;
    }
    // An exam's result names its student: without a name its first answer is not taken.
    if (q.exam && !q.reviewing && q.student.empty()) {
        q.notice = QuizNotice::NameWanted;
        return;
    }
    judge(s);
    const bool firstOfRound = q.round.answersGiven == 0;
    switch (q.kind) {
    case QuizKind::Aspects: count(q, q.signalMarks); break;
    case QuizKind::Route: count(q, q.stepMarks); break;
    case QuizKind::Meaning: count(q, std::array{q.signalMarks[slot(q.signal)]}); break;
    }
    learn(q, firstOfRound);
    tellVerdict(s);
    q.round.namedRoutes[q.task] = q.kind == QuizKind::Route ? q.rightRoute : q.route;
    closeTask(s);
    // The answer is kept for the summary of an exam and for the result sheet. In an exam the next
    // task comes at once: no mark, no right answer.
    q.round.records[q.task] = {q.kind, q.route, q.signal, q.shown, q.meaning, q.chosen, q.rightAspects, q.answer};
    if (q.exam)
        nextTask(s);
}

void nextTask(SchemeState& s)
{
    QuizState& q = s.quiz;
    if (q.phase == QuizPhase::RoundOver) {
        // "Начать заново": the summary is lost, so it asks first.
        q.asked = roundSettings(q);
        return;
    }
    if (q.reviewing) {
        if (q.task + 1 < roundLength(q))
            reviewTask(s, q.task + 1);
        else
            endRound(s);
        return;
    }
    if (q.task + 1 < roundLength(q)) {
        ++q.task;
        setUpTask(s);
        return;
    }
    endRound(s);
}

bool taskAnswered(const QuizState& q)
{
    switch (q.kind) {
    case QuizKind::Aspects:
        return std::none_of(q.chosen.begin(), q.chosen.end(), [](AspectCode c) { return c == AspectCode::Unset; });
    case QuizKind::Route:
        return q.answer.start != Start::None && q.answer.track != Track::None && q.answer.departure.has_value();
    case QuizKind::Meaning: return q.meaning != AspectCode::Unset;
    }
    return false;
}

int answersAsked(QuizKind kind)
{
    switch (kind) {
    case QuizKind::Aspects: return kSignalCount;
    case QuizKind::Route: return kRouteStepCount;
    case QuizKind::Meaning: return 1;
    }
    return 0;
}

int meaningsCount(const QuizState& q)
{
    return static_cast<int>(std::count_if(q.meanings.begin(), q.meanings.end(), [](AspectCode c) { return c != AspectCode::Unset; }));
}

std::vector<QuizRoute> routesWithSameAspects(QuizRoute route)
{
    const SchemeState shown = demonstrate(route);
    std::vector<QuizRoute> same;
    for (QuizRoute other : kQuizRoutes)
        if (demonstrate(other).aspects == shown.aspects)
            same.push_back(other);
    return same;
}

}  // namespace lumenar
