// The browser page's way into the core: the exported functions the page's script calls. The page
// hands every click, key and timer tick to the one session here, as an event, and reads back what
// to bring up to date: the timers to start or stop, the areas of the scheme to repaint with the
// primitives that touch them, whether the controls show something new, a signal's list of aspects
// to open. Nothing is decided here that the core decides; this file only writes its answers down.
//
// Everything is written into one static buffer of doubles that the script reads in place, as
// records: each record is written by one function over its fields by name, and the same function
// run over the field names alone gives the schema the script reads its records by (schema()).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "actions/control_events.h"
#include "actions/event.h"
#include "model/aspects.h"
#include "model/colours.h"
#include "model/controls.h"
#include "model/geometry.h"
#include "model/quiz_state.h"
#include "model/scheme_state.h"
#include "view/control_state.h"
#include "view/focus.h"
#include "view/guide.h"
#include "view/lms_report.h"
#include "view/picture.h"
#include "view/result_sheet.h"
#include "view/session.h"
#include "view/timers.h"
#include "web/out_buffer.h"
#include "web/page_look.h"

#define LUMENAR_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace lumenar::web {
namespace {

Session session;
std::int64_t pageLocalTime = 0;  // the page's wall clock, as set_local_time last gave it
OutBuffer<1 << 15> out;

// A text among the module's constants (a caption, a tooltip, a label of the scheme): the script
// may keep what it read by its address. A text built for the moment (a control's text now) lives
// in a buffer that the next call overwrites: the script reads it afresh.
struct Constant {
    std::string_view text;
};
struct Built {
    std::string_view text;
};

// What a field holds, as the schema names it.
enum class FieldType : std::uint8_t { Number, Flag, Text, BuiltText, Box, Point };
constexpr std::string_view typeName(FieldType t)
{
    switch (t) {
    case FieldType::Number: return "number";
    case FieldType::Flag: return "flag";
    case FieldType::Text: return "text";
    case FieldType::BuiltText: return "builtText";
    case FieldType::Box: return "box";
    case FieldType::Point: return "point";
    }
    return "?";
}
constexpr int widthOf(FieldType t)
{
    switch (t) {
    case FieldType::Number:
    case FieldType::Flag: return 1;
    case FieldType::Text:
    case FieldType::BuiltText:
    case FieldType::Point: return 2;
    case FieldType::Box: return 4;
    }
    return 0;
}

template <class T>
constexpr bool isNumber = std::is_arithmetic_v<T> || std::is_enum_v<T>;

// Writes a record's fields into the buffer, in the order its function names them.
struct Writer {
    template <class T>
        requires isNumber<T>
    void operator()(std::string_view, T v) { out.put(static_cast<double>(v)); }
    void operator()(std::string_view, bool v) { out.put(v ? 1 : 0); }
    void operator()(std::string_view, Constant t) { putText(t.text); }
    void operator()(std::string_view, Built t) { putText(t.text); }
    void operator()(std::string_view, const BoxF& b)
    {
        out.put(b.left);
        out.put(b.top);
        out.put(b.width);
        out.put(b.height);
    }
    void operator()(std::string_view name, const Rect& r) { (*this)(name, boxOf(r)); }
    void operator()(std::string_view, const PointF& p)
    {
        out.put(p.x);
        out.put(p.y);
    }
    void operator()(std::string_view name, const Point& p) { (*this)(name, PointF{double(p.x), double(p.y)}); }

    static void putText(std::string_view text)
    {
        out.put(static_cast<double>(reinterpret_cast<std::uintptr_t>(text.data())));
        out.put(static_cast<double>(text.size()));
    }
};

// The schema's text, appended piece by piece.
struct Json {
    std::string text;
    // `"name":`, after a comma unless it opens its object.
    void key(std::string_view name)
    {
        if (!text.empty() && text.back() != '{')
            text += ',';
        text += '"';
        text += name;
        text += "\":";
    }
    void number(std::size_t n) { text += std::to_string(n); }
    void string(std::string_view s)
    {
        text += '"';
        text += s;
        text += '"';
    }
    void open(std::string_view name)
    {
        key(name);
        text += '{';
    }
    void close() { text += '}'; }
};

// Collects a record's field names, types and places instead of writing its values.
struct FieldList {
    Json* json = nullptr;  // where the fields are described, if anywhere
    int size = 0;

    void add(std::string_view name, FieldType type)
    {
        if (json) {
            json->open(name);
            json->key("at");
            json->number(static_cast<std::size_t>(size));
            json->key("type");
            json->string(typeName(type));
            json->close();
        }
        size += widthOf(type);
    }
    template <class T>
        requires isNumber<T>
    void operator()(std::string_view name, T) { add(name, FieldType::Number); }
    void operator()(std::string_view name, bool) { add(name, FieldType::Flag); }
    void operator()(std::string_view name, Constant) { add(name, FieldType::Text); }
    void operator()(std::string_view name, Built) { add(name, FieldType::BuiltText); }
    void operator()(std::string_view name, const BoxF&) { add(name, FieldType::Box); }
    void operator()(std::string_view name, const Rect&) { add(name, FieldType::Box); }
    void operator()(std::string_view name, const PointF&) { add(name, FieldType::Point); }
    void operator()(std::string_view name, const Point&) { add(name, FieldType::Point); }
};

double rgbOrNone(const Ink& ink)
{
    switch (ink.kind) {
    case Ink::Kind::None: return -1;
    case Ink::Kind::Fixed: return rgbOfBgr(ink.bbggrr);
    case Ink::Kind::System: return rgbOf(ink.system, ink.disabled);
    }
    return -1;
}
double idOrNone(std::optional<ControlId> id) { return id ? static_cast<double>(*id) : -1; }
double slotOrNone(std::optional<SignalIndex> s) { return s ? slot(*s) : -1; }

template <std::size_t N>
int indexIn(const std::array<ControlId, N>& ids, ControlId id)
{
    const auto at = std::find(ids.begin(), ids.end(), id);
    return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
}

// Where the event of a control takes the value of the moment (the number typed, the aspect
// picked): the core's own table, asked with two values.
enum class ValueSlot : std::uint8_t { None, A, B };
ValueSlot valueSlotOf(ControlId id)
{
    const std::optional<Event> zero = eventOf(id, 0), one = eventOf(id, 1);
    if (!zero || *zero == *one)
        return ValueSlot::None;
    return zero->a != one->a ? ValueSlot::A : ValueSlot::B;
}

// ---- The records, each one function over its fields ----------------------------------------

template <class F>
void layoutRecord(F&& f)
{
    f("width", kClientWidth);
    f("height", kClientHeight);
    f("unitsPerPixel", kUnitsPerPixel);
    f("background", rgbOf(SystemColour::ButtonFace, false));  // the window's background
    f("tooltipFont", fontIndexOf(kTooltipFont));
    f("aspectListFont", fontIndexOf(kAspectListFont));
    f("questionFont", fontIndexOf(kQuestionFont));
    f("guideFont", fontIndexOf(kGuideFont));
    f("guideHeadingFont", fontIndexOf(kGuideHeadingFont));
    f("windowTitle", Constant{kWindowTitle});
}

template <class F>
void paletteRecord(F&& f, const SystemRgb& row)
{
    f("colour", row.colour);
    f("active", row.active);
    f("disabled", row.disabled);
}

template <class F>
void fontRecord(F&& f, const FontSpec& font)
{
    const PageFaceFile& face = kPageFaces[static_cast<int>(pageFaceOf(font))];
    f("family", Constant{face.family});
    f("px", pixelSizeOf(font));
    f("bold", face.bold);
    f("face", Constant{face.name});
}

template <class F>
void controlRecord(F&& f, const ControlGeometry& c)
{
    const ControlEvent* event = controlEventOf(c.id);
    const std::optional<ControlId> stop = focusStopOf(c.id);
    f("id", c.id);
    f("kind", c.kind);
    f("container", c.container);
    f("box", c.box);
    f("caption", Constant{c.caption});
    f("font", fontIndexOf(c.font));
    f("tabIndex", c.tabIndex);
    f("textColour", c.text);
    f("name", Constant{controlName(c.id)});
    f("stop", stop ? indexIn(kAllFocusStops, *stop) : -1);  // its place in the Tab order
    f("eventKind", event ? static_cast<int>(event->kind) : -1);
    f("eventA", event ? event->a : 0);
    f("takesValue", valueSlotOf(c.id));
    f("toggles", controlToggles(c.id));  // a push button pressed while its state is on
}

// The texts the controls show now; the view hands them out built, so they live here.
std::array<std::string, kControlIdCount> shownTexts;
std::array<std::string, kSignalCount> chosenTexts;

template <class F>
void controlViewRecord(F&& f, const SchemeState& s, ControlId id)
{
    std::string& text = shownTexts[static_cast<int>(id)];
    text = controlText(s, id);
    f("enabled", controlEnabled(s, id));
    f("selected", controlSelected(s, id));
    f("visible", controlVisible(s, id));
    f("text", Built{text});
}

template <class F>
void signalViewRecord(F&& f, const SchemeState& s, SignalIndex signal)
{
    const int i = slot(signal);
    chosenTexts[i] = choiceDescription(s, signal);
    f("name", Constant{kDesignations[i].caption});
    f("description", Constant{signalDescription(s, signal)});
    f("designationTip", Constant{s.signalTooltips[i]});
    f("areaTip", Constant{s.stateTooltips[i]});
    f("box", signalBox(signal));
    f("chosen", Built{chosenTexts[i]});
}

template <class F>
void focusEntryRecord(F&& f, const SchemeState& s, ControlId stop)
{
    f("control", idOrNone(focusTargetOf(s, stop)));  // where Tab enters the stop, -1 nowhere
}

template <class F>
void quizViewRecord(F&& f, const SchemeState& s)
{
    f("variant", s.quiz.variant);
    f("firstVariant", kFirstVariant);
    f("lastVariant", kLastVariant);
    f("chooserTip", Constant{choiceTooltip()});
    f("phase", s.quiz.phase);
}

// The question asked before a round in progress starts anew, while it waits for its answer: its
// text, the captions of its two answers and the event each answer is.
template <class F>
void questionRecord(F&& f, const SchemeState& s)
{
    const std::optional<Question> q = questionOf(s);
    const Event yes = q ? q->yesEvent : Event{}, no = q ? q->noEvent : Event{};
    f("asked", q.has_value());
    f("text", Constant{q ? q->text : std::string_view{}});
    f("yes", Constant{q ? q->yes : std::string_view{}});
    f("no", Constant{q ? q->no : std::string_view{}});
    f("yesKind", yes.kind);
    f("yesA", yes.a);
    f("yesB", yes.b);
    f("noKind", no.kind);
    f("noA", no.a);
    f("noB", no.b);
}

// The guide: whether its panel shows, its title, its button's caption, its text as HTML.
template <class F>
void guideRecord(F&& f, const SchemeState& s)
{
    f("open", guideShown(s));
    f("title", Constant{guidePanelTitle()});
    f("close", Constant{guideCloseCaption()});
    f("html", Constant{guideHtml()});
}

// The round's result sheet: whether its panel shows, its title, its buttons, its text as HTML
// (written anew for each view while it shows).
std::string sheetHtml;

template <class F>
void sheetRecord(F&& f, const SchemeState& s)
{
    f("open", s.sheetOpen);
    f("title", Constant{resultSheetTitle()});
    f("print", Constant{resultPrintCaption()});
    f("close", Constant{resultCloseCaption()});
    f("html", Built{sheetHtml});
}

// What the page hands a learning platform after an event: the round's tasks done so far, whether
// it is over, the score, the status against the mastery score, the round kept for a new launch,
// the time of this launch, the line that tells the student when the platform refuses, and how many
// interaction records follow.
std::string platformRoundText;
std::string platformSessionTime;

template <class F>
void lmsReportRecord(F&& f, const SchemeState& s, int masteryScore, int interactions)
{
    const QuizState& q = s.quiz;
    f("tasksDone", tasksDone(q));
    f("over", q.active && roundDone(q));
    f("min", 0);
    f("max", 100);
    f("raw", scoreOfRound(q));
    f("status", Constant{lessonStatus(q, masteryScore)});
    f("suspend", Built{platformRoundText});
    f("sessionTime", Built{platformSessionTime});
    f("failure", Constant{kPlatformFailure});
    f("interactions", interactions);
}

// One task done, as the platform's cmi.interactions.n takes it.
template <class F>
void lmsInteractionRecord(F&& f, const Interaction& i)
{
    f("id", Built{i.id});
    f("type", Constant{i.type});
    f("response", Built{i.response});
    f("pattern", Built{i.pattern});
    f("result", Constant{i.result});
    f("latency", Built{i.latency});
}

template <class F>
void updateRecord(F&& f, const Update& u, int primitives)
{
    f("delivered", u.delivered);
    f("controlsChanged", u.controlsChanged);
    f("openAspectsOf", slotOrNone(u.openAspectsOf));
    f("areas", static_cast<int>(u.changed.size()));
    f("primitives", primitives);
}

template <class F>
void timerRecord(F&& f, TimerCommand c)
{
    f("command", c);
}

template <class F>
void areaRecord(F&& f, const BoxF& box)
{
    f("box", box);
}

template <class F>
void primitiveRecord(F&& f, const Primitive& p)
{
    f("shape", p.shape);
    f("layer", p.key.layer);
    f("index", p.key.index);
    f("a", p.a);
    f("b", p.b);
    f("box", p.box);
    f("stroke", rgbOrNone(p.stroke));
    f("strokePx", p.strokePx);
    f("cap", p.cap);
    f("join", p.join);
    f("fill", rgbOrNone(p.fill));
    f("text", Constant{p.text});
    f("font", p.shape == Shape::Text ? fontIndexOf(p.font) : -1);
    f("align", p.align);
    f("backdrop", rgbOrNone(p.backdrop));
    f("backdropPadPx", p.backdropPadPx);
    f("backdropInsetPx", p.backdropInsetPx);
}

template <class F>
void aspectChoiceRecord(F&& f, const AspectOption& o)
{
    f("code", o.code);
    f("name", Constant{o.name});
    f("chosen", o.chosen);
}

template <class F>
void meaningChoiceRecord(F&& f, const MeaningOption& o)
{
    f("text", Constant{o.text});
    f("chosen", o.chosen);
}

template <class F>
void tooltipRecord(F&& f, const Tooltip& t)
{
    f("text", Constant{t.text});
    f("area", t.area);
}

template <class F>
void probeSegmentRecord(F&& f, const SchemeState& s, const SegmentGeometry& g)
{
    f("a", g.a);
    f("b", g.b);
    f("rgb", rgbOfBgr(lookOf(s.segment(g.id)).bbggrr));
    f("route", s.segment(g.id) == SegmentStyle::Route);
}

template <class F>
void probeLampRecord(F&& f, const SchemeState& s, const LampGeometry& g)
{
    f("box", g.box);
    f("rgb", rgbOfBgr(bgr(s.lamp(g.id))));
    f("filled", s.display.lampFilled[g.id.slot]);
}

template <class F>
void probeTimerRecord(F&& f, const SchemeState& s, TimerId t)
{
    f("on", s.timer(t).on);
    f("starts", s.timer(t).startCount);
    f("lamp", flashingTimer(t).lamp.slot);
}

// One record written, checked against the size its schema gives.
template <class Fields>
void write(std::string_view what, int size, Fields&& fields)
{
    const std::size_t before = out.size();
    fields(Writer{});
    if (out.size() - before != static_cast<std::size_t>(size))
        fail(std::string("the record ") + std::string(what) + " does not match its schema");
}
// Each record's size, found once by running its function over the names.
template <class Fields>
int sizeOf(Fields&& fields)
{
    FieldList list;
    fields(list);
    return list.size;
}

#define LUMENAR_RECORD(name, ...)                                                                  \
    do {                                                                                           \
        static const int size = sizeOf([&](auto&& field) { name##Record(field __VA_OPT__(, ) __VA_ARGS__); }); \
        write(#name, size, [&](auto&& field) { name##Record(field __VA_OPT__(, ) __VA_ARGS__); });         \
    } while (false)

// An update as the page applies it: the record, the seven timers' commands, the changed areas and
// the primitives that touch them.
int writeUpdate(const Update& u)
{
    out.clear();
    const Picture& picture = session.picture();
    std::vector<const Primitive*> touching;
    for (const Primitive& p : picture)
        if (std::any_of(u.changed.begin(), u.changed.end(), [&](const BoxF& b) { return p.bounds.intersects(b); }))
            touching.push_back(&p);
    LUMENAR_RECORD(update, u, static_cast<int>(touching.size()));
    for (TimerCommand c : u.timers)
        LUMENAR_RECORD(timer, c);
    for (const BoxF& b : u.changed)
        LUMENAR_RECORD(area, b);
    for (const Primitive* p : touching)
        LUMENAR_RECORD(primitive, *p);
    return u.delivered ? 1 : 0;
}

// ---- The schema -----------------------------------------------------------------------------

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
    "QuizLength", "QuizExam", "QuizStudent", "QuizResult", "Guide",      "QuizMeaning", "QuizKinds"};
static_assert(static_cast<int>(EventKind::QuizKinds) + 1 == kEventKinds.size());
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
template <std::size_t N>
constexpr EnumNames names(std::string_view name, const std::array<std::string_view, N>& values)
{
    return {name, values.data(), N};
}
constexpr std::array<EnumNames, 10> kEnums = {
    names("Shape", kShapes),         names("ControlKind", kControlKinds), names("EventKind", kEventKinds),
    names("TimerCommand", kTimerCommands), names("ValueSlot", kValueSlots), names("LineCap", kLineCaps),
    names("LineJoin", kLineJoins),   names("TextAlign", kTextAligns),     names("Layer", kLayers),
    names("QuizPhase", kQuizPhases),
};

// {"records": {name: {"size": n, "fields": {field: {"at": offset, "type": type}}}},
//  "enums": {name: {value name: number}}, "counts": {name: n}}
std::string schemaText()
{
    const SchemeState& s = session.state();
    Json json;
    json.text = "{";
    json.open("records");
    const auto record = [&json](std::string_view name, auto&& fields) {
        json.open(name);
        const std::size_t sizeAt = json.text.size();
        json.open("fields");
        FieldList list{&json};
        fields(list);
        json.close();
        json.text.insert(sizeAt, "\"size\":" + std::to_string(list.size) + ",");
        json.close();
    };
    record("layout", [&](auto&& f) { layoutRecord(f); });
    record("palette", [&](auto&& f) { paletteRecord(f, kPalette[0]); });
    record("font", [&](auto&& f) { fontRecord(f, kPageFonts[0]); });
    record("control", [&](auto&& f) { controlRecord(f, allControls()[0]); });
    record("controlView", [&](auto&& f) { controlViewRecord(f, s, allControls()[0].id); });
    record("signalView", [&](auto&& f) { signalViewRecord(f, s, kSignals[0]); });
    record("focusEntry", [&](auto&& f) { focusEntryRecord(f, s, kAllFocusStops[0]); });
    record("quizView", [&](auto&& f) { quizViewRecord(f, s); });
    record("question", [&](auto&& f) { questionRecord(f, s); });
    record("guide", [&](auto&& f) { guideRecord(f, s); });
    record("sheet", [&](auto&& f) { sheetRecord(f, s); });
    record("lmsReport", [&](auto&& f) { lmsReportRecord(f, s, -1, 0); });
    record("lmsInteraction", [&](auto&& f) { lmsInteractionRecord(f, Interaction{}); });
    record("update", [&](auto&& f) { updateRecord(f, Update{}, 0); });
    record("timer", [&](auto&& f) { timerRecord(f, TimerCommand::Keep); });
    record("area", [&](auto&& f) { areaRecord(f, BoxF{}); });
    record("primitive", [&](auto&& f) { primitiveRecord(f, Primitive{}); });
    record("aspectChoice", [&](auto&& f) { aspectChoiceRecord(f, AspectOption{}); });
    record("meaningChoice", [&](auto&& f) { meaningChoiceRecord(f, MeaningOption{}); });
    record("tooltip", [&](auto&& f) { tooltipRecord(f, Tooltip{}); });
    record("probeSegment", [&](auto&& f) { probeSegmentRecord(f, s, kSegmentGeometry[0]); });
    record("probeLamp", [&](auto&& f) { probeLampRecord(f, s, kLampGeometry[0]); });
    record("probeTimer", [&](auto&& f) { probeTimerRecord(f, s, kTimers[0]); });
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

// What the student typed into the variant field or the name and group fields, as UTF-8: the
// script writes it here. A field takes 60 characters, at most 4 bytes each.
std::array<char, 256> typed{};

// What a learning platform hands the page at its launch: the student's name, the teacher's launch
// data and the round it kept, one after another, as UTF-8.
std::array<char, 2 * kRoundLogCapacity> platformIn{};

std::optional<ControlId> controlOrNone(int id, const char* what)
{
    if (id < 0)
        return std::nullopt;
    if (id >= kControlIdCount)
        fail(std::string(what) + ": no control " + std::to_string(id));
    return static_cast<ControlId>(id);
}

}  // namespace
}  // namespace lumenar::web

using namespace lumenar;
using namespace lumenar::web;

// The buffer every function below fills, and how many numbers it holds.
LUMENAR_EXPORT("out_data") const double* webOutData() { return out.data(); }
LUMENAR_EXPORT("out_size") int webOutSize() { return static_cast<int>(out.size()); }
// Why the module stopped, when it did (a trap): a text, its length.
LUMENAR_EXPORT("failure") const char* webFailure() { return failureText(); }
LUMENAR_EXPORT("failure_size") int webFailureSize() { return static_cast<int>(failureSize()); }

// The records the functions below write, their fields by name, and the enumerations: a JSON text.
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

// Start-up, once the page has built its controls; writes its update.
LUMENAR_EXPORT("start") int webStart()
{
    session.setClock([] { return pageLocalTime; });
    return writeUpdate(session.start());
}
// One event (EventKind, a, b as actions/event.h has them): a click, a key, a timer's tick. Writes
// the update and returns whether the event was delivered.
LUMENAR_EXPORT("deliver") int webDeliver(int kind, int a, int b)
{
    if (kind < 0 || kind >= kEventKindCount)
        fail("deliver: no event kind " + std::to_string(kind));
    return writeUpdate(session.deliver(Event{static_cast<EventKind>(kind), a, b}));
}
// A click on a control (the id of the table of controls) with the value of the moment (the variant,
// the aspect picked), at a moment of the page's clock, with the double-click interval, both in
// milliseconds: the session takes it as the window's clicks. Writes the update and returns whether
// the click's event was delivered.
LUMENAR_EXPORT("click") int webClick(int id, int value, double nowMs, double doubleClickMs)
{
    if (id < 0 || id >= kControlIdCount)
        fail("click: no control " + std::to_string(id));
    return writeUpdate(session.click(static_cast<ControlId>(id), value, nowMs, doubleClickMs));
}
// The primary button on the scheme, at a point in layout units: pressed, released (a click where
// both aim at the same element; writes the update), or the press given up.
LUMENAR_EXPORT("press") void webPress(int x, int y) { session.press(Point{x, y}); }
LUMENAR_EXPORT("release") int webRelease(int x, int y) { return writeUpdate(session.release(Point{x, y})); }
LUMENAR_EXPORT("cancel_press") void webCancelPress() { session.cancelPress(); }

// The whole picture on screen: a primitive record each. Returns their count.
LUMENAR_EXPORT("paint_list") int webPaintList()
{
    out.clear();
    for (const Primitive& p : session.picture())
        LUMENAR_RECORD(primitive, p);
    return static_cast<int>(session.picture().size());
}

// What the core says once: the layout, the system colours, the fonts, the controls' table.
LUMENAR_EXPORT("layout") int webLayout()
{
    out.clear();
    LUMENAR_RECORD(layout);
    return 1;
}
LUMENAR_EXPORT("palette") int webPalette()
{
    out.clear();
    for (const SystemRgb& row : kPalette)
        LUMENAR_RECORD(palette, row);
    return static_cast<int>(kPalette.size());
}
LUMENAR_EXPORT("fonts") int webFonts()
{
    out.clear();
    for (const FontSpec& font : kPageFonts)
        LUMENAR_RECORD(font, font);
    return static_cast<int>(kPageFonts.size());
}
LUMENAR_EXPORT("controls") int webControls()
{
    out.clear();
    for (const ControlGeometry& c : allControls())
        LUMENAR_RECORD(control, c);
    return static_cast<int>(allControls().size());
}

// What the controls and signals show now: a controlView per control of the table, in its order;
// a signalView per signal; a focusEntry per stop of the Tab order; the quizView; the question;
// the guide.
LUMENAR_EXPORT("view") int webView()
{
    out.clear();
    const SchemeState& s = session.state();
    for (const ControlGeometry& c : allControls())
        LUMENAR_RECORD(controlView, s, c.id);
    for (SignalIndex signal : kSignals)
        LUMENAR_RECORD(signalView, s, signal);
    for (ControlId stop : kAllFocusStops)
        LUMENAR_RECORD(focusEntry, s, stop);
    LUMENAR_RECORD(quizView, s);
    LUMENAR_RECORD(question, s);
    LUMENAR_RECORD(guide, s);
    sheetHtml = s.sheetOpen ? resultSheetHtml(s, session.roundTimes()) : std::string();
    LUMENAR_RECORD(sheet, s);
    return 1;
}

// The variant field's text: the script writes the text typed (UTF-8) at in_data, at most
// in_capacity bytes, and parse_variant(length) returns the variant the core reads in it, or -1
// where it reads none. A length beyond the buffer stops the module.
LUMENAR_EXPORT("in_data") char* webInData() { return typed.data(); }
LUMENAR_EXPORT("in_capacity") int webInCapacity() { return static_cast<int>(typed.size()); }
// The page's wall clock before each event, in local seconds (the time zone's offset added).
LUMENAR_EXPORT("set_local_time") void webSetLocalTime(double localSeconds)
{
    pageLocalTime = static_cast<std::int64_t>(localSeconds);
}

// The text a field took (the student's name or group), length bytes of UTF-8 at in_data: the
// field's event with that text, and its answer.
LUMENAR_EXPORT("enter") int webEnter(int id, int length)
{
    if (id < 0 || id >= kControlIdCount)
        fail("enter: no control " + std::to_string(id));
    if (length < 0 || length > static_cast<int>(typed.size()))
        fail("enter: " + std::to_string(length) + " bytes do not fit the input buffer of " + std::to_string(typed.size()));
    return writeUpdate(session.enter(static_cast<ControlId>(id), std::string_view(typed.data(), static_cast<std::size_t>(length))));
}

LUMENAR_EXPORT("parse_variant") int webParseVariant(int length)
{
    if (length < 0 || length > static_cast<int>(typed.size()))
        fail("parse_variant: " + std::to_string(length) + " bytes do not fit the input buffer of " +
             std::to_string(typed.size()));
    return parseVariant(std::string_view(typed.data(), static_cast<std::size_t>(length))).value_or(-1);
}

// The aspects a signal's list offers while its stand-in is shown: an aspectChoice each. Returns
// their count.
LUMENAR_EXPORT("aspect_choices") int webAspectChoices(int signal)
{
    out.clear();
    if (signal < 0 || signal >= kSignalCount || !controlVisible(session.state(), kQuizSignals[signal]))
        return 0;
    static std::vector<AspectOption> options;
    options = aspectOptions(session.state(), static_cast<SignalIndex>(signal));
    for (const AspectOption& o : options)
        LUMENAR_RECORD(aspectChoice, o);
    return static_cast<int>(options.size());
}

// The meanings a what-it-means task's list offers: a meaningChoice each, none for another task.
// Returns their count.
LUMENAR_EXPORT("meaning_choices") int webMeaningChoices()
{
    out.clear();
    static std::vector<MeaningOption> options;
    options = meaningOptions(session.state());
    for (const MeaningOption& o : options)
        LUMENAR_RECORD(meaningChoice, o);
    return static_cast<int>(options.size());
}

// The tooltip where the mouse rests (layout units): a tooltip record, or nothing. Returns 1 or 0.
LUMENAR_EXPORT("tooltip_at") int webTooltipAt(int x, int y)
{
    out.clear();
    const std::optional<Tooltip> tip = tooltipAt(session.state(), Point{x, y});
    if (!tip)
        return 0;
    LUMENAR_RECORD(tooltip, *tip);
    return 1;
}

// The keyboard: where Tab goes from a control (-1: from nowhere), what an arrow key selects.
LUMENAR_EXPORT("next_focus") int webNextFocusFrom(int current, int forward)
{
    return static_cast<int>(idOrNone(nextFocus(session.state(), controlOrNone(current, "next_focus"), forward != 0)));
}
// Where the focus goes from a control that the last event disabled or hid.
LUMENAR_EXPORT("focus_after_loss") int webFocusAfterLoss(int lost)
{
    const std::optional<ControlId> id = controlOrNone(lost, "focus_after_loss");
    return id ? static_cast<int>(idOrNone(focusAfterLoss(session.previous(), session.state(), *id))) : -1;
}
LUMENAR_EXPORT("arrow_target") int webArrowTargetFrom(int from, int forward)
{
    const std::optional<ControlId> id = controlOrNone(from, "arrow_target");
    return id ? static_cast<int>(idOrNone(arrowTarget(session.state(), *id, forward != 0))) : -1;
}

// For the tests: what the model holds, to compare the page's pixels with. A probeSegment per
// segment, a probeLamp per lamp, a probeTimer per timer, then an area for each designation, each
// lamp click area and each frog mark.
LUMENAR_EXPORT("probe") int webProbe()
{
    out.clear();
    const SchemeState& s = session.state();
    for (const SegmentGeometry& g : kSegmentGeometry)
        LUMENAR_RECORD(probeSegment, s, g);
    for (const LampGeometry& g : kLampGeometry)
        LUMENAR_RECORD(probeLamp, s, g);
    for (TimerId t : kTimers)
        LUMENAR_RECORD(probeTimer, s, t);
    for (const LabelGeometry& d : kDesignations)
        LUMENAR_RECORD(area, boxOf(d.box));
    for (const Rect& r : kClickAreas)
        LUMENAR_RECORD(area, boxOf(r));
    for (const JunctionGeometry& j : kJunctions)
        LUMENAR_RECORD(area, boxOf(j.label.box));
    return kSegmentCount;
}

// Under a learning platform: the name, the launch data and the round kept (lengths in bytes,
// one after another at lms_in_data), delivered as the session's launch; writes its update and
// returns whether it was delivered.
LUMENAR_EXPORT("lms_in_data") char* webPlatformInData() { return platformIn.data(); }
LUMENAR_EXPORT("lms_in_capacity") int webPlatformInCapacity() { return static_cast<int>(platformIn.size()); }
LUMENAR_EXPORT("lms_launch") int webPlatformLaunch(int nameLength, int launchLength, int roundLength)
{
    if (nameLength < 0 || launchLength < 0 || roundLength < 0 ||
        static_cast<std::size_t>(nameLength) + launchLength + roundLength > platformIn.size())
        fail("lms_launch: the texts do not fit the platform's input buffer of " + std::to_string(platformIn.size()));
    const std::string_view in(platformIn.data(), platformIn.size());
    return writeUpdate(session.launchFromPlatform(in.substr(0, nameLength), in.substr(nameLength, launchLength),
                                                  in.substr(nameLength + launchLength, roundLength)));
}
// The report for the platform now (an lmsReport record), with the mastery score it gave (negative:
// none) and the seconds since the page's launch, then an lmsInteraction record for each task done
// from the task `from` on. Returns the count of interactions.
LUMENAR_EXPORT("lms_report") int webPlatformReport(int masteryScore, double sessionSeconds, int from)
{
    out.clear();
    const SchemeState& s = session.state();
    static std::vector<Interaction> interactions;
    interactions.clear();
    for (int task = std::max(from, 0); task < tasksDone(s.quiz); ++task)
        if (const std::optional<Interaction> i = interactionOf(s.quiz, task, session.taskMoments()))
            interactions.push_back(*i);
    platformRoundText = session.roundText();
    platformSessionTime = timespanOf(sessionSeconds);
    const int count = static_cast<int>(interactions.size());
    LUMENAR_RECORD(lmsReport, s, masteryScore, count);
    for (const Interaction& i : interactions)
        LUMENAR_RECORD(lmsInteraction, i);
    return count;
}
