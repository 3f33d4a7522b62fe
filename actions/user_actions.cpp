/*
 * Turns named actions and clicks at points into events for deliver(). It adds no checks of its
 * own: a bad index or a disabled element is refused there and comes back as false. Only
 * clickScheme() starts from a place, delivering the event that aimAt() finds at the point.
 */
#include "actions/user_actions.h"

#include "model/hit_test.h"
#include "quiz/quiz_offers.h"

namespace lumenar {

bool clickRoute1(SchemeState& s, int index) { return deliver(s, {EventKind::Route1, index}); }
bool clickRoute2(SchemeState& s, int index) { return deliver(s, {EventKind::Route2, index}); }
bool clickRoute3(SchemeState& s, int index) { return deliver(s, {EventKind::Route3, index}); }
bool clickOption(SchemeState& s, DisplayOption option) { return deliver(s, {EventKind::Option, static_cast<int>(option)}); }
bool clickSignal(SchemeState& s, int index) { return deliver(s, {EventKind::Designation, index}); }
bool clickState(SchemeState& s, int index) { return deliver(s, {EventKind::Lamps, index}); }
bool clickCommand1(SchemeState& s) { return deliver(s, {EventKind::Command1}); }
bool tickTimer(SchemeState& s, TimerId t) { return deliver(s, {EventKind::Tick, slot(t)}); }

bool clickQuizToggle(SchemeState& s) { return deliver(s, {EventKind::QuizToggle}); }
bool setQuizVariant(SchemeState& s, int variant) { return deliver(s, {EventKind::QuizVariant, variant}); }
bool clickQuizAspect(SchemeState& s, int signal, AspectCode code)
{
    return deliver(s, {EventKind::QuizAspect, signal, static_cast<int>(code)});
}
bool clickQuizCheck(SchemeState& s) { return deliver(s, {EventKind::QuizCheck}); }
bool clickQuizNext(SchemeState& s) { return deliver(s, {EventKind::QuizNext}); }
bool clickQuizMeaning(SchemeState& s, int index) { return deliver(s, {EventKind::QuizMeaning, index}); }
bool clickQuizKind(SchemeState& s, QuizKind kind) { return deliver(s, {EventKind::QuizKinds, static_cast<int>(kind)}); }

SchemeAim aimAt(const SchemeState& s, Point p)
{
    // The check's signals are asked first, and a match carries no event: the aspect still has to
    // be picked, and clickQuizAspect() delivers it afterwards.
    if (const std::optional<SignalIndex> signal = quizSignalAt(s, p))
        return {std::nullopt, signal};
    const std::optional<SchemeHit> hit = hitTest(s, p);
    if (!hit)
        return {};
    const EventKind kind = hit->target == SchemeTarget::Designation ? EventKind::Designation : EventKind::Lamps;
    return {Event{kind, slot(hit->signal)}, std::nullopt};
}

bool clickScheme(SchemeState& s, Point p)
{
    const SchemeAim aim = aimAt(s, p);
    // False also when the point only offers aspects, since aim.event is then empty; the state
    // stays as it was.
    return aim.event && deliver(s, *aim.event);
}

}  // namespace lumenar
