#include "view/session.h"

#include <utility>

#include "actions/control_events.h"
#include "routes/dialogue.h"
#include "view/control_state.h"

namespace lumenar {

namespace {

// The state with the lamps and the timers as in another: whatever is left differs only where a
// control, a text or a description may show something new.
bool differsBeyondLamps(const SchemeState& before, const SchemeState& after)
{
    SchemeState b = before;
    b.lamps = after.lamps;
    b.timers = after.timers;
    return !(b == after);
}

}  // namespace

Session::Session() : shown_(schemePicture(state_)) {}

Update Session::start()
{
    previous_ = state_;
    Form_Load(state_);
    Update u = after(true);
    u.controlsChanged = true;
    return u;
}

Update Session::deliver(Event e)
{
    previous_ = state_;
    return after(lumenar::deliver(state_, e));
}

Update Session::click(ControlId id, int value, double nowMs, double doubleClickMs)
{
    const std::optional<Event> e = eventOf(id, value);
    if (!e)
        return {};
    const bool button = control(id).kind == ControlKind::PushButton;
    double& changedAt = captionChangedAt_[static_cast<int>(id)];
    if (button && nowMs - changedAt < doubleClickMs) {
        previous_ = state_;
        return after(false);
    }
    const Update u = deliver(*e);
    if (button && controlText(previous_, id) != controlText(state_, id))
        changedAt = nowMs;
    return u;
}

Update Session::enter(ControlId id, std::string_view text)
{
    const std::optional<Event> e = eventOf(id);
    previous_ = state_;
    return after(e && deliverText(state_, *e, text));
}

void Session::press(Point p) { pressedAt_ = p; }

void Session::cancelPress() { pressedAt_.reset(); }

Update Session::release(Point p)
{
    if (!pressedAt_)
        return {};
    const Point pressed = *std::exchange(pressedAt_, std::nullopt);
    const SchemeAim aim = aimAt(state_, p);
    if (aim.empty() || !(aim == aimAt(state_, pressed)))
        return {};
    if (aim.aspectsOf) {
        Update u;
        u.openAspectsOf = aim.aspectsOf;
        return u;
    }
    return deliver(*aim.event);
}

Update Session::after(bool delivered)
{
    Update u;
    u.delivered = delivered;
    // A refused event changes nothing, but the face's own widget may have run ahead of the state
    // (a radio button the browser checked, a number typed): it shows the state again.
    u.controlsChanged = !delivered || differsBeyondLamps(previous_, state_);
    if (!delivered)
        return u;
    // The round's moments: a round with nothing answered has none yet.
    const QuizRound& round = state_.quiz.round;
    if (round.answersGiven == 0 || !state_.quiz.active)
        times_ = {};
    else if (previous_.quiz.round.answersGiven == 0 || times_.started == 0)
        times_.started = now_;
    if (state_.quiz.phase == QuizPhase::RoundOver && previous_.quiz.phase != QuizPhase::RoundOver)
        times_.ended = now_;
    Picture now = schemePicture(state_);
    u.changed = changedAreas(shown_, now);
    shown_ = std::move(now);
    for (TimerId t : kTimers) {
        const int i = slot(t);
        const TimerSwitch& sw = state_.timer(t);
        u.timers[i] = timerCommand(running_[i], seenStarts_[i], sw);
        if (u.timers[i] != TimerCommand::Keep)
            running_[i] = u.timers[i] == TimerCommand::Start;
        seenStarts_[i] = sw.startCount;
    }
    return u;
}

}  // namespace lumenar
