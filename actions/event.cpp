#include "actions/event.h"

#include <array>

#include "model/display_options.h"
#include "model/signals.h"
#include "quiz/quiz.h"
#include "quiz/quiz_offers.h"
#include "quiz/student.h"
#include "routes/dialogue.h"
#include "texts/explanations.h"

namespace lumenar {

namespace {

// The upper bound is excluded, as for an index: with a count of 4, values 0 to 3 pass, and 4 and
// -1 do not.
bool inRange(int value, int count) { return value >= 0 && value < count; }

// The tick handler of each timer, by slot(TimerId): Timer1_Timer first.
constexpr std::array<void (*)(SchemeState&), kTimerCount> kTickHandlers = {
    Timer1_Timer, Timer2_Timer, Timer3_Timer, Timer4_Timer, Timer5_Timer, Timer6_Timer, Timer7_Timer,
};
// Indexed by the a of an Option event, which clickOption() fills with the number of a
// DisplayOption, so the order here must follow that enumeration. deliverable() takes its bound
// from this table's size.
constexpr std::array<void (*)(SchemeState&), 4> kOptionHandlers = {Option0_Click, Option1_Click, Option2_Click,
                                                                    Option3_Click};
// Indexed by RouteStep, with the same numbers that stepOf() yields.
constexpr std::array<void (*)(SchemeState&, int), kRouteStepCount> kRouteHandlers = {Route1_Click, Route2_Click,
                                                                                    Route3_Click};

// Holds only for Route1 to Route3, and only while these stay adjacent in EventKind and in the
// order of RouteStep. Route3 lies 2 after Route1, so it gives step 2, whose entry in
// kRouteHandlers is Route3_Click.
constexpr RouteStep stepOf(EventKind k) { return static_cast<RouteStep>(static_cast<int>(k) - static_cast<int>(EventKind::Route1)); }

// While the check is on, a click on a signal chooses its aspect and "Инфо" takes no click: no
// explanation may give an answer away or overwrite the check's texts.
bool explanationsOpen(const SchemeState& s) { return !s.quiz.active; }

// The round a setting's control asks for: the one set now with that setting changed.
template <typename Change>
RoundSettings changed(const QuizState& q, Change change)
{
    // The change is made to a copy: the state keeps its present settings until chooseRound()
    // receives the result.
    RoundSettings r = roundSettings(q);
    change(r);
    return r;
}

void selectAnswerOrRoute(SchemeState& s, RouteStep step, int index)
{
    // Leaves before the option groups and the route handlers are touched, so an answer in the
    // check sets no route here.
    if (s.quiz.active) {
        recordRoute(s, step, index);
        return;
    }
    // The option is selected before the handler runs, so that the handler finds the new choice
    // already in the state.
    switch (step) {
    case RouteStep::Start: selectOption(s.Route1, index); break;
    case RouteStep::Track: selectOption(s.Route2, index); break;
    case RouteStep::Departure: selectOption(s.Route3, index); break;
    }
    kRouteHandlers[static_cast<int>(step)](s, index);
}

// A learning platform's attempt that counts is one round: the check is not left, no setting
// starts another round, and after the summary no new round begins (a new attempt on the platform
// is the way to try again). A look at a finished attempt shows its round and changes nothing of
// it: no answer, no check but "Разбор" going through the round done.
bool attemptAllows(const QuizState& q, Event e)
{
    if (q.attempt != PlatformAttempt::Counted && q.attempt != PlatformAttempt::Review)
        return true;
    if (mayStartRound(e.kind))
        return false;
    switch (e.kind) {
    case EventKind::QuizMistakes: return false;
    case EventKind::QuizNext: return q.reviewing || (q.attempt == PlatformAttempt::Counted && q.phase != QuizPhase::RoundOver);
    case EventKind::Route1:
    case EventKind::Route2:
    case EventKind::Route3:
    case EventKind::QuizAspect:
    case EventKind::QuizMeaning:
    case EventKind::QuizStudent: return q.attempt == PlatformAttempt::Counted;
    case EventKind::QuizCheck: return q.attempt == PlatformAttempt::Counted || roundDone(q);
    default: return true;
    }
}

}  // namespace

bool deliverable(const SchemeState& s, Event e)
{
    // While the question waits for its answer, nothing else but the ticks reaches a handler; nor
    // while the guide is open, but its closing.
    if (newRoundAsked(s.quiz) && e.kind != EventKind::QuizAnswer && e.kind != EventKind::Tick)
        return false;
    if (s.guideOpen && e.kind != EventKind::Guide && e.kind != EventKind::Tick)
        return false;
    if (s.sheetOpen && e.kind != EventKind::QuizResult && e.kind != EventKind::Tick)
        return false;
    if (!attemptAllows(s.quiz, e))
        return false;
    switch (e.kind) {
    case EventKind::Route1:
    case EventKind::Route2:
    case EventKind::Route3:
        return s.quiz.active ? quizRouteClickable(s, stepOf(e.kind), e.a) : optionEnabled(s, stepOf(e.kind), e.a);
    case EventKind::Option: return inRange(e.a, int(kOptionHandlers.size()));
    case EventKind::Designation:
        return explanationsOpen(s) && inRange(e.a, kSignalCount) && s.display.signalVisible[e.a] && s.display.signalEnabled[e.a];
    case EventKind::Lamps: return explanationsOpen(s) && inRange(e.a, kSignalCount) && s.display.stateEnabled[e.a];
    case EventKind::Command1: return explanationsOpen(s) && s.display.command1Enabled;
    case EventKind::Tick: return inRange(e.a, kTimerCount) && s.timers[e.a].on;
    case EventKind::QuizToggle: return true;
    // The variant field shows only in the check; leaving keeps the variant for the next round.
    case EventKind::QuizVariant: return s.quiz.active && e.a >= kFirstVariant && e.a <= kLastVariant;
    case EventKind::QuizAspect: return inRange(e.b, 256) && quizAspectClickable(s, e.a, static_cast<AspectCode>(e.b));
    case EventKind::QuizCheck: return quizCheckable(s);
    case EventKind::QuizNext: return quizNextClickable(s);
    case EventKind::QuizAnswer: return newRoundAsked(s.quiz) && (e.a == 0 || e.a == 1);
    case EventKind::QuizLength: return s.quiz.active && inRange(e.a, int(kQuizLengths.size()));
    case EventKind::QuizExam: return s.quiz.active;
    case EventKind::QuizStudent: return (e.a == 0 || e.a == 1) && studentEditable(s) && !(e.a == 0 && s.quiz.studentGiven);
    case EventKind::QuizResult: return e.a == 0 ? s.sheetOpen : e.a == 1 && !s.sheetOpen && quizResultReady(s.quiz);
    case EventKind::Guide: return e.a == (s.guideOpen ? 0 : 1);
    case EventKind::QuizMeaning: return quizMeaningClickable(s, e.a);
    case EventKind::QuizKinds: return s.quiz.active && quizKindSwitchable(s.quiz, e.a);
    // An exam never adapts: its order is the variant's.
    case EventKind::QuizOrder: return s.quiz.active && !examSet(s.quiz);
    case EventKind::QuizMistakes: return quizMistakesOffered(s.quiz);
    }
    return false;
}

bool deliver(SchemeState& s, Event e) { return deliverText(s, e, {}); }

bool deliverText(SchemeState& s, Event e, std::string_view text)
{
    if (!deliverable(s, e) || (e.kind == EventKind::QuizStudent && !studentAccepted(s, e.a, text)))
        return false;
    // A notice of the panel lasts until the student's next step.
    if (e.kind != EventKind::Tick)
        s.quiz.notice = QuizNotice::None;
    switch (e.kind) {
    case EventKind::Route1:
    case EventKind::Route2:
    case EventKind::Route3: selectAnswerOrRoute(s, stepOf(e.kind), e.a); break;
    case EventKind::Option:
        s.display.optionChecked[e.a] = !s.display.optionChecked[e.a];
        kOptionHandlers[e.a](s);
        break;
    case EventKind::Designation: Signal_Click(s, e.a); break;
    case EventKind::Lamps: State_Click(s, e.a); break;
    case EventKind::Command1: Command1_Click(s); break;
    case EventKind::Tick: kTickHandlers[e.a](s); break;
    case EventKind::QuizToggle: toggleQuiz(s); break;
    case EventKind::QuizVariant: chooseRound(s, changed(s.quiz, [&](RoundSettings& r) { r.variant = e.a; })); break;
    case EventKind::QuizAspect: chooseAspect(s, static_cast<SignalIndex>(e.a), static_cast<AspectCode>(e.b)); break;
    case EventKind::QuizCheck: checkTask(s); break;
    case EventKind::QuizNext: nextTask(s); break;
    case EventKind::QuizAnswer: answerNewRound(s, e.a == 1); break;
    case EventKind::QuizLength: chooseRound(s, changed(s.quiz, [&](RoundSettings& r) { r.length = kQuizLengths[e.a]; })); break;
    case EventKind::QuizExam: chooseRound(s, changed(s.quiz, [](RoundSettings& r) { r.exam = !r.exam; })); break;
    case EventKind::QuizStudent: setStudent(s, e.a, text); break;
    case EventKind::QuizResult: s.sheetOpen = e.a == 1; break;
    case EventKind::Guide: s.guideOpen = e.a == 1; break;
    case EventKind::QuizMeaning: chooseMeaning(s, e.a); break;
    case EventKind::QuizKinds: chooseRound(s, changed(s.quiz, [&](RoundSettings& r) { r.kinds ^= kindBit(static_cast<QuizKind>(e.a)); })); break;
    case EventKind::QuizOrder:
        chooseRound(s, changed(s.quiz, [](RoundSettings& r) {
            r.order = r.order == RoundOrder::Trainer ? RoundOrder::Variant : RoundOrder::Trainer;
        }));
        break;
    case EventKind::QuizMistakes: askMistakesRound(s); break;
    }
    return true;
}

std::string describe(Event e)
{
    const std::string a = std::to_string(e.a);
    switch (e.kind) {
    case EventKind::Route1: return "Route1(" + a + ")";
    case EventKind::Route2: return "Route2(" + a + ")";
    case EventKind::Route3: return "Route3(" + a + ")";
    case EventKind::Option: return "Option" + a;
    case EventKind::Designation: return "Signal(" + a + ")";
    case EventKind::Lamps: return "State(" + a + ")";
    case EventKind::Command1: return "Command1";
    case EventKind::Tick: return "Timer" + std::to_string(e.a + 1);
    case EventKind::QuizToggle: return "QuizToggle";
    case EventKind::QuizVariant: return "QuizVariant(" + a + ")";
    case EventKind::QuizAspect:
        return "QuizAspect(" + a + ", \"" +
               (inRange(e.b, int(kAspectCodeNames.size())) ? std::string(nameOf(static_cast<AspectCode>(e.b))) : std::to_string(e.b)) +
               "\")";
    case EventKind::QuizCheck: return "QuizCheck";
    case EventKind::QuizNext: return "QuizNext";
    case EventKind::QuizAnswer: return e.a == 1 ? "QuizAnswer(Да)" : "QuizAnswer(Нет)";
    case EventKind::QuizLength:
        return "QuizLength(" + (inRange(e.a, int(kQuizLengths.size())) ? std::to_string(kQuizLengths[e.a]) : a) + ")";
    case EventKind::QuizExam: return "QuizExam";
    case EventKind::QuizStudent: return e.a == 0 ? "QuizStudent(name)" : e.a == 1 ? "QuizStudent(group)" : "QuizStudent(" + a + ")";
    case EventKind::QuizResult: return e.a == 1 ? "QuizResult(open)" : "QuizResult(close)";
    case EventKind::Guide: return e.a == 1 ? "Guide(open)" : "Guide(close)";
    case EventKind::QuizMeaning: return "QuizMeaning(" + a + ")";
    case EventKind::QuizKinds: return "QuizKinds(" + a + ")";
    case EventKind::QuizOrder: return "QuizOrder";
    case EventKind::QuizMistakes: return "QuizMistakes";
    }
    return "?";
}

}  // namespace lumenar
