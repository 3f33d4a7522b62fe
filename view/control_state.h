#pragma once
// What each control and each signal shows now, for every face: shown or hidden, enabled, selected,
// its text, the signals' descriptions for screen readers, the tooltip under the mouse. The faces
// show these and decide none of them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/event.h"
#include "model/controls.h"
#include "model/geometry.h"
#include "model/scheme_state.h"
#include "quiz/student.h"

namespace lumenar {

inline constexpr std::string_view kWindowTitle = "Луменар - Тренажер";

// Whether a control is shown now: the knowledge check's controls only while it is on (its toggle
// always), the signals' stand-ins only while they offer aspects, Info only outside the check.
bool controlVisible(const SchemeState& s, ControlId id);
// Whether a control takes clicks and the focus now: for a control that delivers an event, exactly
// when the front door would deliver it (an option button also needs its frame).
bool controlEnabled(const SchemeState& s, ControlId id);
// Whether an option button or a check box is selected now, or a toggle pressed.
bool controlSelected(const SchemeState& s, ControlId id);
// Whether a push button is a toggle, seen and announced as pressed while its state is on: the
// knowledge check's button, pressed while the check is on.
constexpr bool controlToggles(ControlId id) { return id == ControlId::QuizToggle; }
// Its caption, or the text it shows.
std::string controlText(const SchemeState& s, ControlId id);

// What a signal of the scheme tells a screen reader: the meaning of its aspect in the
// demonstration; in the knowledge check only the aspect's name, what its lamps show to every
// student, since the meaning names the track and the next signal and would give the answer away.
std::string_view signalDescription(const SchemeState& s, SignalIndex signal);
// What a signal's stand-in in the knowledge check tells a screen reader: the aspect chosen for
// the signal, or that none is chosen yet.
std::string choiceDescription(const SchemeState& s, SignalIndex signal);
// The aspects a stand-in's list offers, in the order of the aspect table (the closed aspect first),
// named as the explanations name them, the one chosen so far marked. The same for every state:
// only `chosen` changes.
struct AspectOption {
    AspectCode code;
    std::string_view name;
    bool chosen;
    friend constexpr bool operator==(const AspectOption&, const AspectOption&) = default;
};
std::vector<AspectOption> aspectOptions(const SchemeState& s, SignalIndex signal);
// The meanings a what-it-means task's list offers, in the variant's order, the one picked marked;
// empty for the other kinds. The place in the list is the QuizMeaning event's.
struct MeaningOption {
    std::string_view text;
    bool chosen;
    friend constexpr bool operator==(const MeaningOption&, const MeaningOption&) = default;
};
std::vector<MeaningOption> meaningOptions(const SchemeState& s);
// The tooltip of the stand-ins.
std::string_view choiceTooltip();

// The tooltip where the mouse rests on the scheme: the designation's or the lamp click area's,
// and the area it belongs to (the tooltip stays while the mouse stays in it). Empty where nothing
// takes a click or the element has no tooltip now.
struct Tooltip {
    std::string_view text;
    Rect area;
    friend constexpr bool operator==(const Tooltip&, const Tooltip&) = default;
};
std::optional<Tooltip> tooltipAt(const SchemeState& s, Point p);

// The question a face asks before a round in progress starts anew, as a modal question with two
// answers, "Нет" the one a plain Enter gives; each answer is an event of the front door.
struct Question {
    std::string_view text;
    std::string_view yes;
    std::string_view no;
    Event yesEvent;
    Event noEvent;
};
std::optional<Question> questionOf(const SchemeState& s);

// The most characters the student's name and group fields take.
inline constexpr std::size_t kStudentFieldLength = kStudentTextLength;

// The number the variant field accepts: one or two digits, 1 to 99, nothing else (no sign, no
// exponent, no fraction); spaces round it are ignored. Empty for anything else.
std::optional<int> parseVariant(std::string_view typed);

// The box a signal takes on the scheme for a screen reader: its designation and its lamp click area.
Rect signalBox(SignalIndex signal);

}  // namespace lumenar
