#include "view/session.h"

#include <algorithm>
#include <utility>

#include "actions/control_events.h"
#include "quiz/quiz.h"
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
    return after(deliverNoted(e, {}));
}

bool Session::deliverNoted(Event e, std::string_view text)
{
    const SchemeState before = state_;
    if (!deliverText(state_, e, text))
        return false;
    log_.note(before, state_, e);
    moments_.note(before.quiz, state_.quiz, [this] { return now(); });
    if (e.kind != EventKind::Tick && state_.quiz.notice == QuizNotice::NameWanted)
        focusTo_ = ControlId::QuizStudent;
    return true;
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
    return after(e && deliverNoted(*e, text));
}

bool Session::applySettings(int variant, int length, bool exam, std::uint8_t kinds, RoundOrder order)
{
    const auto lengthAt = std::find(kQuizLengths.begin(), kQuizLengths.end(), length);
    if (lengthAt == kQuizLengths.end() || (kinds & kAllQuizKinds) == 0 || kinds > kAllQuizKinds)
        return false;
    const QuizState& q = state_.quiz;
    // The kinds wanted switched on first, then the others off, so that one is always on.
    for (const bool on : {true, false})
        for (int k = 0; k < kQuizKindCount; ++k) {
            const std::uint8_t bit = kindBit(static_cast<QuizKind>(k));
            if (((kinds & bit) != 0) == on && ((q.kinds & bit) != 0) != on && !deliverNoted({EventKind::QuizKinds, k}, {}))
                return false;
        }
    // The order is set in practice: an exam takes none.
    if (order != q.order && ((q.exam && !deliverNoted({EventKind::QuizExam}, {})) || !deliverNoted({EventKind::QuizOrder}, {})))
        return false;
    return (exam == q.exam || deliverNoted({EventKind::QuizExam}, {})) &&
           (length == q.length || deliverNoted({EventKind::QuizLength, static_cast<int>(lengthAt - kQuizLengths.begin())}, {})) &&
           (variant == q.variant || deliverNoted({EventKind::QuizVariant, variant}, {}));
}

bool Session::replay(const RoundRecord& r)
{
    if (!applySettings(r.start.variant, r.start.length, r.start.exam, r.start.kinds, r.start.order))
        return false;
    const QuizState& q = state_.quiz;
    if (!r.start.student.empty() && !q.studentGiven && r.start.student != q.student &&
        !deliverNoted({EventKind::QuizStudent, 0}, r.start.student))
        return false;
    if (r.start.group != q.group && !deliverNoted({EventKind::QuizStudent, 1}, r.start.group))
        return false;
    state_.quiz.otherStudents = r.start.others;
    state_.quiz.restarts = static_cast<std::uint8_t>(std::clamp(r.start.restarts, 0, 255));
    // The round's tasks as they were chosen: by the trainer from what the student knew then, or
    // the mistakes of a round gone.
    if (!r.start.plan.empty() &&
        (state_.quiz.plan != r.start.plan || state_.quiz.mistakes != r.start.mistakes || state_.quiz.examAfter != r.start.examAfter) &&
        !planRound(state_, r.start.plan, r.start.mistakes, r.start.examAfter))
        return false;
    if (!std::all_of(r.events.begin(), r.events.end(), [this](Event e) { return deliverNoted(e, {}); }))
        return false;
    // The checks delivered again taught the student nothing new: what they know is as it was kept.
    if (r.start.knowledge)
        state_.quiz.knowledge = *r.start.knowledge;
    // The events of a round never leave the check: a text whose do leads somewhere else.
    if (!state_.quiz.active)
        return false;
    // The check left: its settings and student kept, back to the demonstration.
    return r.start.active || deliverNoted({EventKind::QuizToggle}, {});
}

bool Session::takeUp(std::string_view keptText)
{
    const SchemeState launched = state_;
    const RoundLog launchedLog = log_;
    const TaskMoments launchedMoments = moments_;
    const std::optional<RoundRecord> record = parseRoundText(keptText);
    if (record && replay(*record)) {
        state_.quiz.notice = state_.quiz.active && !record->events.empty() ? QuizNotice::Resumed : QuizNotice::None;
        state_.quiz.resumedFrom = record->start.started;
        // The round's moments as they were, not the moment it was taken up (after() reads them).
        resumedTimes_ = {record->start.started, record->start.ended};
        focusTo_.reset();
        return true;
    }
    // A text of another version's, or damaged: the round starts from its first task.
    state_ = launched;
    log_ = launchedLog;
    moments_ = launchedMoments;
    state_.quiz.notice = QuizNotice::NotRestored;
    focusTo_.reset();
    return false;
}

Update Session::resume(std::string_view keptText)
{
    previous_ = state_;
    if (!keptText.empty()) {
        if (!state_.quiz.active)
            deliverNoted({EventKind::QuizToggle}, {});
        takeUp(keptText);
    }
    return after(true);
}

Update Session::launchFromPlatform(std::string_view student, std::string_view launchData, std::string_view resumeText,
                                   PlatformAttempt attempt)
{
    previous_ = state_;
    if (!state_.quiz.active)
        deliverNoted({EventKind::QuizToggle}, {});
    const LaunchSettings asked = launchSettingsOf(launchData);
    applySettings(asked.variant.value_or(state_.quiz.variant), asked.length.value_or(state_.quiz.length), asked.exam.value_or(true),
                  asked.kinds.value_or(state_.quiz.kinds), state_.quiz.order);
    if (!student.empty() && deliverNoted({EventKind::QuizStudent, 0}, student))
        state_.quiz.studentGiven = true;
    if (!resumeText.empty())
        takeUp(resumeText);
    // An attempt takes no answer to the question (it starts no other round): one a round was left
    // waiting on (kept by an earlier program) is answered "Нет", the round as it was before it.
    if (newRoundAsked(state_.quiz) && attempt != PlatformAttempt::None && attempt != PlatformAttempt::Browse)
        deliverNoted({EventKind::QuizAnswer, 0}, {});
    state_.quiz.attempt = attempt;
    // A look at a finished attempt goes on with nothing: its own line says what it is.
    if (attempt == PlatformAttempt::Review && state_.quiz.notice == QuizNotice::Resumed)
        state_.quiz.notice = QuizNotice::None;
    Update u = after(true);
    u.controlsChanged = true;
    return u;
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

std::int64_t Session::now()
{
    if (!moment_)
        moment_ = clock_();
    return *moment_;
}

Update Session::after(bool delivered)
{
    Update u;
    u.delivered = delivered;
    // A refused event changes nothing, but the face's own widget may have run ahead of the state
    // (a radio button the browser checked, a number typed): it shows the state again.
    u.controlsChanged = !delivered || differsBeyondLamps(previous_, state_);
    if (!delivered) {
        moment_.reset();
        focusTo_.reset();
        return u;
    }
    // The round's moments: a round with nothing answered has none yet.
    const QuizRound& round = state_.quiz.round;
    if (round.answersGiven == 0 || !state_.quiz.active)
        times_ = {};
    else if (previous_.quiz.round.answersGiven == 0 || times_.started == 0)
        times_.started = now();
    // Back from a review the round ended as before.
    if (state_.quiz.phase == QuizPhase::RoundOver && previous_.quiz.phase != QuizPhase::RoundOver && !previous_.quiz.reviewing)
        times_.ended = now();
    // A round taken up again keeps the moments it had, where it had them.
    if (const std::optional<RoundTimes> kept = std::exchange(resumedTimes_, std::nullopt); kept && round.answersGiven > 0) {
        if (kept->started != 0)
            times_.started = kept->started;
        if (kept->ended != 0 && state_.quiz.phase == QuizPhase::RoundOver)
            times_.ended = kept->ended;
    }
    moment_.reset();  // the next event reads the clock anew
    u.focusTo = std::exchange(focusTo_, std::nullopt);
    Picture picture = schemePicture(state_);
    u.changed = changedAreas(shown_, picture);
    shown_ = std::move(picture);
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
