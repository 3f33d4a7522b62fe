/*
 * These are read-only questions about the state, answered from whether the check is active, the
 * kind of the task and its phase. The answer predicates for aspects, routes and meanings share one
 * test of kind and phase, then add their own test of the particular answer. The rest decide when a
 * task can be checked, a round moved on or reviewed, its mistakes repeated, or a kind switched.
 */
#include "quiz/quiz_offers.h"

#include "quiz/aspect_names.h"
#include "quiz/quiz.h"
#include "quiz/round_plan.h"
#include "routes/dialogue.h"

namespace lumenar {

namespace {

bool answering(const SchemeState& s, QuizKind kind)
{
    return s.quiz.active && s.quiz.kind == kind && s.quiz.phase == QuizPhase::Answering;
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
    return optionEnabled(s, step, index);
}

bool quizMeaningChoiceOpen(const SchemeState& s) { return answering(s, QuizKind::Meaning); }

// The number of meanings is looked up only once the choice is open, so it is asked only about a
// what-it-means task.
bool quizMeaningClickable(const SchemeState& s, int index)
{
    return quizMeaningChoiceOpen(s) && index >= 0 && index < meaningsCount(s.quiz);
}

bool quizKindSwitchable(const QuizState& q, int kind)
{
    if (kind < 0 || kind >= kQuizKindCount)
        return false;
    // Tests what stays on if this kind is taken away. With kinds 001, kind 0 leaves nothing and is
    // refused, while kind 1 leaves 001 and can be switched on.
    const std::uint8_t bit = kindBit(static_cast<QuizKind>(kind));
    return (q.kinds & ~bit & kAllQuizKinds) != 0;
}

bool quizMistakesOffered(const QuizState& q)
{
    // A learning platform's attempt is its one round: the way to try again is a new attempt.
    const bool ownRound = q.attempt != PlatformAttempt::Counted && q.attempt != PlatformAttempt::Review;
    return ownRound && q.active && q.phase == QuizPhase::RoundOver && !q.reviewing && mistakesCount(q) > 0;
}

bool quizCheckable(const SchemeState& s)
{
    // One button serves two phases: checking an answered task, and opening the review once an exam
    // round is over.
    const QuizState& q = s.quiz;
    return q.active && ((q.phase == QuizPhase::Answering && taskAnswered(q)) || quizReviewable(q));
}

bool quizReviewable(const QuizState& q) { return q.active && q.exam && q.phase == QuizPhase::RoundOver; }

// Any phase but Answering qualifies, so the summary after the last task can be left by the same
// control.
bool quizNextClickable(const SchemeState& s) { return s.quiz.active && s.quiz.phase != QuizPhase::Answering; }

std::optional<SignalIndex> quizSignalAt(const SchemeState& s, Point p)
{
    if (!quizAspectChoiceOpen(s))
        return std::nullopt;
    // A hidden designation takes no click, but the signal's lamp area below still does.
    for (SignalIndex signal : kSignals)
        if (s.display.signalVisible[slot(signal)] && kDesignations[slot(signal)].box.contains(p))
            return signal;
    for (SignalIndex signal : kSignals)
        if (kClickAreas[slot(signal)].contains(p))
            return signal;
    return std::nullopt;
}

}  // namespace lumenar
