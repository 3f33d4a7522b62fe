#pragma once
// One running trainer as a face holds it: the state, the picture on screen and the timers the face
// runs. Every click, key and tick of a face comes here as one event; the session delivers it (or
// not, by the front door's one rule) and answers what to bring up to date: the areas of the scheme
// to repaint, the timers to start or stop, whether the controls may show something new. A face
// keeps one session and no state, picture or timer bookkeeping beside it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "actions/event.h"
#include "actions/user_actions.h"
#include "model/controls.h"
#include "model/geometry.h"
#include "model/scheme_state.h"
#include "view/lms_report.h"
#include "view/picture.h"
#include "view/result_sheet.h"
#include "view/round_log.h"
#include "view/timers.h"

namespace lumenar {

struct Update {
    bool delivered = false;
    // Whether the controls, texts and descriptions are to be shown anew: anything but the lamps
    // changed, or the event was refused (the face's widget may have moved on its own).
    bool controlsChanged = false;
    std::vector<BoxF> changed;  // layout units: the bounds of every primitive that differs
    std::array<TimerCommand, kTimerCount> timers{};  // by slot(TimerId); Keep unless it must change
    // A click on the scheme in the knowledge check: the signal whose list of aspects to open.
    std::optional<SignalIndex> openAspectsOf;
    // Where the focus must go: to the name's field when an exam's answer wants the name first.
    std::optional<ControlId> focusTo;
};

class Session {
public:
    // The trainer as created: every control as the table creates it, nothing run yet; then start().
    Session();

    // Start-up (Form_Load) after the face has built its controls: everything differs from the
    // controls as created.
    Update start();
    // One event of a face.
    Update deliver(Event e);
    // A click on a control at a moment of the face's clock (milliseconds): its event from the table
    // of controls, with the value of the moment. A push button whose own click changed its caption
    // less than a double-click interval ago (it changed its meaning under the pointer, as "Итоги"
    // turns into "Начать заново") takes no click.
    Update click(ControlId id, int value, double nowMs, double doubleClickMs);
    // The text a field took, once confirmed (Enter, or the focus leaving it).
    Update enter(ControlId id, std::string_view text);
    // The face's wall clock in local seconds (see RoundTimes), read only when the round notes a
    // moment (a task shown, its first answer checked, its last task done), never at a lamp's tick.
    using LocalClock = std::function<std::int64_t()>;
    void setClock(LocalClock localSeconds) { clock_ = std::move(localSeconds); }
    RoundTimes roundTimes() const { return times_; }
    // Under a learning platform: straight into the knowledge check, with the settings the
    // teacher's launch data asks for (an exam unless it says practice), the student's name as the
    // platform gives it (the field then takes no other), and, where the platform kept one, the
    // round left unfinished delivered again (roundText) up to where it was left. The attempt then
    // holds the check as the front door says (an attempt that counts is its one round; a look at
    // a finished one changes nothing).
    Update launchFromPlatform(std::string_view student, std::string_view launchData, std::string_view resumeText,
                              PlatformAttempt attempt = PlatformAttempt::Counted);
    // Without a platform, at start-up after start(): the check as the face's own store kept it
    // (keptText), taken up again at the same task with the same answers, score, student and
    // settings, the panel saying so. A text that cannot be read back, or does not lead where it
    // was written, is not dropped silently: the round starts anew and the panel says it could not
    // be restored. An empty text is nothing kept.
    Update resume(std::string_view keptText);
    // The check as it stands, for the face's store or the platform to keep after every event that
    // changes it (see view/round_log.h).
    std::string keptText() const { return lumenar::roundText(state_, log_, times_.started, times_.ended); }
    const TaskMoments& taskMoments() const { return moments_; }
    // A click of the primary button on the scheme is a press and a release on the same element.
    void press(Point p);
    void cancelPress();
    Update release(Point p);

    const SchemeState& state() const { return state_; }
    // The state before the last event, for a face that tells a screen reader what changed.
    const SchemeState& previous() const { return previous_; }
    // The picture the face shows now.
    const Picture& picture() const { return shown_; }

private:
    Update after(bool delivered);
    // The event delivered as the front door does, noted in the round's log and moments.
    bool deliverNoted(Event e, std::string_view text);
    bool applySettings(int variant, int length, bool exam, std::uint8_t kinds, RoundOrder order);
    bool replay(const RoundRecord& r);
    // The kept text delivered again into the check; false, with everything as before, where it
    // could not be. Sets the panel's notice either way.
    bool takeUp(std::string_view keptText);

    SchemeState state_;
    SchemeState previous_;
    Picture shown_;
    std::array<bool, kTimerCount> running_{};
    std::array<std::uint32_t, kTimerCount> seenStarts_{};
    std::optional<Point> pressedAt_;
    std::array<double, kControlIdCount> captionChangedAt_ = filledWith<double, kControlIdCount>(-1e18);
    LocalClock clock_ = [] { return std::int64_t{0}; };
    // The clock as read for the event being delivered: all its moments are one moment, read once.
    std::optional<std::int64_t> moment_;
    std::int64_t now();
    RoundTimes times_;
    RoundLog log_;
    TaskMoments moments_;
    std::optional<ControlId> focusTo_;
    std::optional<RoundTimes> resumedTimes_;
};

}  // namespace lumenar
