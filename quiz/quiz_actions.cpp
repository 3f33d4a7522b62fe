/*
 * Each click function here first asks its matching predicate whether the control is live, and only
 * then calls the handler from quiz.h, returning false with the state untouched when the predicate
 * refuses. The predicates read the state without changing it, so they can also be used to enable
 * controls. That order matters because the handlers assume the right task kind, phase and answer.
 * The toggle and the variant do without a predicate: the first is accepted in every state, the
 * second needs only a number in range.
 */
#include "quiz/quiz_actions.h"

#include "quiz/aspect_names.h"
#include "quiz/quiz.h"

namespace lumenar {

namespace {

// All three conditions are needed: the kind and phase fields count only while the check is active.
bool answering(const SchemeState& s, QuizKind kind)
{
    return s.quiz.active && s.quiz.kind == kind && s.quiz.phase == QuizPhase::Answering;
}

// The bounds are tested before the element is read, so an index such as -1 or N gives false
// without touching the array.
template <std::size_t N>
bool enabledIn(const std::array<OptionButton, N>& group, int index, bool frame)
{
    return index >= 0 && index < static_cast<int>(N) && frame && group[index].enabled;
}

}  // namespace

bool quizAspectChoiceOpen(const SchemeState& s) { return answering(s, QuizKind::Aspects); }

bool quizAspectClickable(const SchemeState& s, int signal, AspectCode code)
{
    return quizAspectChoiceOpen(s) && signal >= 0 && signal < kSignalCount &&
           canShow(static_cast<SignalIndex>(signal), code);
}

bool quizRouteClickable(const SchemeState& s, RouteStep step, int index)
{
    if (!answering(s, QuizKind::Route))
        return false;
    // The Start group has no frame flag to consult, hence the constant true; the other two groups
    // also need their frame enabled.
    switch (step) {
    case RouteStep::Start: return enabledIn(s.Route1, index, true);
    case RouteStep::Track: return enabledIn(s.Route2, index, s.routeBEnabled);
    case RouteStep::Departure: return enabledIn(s.Route3, index, s.routeCEnabled);
    }
    return false;
}

bool quizCheckable(const SchemeState& s)
{
    return s.quiz.active && s.quiz.phase == QuizPhase::Answering && taskAnswered(s.quiz);
}

bool quizNextClickable(const SchemeState& s) { return s.quiz.active && s.quiz.phase != QuizPhase::Answering; }

bool clickQuizToggle(SchemeState& s)
{
    if (s.quiz.active)
        leaveQuiz(s);
    else
        enterQuiz(s);
    return true;
}

bool setQuizVariant(SchemeState& s, int variant)
{
    // Does not ask whether the check is on, so a variant can be picked beforehand. Both limits are
    // themselves accepted.
    if (variant < kFirstVariant || variant > kLastVariant)
        return false;
    setVariant(s, variant);
    return true;
}

bool clickQuizAspect(SchemeState& s, int signal, AspectCode code)
{
    if (!quizAspectClickable(s, signal, code))
        return false;
    chooseAspect(s, static_cast<SignalIndex>(signal), code);
    return true;
}

bool clickQuizRoute(SchemeState& s, RouteStep step, int index)
{
    if (!quizRouteClickable(s, step, index))
        return false;
    recordRoute(s, step, index);
    return true;
}

bool clickQuizCheck(SchemeState& s)
{
    if (!quizCheckable(s))
        return false;
    checkTask(s);
    return true;
}

bool clickQuizNext(SchemeState& s)
{
    if (!quizNextClickable(s))
        return false;
    nextTask(s);
    return true;
}

// Designations of all signals are tried before any lamp area, so where the two overlap the
// designation wins; within one pass the first signal in kSignals order wins.
std::optional<SignalIndex> quizSignalAt(const SchemeState& s, Point p)
{
    if (!quizAspectChoiceOpen(s))
        return std::nullopt;
    for (SignalIndex signal : kSignals)
        if (s.signalVisible[slot(signal)] && kDesignations[slot(signal)].box.contains(p))
            return signal;
    for (SignalIndex signal : kSignals)
        if (kClickAreas[slot(signal)].contains(p))
            return signal;
    return std::nullopt;
}

}  // namespace lumenar
