#pragma once
// How both faces present a control beyond its place, font and caption (model/controls.h): how its
// text is aligned, what it is to a screen reader, the label that names or tells it, the most a
// field takes; what a key does on a control of each kind. Decided here once, so that neither face
// dresses or wires a control by its name.
#include <array>
#include <cstdint>
#include <optional>

#include "actions/control_events.h"
#include "model/controls.h"
#include "model/find_row.h"
#include "view/control_state.h"

namespace lumenar {

enum class Alignment : std::uint8_t { Left, Centre, Right };

// What a control is to assistive technology beyond what its kind makes it.
enum class ControlRole : std::uint8_t {
    Plain,
    Title,    // the scheme's heading: a heading of the first level
    Status,   // Info: a status, read out as its text changes
    Live,     // the check's text panel: read out as its text changes
};

struct ControlPresentation {
    ControlId id;
    Alignment align = Alignment::Left;
    ControlRole role = ControlRole::Plain;
    std::optional<ControlId> labelledBy = std::nullopt;   // the label that names it (and takes the focus to it)
    std::optional<ControlId> describedBy = std::nullopt;  // the label that tells what it chooses
    std::size_t maxLength = 0;             // a text field's most characters
    bool wraps = false;                    // a label whose text breaks into lines within its box
};

namespace tables::presented {
using enum ControlId;
using enum Alignment;
using enum ControlRole;
// Every control not named here is plain, its text from the left, named by its own caption.
// clang-format off
inline constexpr std::array<ControlPresentation, 15> kPresentations = {{
    // control           align   role     labelled by        described by      max length            wraps
    {Heading,            Centre, Title},
    {Info,               Left,   Status,  std::nullopt,      std::nullopt,     0,                    true},
    {QuizInfo,           Left,   Live},
    // The check's labels read from the right, up to the field or the score they stand before.
    {QuizVariantLabel,   Right},
    {QuizStatus,         Right},
    {QuizStudentLabel,   Right},
    {QuizGroupLabel,     Right},
    {QuizVariant,        Left,   Plain,   QuizVariantLabel},
    {QuizStudent,        Left,   Plain,   QuizStudentLabel,  std::nullopt,     kStudentFieldLength},
    {QuizGroup,          Left,   Plain,   QuizGroupLabel,    std::nullopt,     kStudentFieldLength},
    {QuizMeanings,       Left,   Plain,   QuizMeaningPrompt},
    {QuizMeaningPrompt,  Left,   Plain,   std::nullopt,      std::nullopt,     0,                    true},
    // The length's options are told by the label before them.
    {QuizLength0,        Left,   Plain,   std::nullopt,      QuizLengthLabel},
    {QuizLength1,        Left,   Plain,   std::nullopt,      QuizLengthLabel},
    {QuizLength2,        Left,   Plain,   std::nullopt,      QuizLengthLabel},
}};
// clang-format on
}  // namespace tables::presented
using tables::presented::kPresentations;

constexpr ControlPresentation presentationOf(ControlId id)
{
    if (const ControlPresentation* row = findRow(kPresentations, [id](const ControlPresentation& p) { return p.id == id; }))
        return *row;
    return {id};
}

// The keys a face hands over, by what they mean on a control; any other key is the toolkit's.
enum class Key : std::uint8_t { Up, Down, Left, Right, Enter, F1 };

enum class KeyAction : std::uint8_t {
    Own,             // the toolkit's own handling
    SelectNext,      // an option group: the next enabled option on screen (arrowTarget)
    SelectPrevious,  // the one before it
    Press,           // a push button: as a click, as Space gives one
    OpenList,        // a signal's stand-in: its list of aspects
    Confirm,         // a field: the text typed taken
    Guide,           // the guide opened (F1 anywhere)
    ConfirmAndGuide, // in a field: the text typed taken first, then the guide opened over it
};

struct KeyRule {
    ControlKind kind;
    Key key;
    KeyAction action;
};

namespace tables::keys {
using enum ControlKind;
using enum Key;
using enum KeyAction;
// clang-format off
inline constexpr std::array<KeyRule, 10> kKeyRules = {{
    // on a control of kind  key     it does
    {OptionButton,           Down,   SelectNext},
    {OptionButton,           Right,  SelectNext},
    {OptionButton,           Up,     SelectPrevious},
    {OptionButton,           Left,   SelectPrevious},
    {PushButton,             Enter,  Press},
    {SignalChooser,          Down,   OpenList},
    {SignalChooser,          Enter,  OpenList},
    {SpinBox,                Enter,  Confirm},
    {TextField,              Enter,  Confirm},
    // A name typed but not yet confirmed is taken before the guide opens over it; from every
    // other control, and from none, F1 opens the guide (keyAction).
    {TextField,              F1,     ConfirmAndGuide},
}};
// clang-format on
}  // namespace tables::keys
using tables::keys::kKeyRules;

// The event the guide's key delivers: the guide's button's own.
inline Event guideKeyEvent() { return *eventOf(ControlId::Guide); }

// What a key does on a control of the kind, or with no control focused.
constexpr KeyAction keyAction(std::optional<ControlKind> on, Key key)
{
    if (on)
        for (const KeyRule& rule : kKeyRules)
            if (rule.kind == *on && rule.key == key)
                return rule.action;
    return key == Key::F1 ? KeyAction::Guide : KeyAction::Own;
}

}  // namespace lumenar
