// The schema the script reads the module's records by: each record's fields, their places and
// types, and its size; the enumerations the script names values of; the counts the core's tables
// fix. The records are those the module's files name (LUMENAR_SCHEMA_RECORD): the page's here, the
// learning platform's and, in the tests' build, the probe's in their own files.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "model/geometry.h"
#include "view/presentation.h"
#include "web/page_records.h"
#include "web/page_session.h"
#include "web/records.h"

namespace lumenar::web {
namespace {

// The page's records, each with arguments of its kind.
LUMENAR_SCHEMA_RECORD(layout);
LUMENAR_SCHEMA_RECORD(palette, kPalette[0]);
LUMENAR_SCHEMA_RECORD(font, kPageFonts[0]);
LUMENAR_SCHEMA_RECORD(control, allControls()[0]);
LUMENAR_SCHEMA_RECORD(controlView, session.state(), allControls()[0].id);
LUMENAR_SCHEMA_RECORD(signalView, session.state(), kSignals[0]);
LUMENAR_SCHEMA_RECORD(focusEntry, session.state(), kAllFocusStops[0]);
LUMENAR_SCHEMA_RECORD(quizView, session.state());
LUMENAR_SCHEMA_RECORD(question, session.state());
LUMENAR_SCHEMA_RECORD(guide, session.state());
LUMENAR_SCHEMA_RECORD(sheet, session.state());
LUMENAR_SCHEMA_RECORD(update, Update{}, 0);
LUMENAR_SCHEMA_RECORD(timer, TimerCommand::Keep);
LUMENAR_SCHEMA_RECORD(area, BoxF{});
LUMENAR_SCHEMA_RECORD(primitive, Primitive{});
LUMENAR_SCHEMA_RECORD(aspectChoice, AspectOption{});
LUMENAR_SCHEMA_RECORD(meaningChoice, MeaningOption{});
LUMENAR_SCHEMA_RECORD(tooltip, Tooltip{});

// The enumerations the script names values of, as the core numbers them.
struct EnumNames {
    std::string_view name;
    const std::string_view* values;
    std::size_t count;
};
constexpr std::array<std::string_view, 4> kShapes = {"Line", "Ellipse", "Rectangle", "Text"};
static_assert(static_cast<int>(Shape::Text) + 1 == kShapes.size());
constexpr std::array<std::string_view, 10> kControlKinds = {"Label",      "Frame",   "OptionButton", "CheckBox",
                                                            "PushButton", "SpinBox", "TextPanel",    "SignalChooser",
                                                            "TextField",  "ChoiceList"};
static_assert(static_cast<int>(ControlKind::ChoiceList) + 1 == kControlKinds.size());
constexpr std::array<std::string_view, kEventKindCount> kEventKinds = {
    "Route1",     "Route2",      "Route3",     "Option",    "Designation", "Lamps",   "Command1",
    "Tick",       "QuizToggle",  "QuizVariant", "QuizAspect", "QuizCheck",   "QuizNext",  "QuizAnswer",
    "QuizLength", "QuizExam", "QuizStudent", "QuizResult", "Guide",      "QuizMeaning", "QuizKinds",
    "QuizOrder",  "QuizMistakes"};
static_assert(static_cast<int>(EventKind::QuizMistakes) + 1 == kEventKinds.size());
constexpr std::array<std::string_view, 3> kTimerCommands = {"Keep", "Start", "Stop"};
static_assert(static_cast<int>(TimerCommand::Stop) + 1 == kTimerCommands.size());
constexpr std::array<std::string_view, 3> kValueSlots = {"None", "A", "B"};
static_assert(static_cast<int>(ValueSlot::B) + 1 == kValueSlots.size());
constexpr std::array<std::string_view, 3> kQuizPhases = {"Answering", "Checked", "RoundOver"};
static_assert(static_cast<int>(QuizPhase::RoundOver) + 1 == kQuizPhases.size());
constexpr std::array<std::string_view, 2> kLineCaps = {"Flat", "Round"};
static_assert(static_cast<int>(LineCap::Round) + 1 == kLineCaps.size());
constexpr std::array<std::string_view, 2> kLineJoins = {"Bevel", "Round"};
static_assert(static_cast<int>(LineJoin::Round) + 1 == kLineJoins.size());
constexpr std::array<std::string_view, 2> kTextAligns = {"TopLeft", "Centre"};
static_assert(static_cast<int>(TextAlign::Centre) + 1 == kTextAligns.size());
constexpr std::array<std::string_view, 9> kLayers = {"Junction",          "Segment",         "Mast",
                                                     "Lamp",              "DesignationBox",  "DesignationBorder",
                                                     "DesignationText",   "TrackNumber",     "Mark"};
static_assert(static_cast<int>(Layer::Mark) + 1 == kLayers.size());
constexpr std::array<std::string_view, 3> kAlignments = {"Left", "Centre", "Right"};
static_assert(static_cast<int>(Alignment::Right) + 1 == kAlignments.size());
constexpr std::array<std::string_view, 4> kControlRoles = {"Plain", "Title", "Status", "Live"};
static_assert(static_cast<int>(ControlRole::Live) + 1 == kControlRoles.size());
constexpr std::array<std::string_view, 6> kKeys = {"Up", "Down", "Left", "Right", "Enter", "F1"};
static_assert(static_cast<int>(Key::F1) + 1 == kKeys.size());
constexpr std::array<std::string_view, 8> kKeyActions = {"Own",     "SelectNext", "SelectPrevious", "Press",
                                                         "OpenList", "Confirm",   "Guide",          "ConfirmAndGuide"};
static_assert(static_cast<int>(KeyAction::ConfirmAndGuide) + 1 == kKeyActions.size());
template <std::size_t N>
constexpr EnumNames names(std::string_view name, const std::array<std::string_view, N>& values)
{
    return {name, values.data(), N};
}
constexpr std::array<EnumNames, 14> kEnums = {
    names("Shape", kShapes),         names("ControlKind", kControlKinds), names("EventKind", kEventKinds),
    names("TimerCommand", kTimerCommands), names("ValueSlot", kValueSlots), names("LineCap", kLineCaps),
    names("LineJoin", kLineJoins),   names("TextAlign", kTextAligns),     names("Layer", kLayers),
    names("QuizPhase", kQuizPhases), names("Alignment", kAlignments), names("ControlRole", kControlRoles),
    names("Key", kKeys),             names("KeyAction", kKeyActions),
};

// {"records": {name: {"size": n, "fields": {field: {"at": offset, "type": type}}}},
//  "enums": {name: {value name: number}}, "counts": {name: n}}
std::string schemaText()
{
    Json json;
    json.text = "{";
    json.open("records");
    for (const RecordKind& kind : recordKinds()) {
        json.open(kind.name);
        const std::size_t sizeAt = json.text.size();
        json.open("fields");
        FieldList list{&json};
        kind.fields(list);
        json.close();
        json.text.insert(sizeAt, "\"size\":" + std::to_string(list.size) + ",");
        json.close();
    }
    json.close();

    json.open("enums");
    for (const EnumNames& e : kEnums) {
        json.open(e.name);
        for (std::size_t i = 0; i < e.count; ++i) {
            json.key(e.values[i]);
            json.number(i);
        }
        json.close();
    }
    json.close();

    // How many records of a kind the calls write where the core's tables fix the number.
    const std::array<std::pair<std::string_view, std::size_t>, 9> counts = {{
        {"controls", allControls().size()},
        {"signals", kSignalCount},
        {"focusStops", kAllFocusStops.size()},
        {"timers", kTimerCount},
        {"segments", kSegmentGeometry.size()},
        {"lamps", kLampGeometry.size()},
        {"junctions", kJunctions.size()},
        {"fonts", kPageFonts.size()},
        {"palette", kPalette.size()},
    }};
    json.open("counts");
    for (const auto& [name, n] : counts) {
        json.key(name);
        json.number(n);
    }
    json.close();
    json.close();
    return json.text;
}

}  // namespace
}  // namespace lumenar::web

using namespace lumenar;
using namespace lumenar::web;

// The buffer every answer is written into, and how many numbers it holds.
LUMENAR_EXPORT("out_data") const double* webOutData() { return out.data(); }
LUMENAR_EXPORT("out_size") int webOutSize() { return static_cast<int>(out.size()); }
// Why the module stopped, when it did (a trap): a text, its length.
LUMENAR_EXPORT("failure") const char* webFailure() { return failureText(); }
LUMENAR_EXPORT("failure_size") int webFailureSize() { return static_cast<int>(failureSize()); }

// The records the module writes, their fields by name, the enumerations and the counts: a JSON text.
LUMENAR_EXPORT("schema") const char* webSchema()
{
    static const std::string text = schemaText();
    return text.c_str();
}
LUMENAR_EXPORT("schema_size") int webSchemaSize()
{
    webSchema();
    return static_cast<int>(std::string_view(webSchema()).size());
}

