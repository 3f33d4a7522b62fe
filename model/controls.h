#pragma once
// The heading and the control strip under the scheme: every control with its place, size, caption,
// font and tab index. A control in a frame is placed relative to the frame's top left corner.
#include <array>
#include <optional>
#include <string_view>

#include "model/find_row.h"
#include "model/geometry.h"
#include "model/out_of_range.h"

namespace lumenar {

enum class ControlKind : std::uint8_t {
    Label, Frame, OptionButton, CheckBox, PushButton,
    // The knowledge check's own: a number field, a text panel that scrolls, the invisible stand-in
    // of a signal that takes the keyboard's focus and offers the signal's aspects, and a field of
    // text (the student's name and group).
    SpinBox, TextPanel, SignalChooser, TextField,
    // A list of texts that scrolls, one of them picked (a what-it-means task's meanings).
    ChoiceList,
};

enum class ControlId : std::uint8_t {
    Scheme,  // the window itself, container of the top-level controls
    Heading,
    Routes,
    Route1_0, Route1_1, Route1_2,
    RouteB,
    Route2_0, Route2_1, Route2_2,
    RouteC,
    Route3_0, Route3_1, Route3_2, Route3_3,
    Options,
    Option0, Option1, Option2, Option3,
    Info,
    Command1,
    Copy,
    // The knowledge check.
    QuizToggle, QuizVariantLabel, QuizVariant, QuizCheck, QuizNext, QuizStatus, QuizInfo,
    QuizSignal0, QuizSignal1, QuizSignal2, QuizSignal3, QuizSignal4, QuizSignal5,
    QuizLengthLabel, QuizLength0, QuizLength1, QuizLength2, QuizExam,
    QuizStudentLabel, QuizStudent, QuizGroupLabel, QuizGroup, QuizResult,
    QuizMeaningPrompt, QuizMeanings, QuizKind0, QuizKind1, QuizKind2, QuizOrder, QuizMistakes,
    // The guide's button.
    Guide,
};

inline constexpr int kControlIdCount = 54;
// The names the railway drawing gives the controls, indexed by ControlId.
inline constexpr std::array<std::string_view, kControlIdCount> kControlNames = {
    "Scheme",    "Heading",   "Routes",    "Route1(0)", "Route1(1)", "Route1(2)", "RouteB",    "Route2(0)",
    "Route2(1)", "Route2(2)", "RouteC",    "Route3(0)", "Route3(1)", "Route3(2)", "Route3(3)", "Options",
    "Option0",   "Option1",   "Option2",   "Option3",   "Info",      "Command1",  "Copy",
    "QuizToggle", "QuizVariantLabel", "QuizVariant", "QuizCheck", "QuizNext", "QuizStatus", "QuizInfo",
    "QuizSignal0", "QuizSignal1", "QuizSignal2", "QuizSignal3", "QuizSignal4", "QuizSignal5",
    "QuizLengthLabel", "QuizLength(0)", "QuizLength(1)", "QuizLength(2)", "QuizExam",
    "QuizStudentLabel", "QuizStudent", "QuizGroupLabel", "QuizGroup", "QuizResult",
    "QuizMeaningPrompt", "QuizMeanings", "QuizKind(0)", "QuizKind(1)", "QuizKind(2)", "QuizOrder", "QuizMistakes",
    "Guide",
};
static_assert(static_cast<int>(ControlId::Guide) + 1 == kControlIdCount);
constexpr std::string_view controlName(ControlId id) { return kControlNames[static_cast<int>(id)]; }

// The colours the window takes from the desktop's scheme, by their system colour numbers.
enum class SystemColour : std::uint8_t {
    WindowBackground = 5,
    WindowText = 8,
    Highlight = 13,
    ButtonFace = 15,
    ButtonText = 18,
    DarkShadow = 21,
};

inline constexpr FontSpec kHeadingFont = {FontFace::Tahoma, 14.25, true};
inline constexpr FontSpec kFrameFont = {FontFace::MsSansSerif, 9.75, true};
inline constexpr FontSpec kInnerFrameFont = {FontFace::MsSansSerif, 8.25, true};
inline constexpr FontSpec kOptionFont = {FontFace::MsSansSerif, 12.0, true};
inline constexpr FontSpec kCheckBoxFont = {FontFace::MsSansSerif, 12.0, false};
inline constexpr FontSpec kInfoFont = {FontFace::CourierNew, 12.0, true};
inline constexpr FontSpec kInterfaceFont = {FontFace::MsSansSerif, 8.25, false};

struct ControlGeometry {
    ControlId id;
    ControlKind kind;
    ControlId container;
    Rect box;
    std::string_view caption;  // at creation
    FontSpec font;
    int tabIndex;
    SystemColour text = SystemColour::ButtonText;
};

inline constexpr std::string_view kCreditsLine = "Луменар, 2026. Учебный тренажер светофорной сигнализации.";

// In the order of the window, top to bottom and left to right. The vertical order of the
// option buttons follows the tracks on the scheme, so a button's index is not its position.
namespace tables {
using enum ControlId;
using enum ControlKind;
// clang-format off
inline constexpr std::array<ControlGeometry, 22> kControls = {{
    // control   kind          container  left   top   width  height  caption                       font             tab
    {Heading,  Label,        Scheme,  {120, 240, 19935, 375},   "",                            kHeadingFont,    40, SystemColour::Highlight},
    {Routes,   Frame,        Scheme,  {120, 5160, 6015, 3135},  "Маршруты",                    kFrameFont,       9},
    {Route1_0, OptionButton, Routes,  {240, 600, 1335, 615},    "Нет",                         kOptionFont,      1},
    {Route1_2, OptionButton, Routes,  {240, 1170, 1335, 615},   "2 ",                          kOptionFont,     11},
    {Route1_1, OptionButton, Routes,  {240, 1785, 1335, 615},   "1 ",                          kOptionFont,     10},
    {RouteB,   Frame,        Routes,  {1800, 360, 1935, 2775},  "Прием",                       kInnerFrameFont, 12},
    {Route2_1, OptionButton, RouteB,  {240, 840, 975, 615},     "II",                          kOptionFont,     14},
    {Route2_0, OptionButton, RouteB,  {240, 1440, 975, 615},    "I ",                          kOptionFont,     13},
    {Route2_2, OptionButton, RouteB,  {240, 2040, 975, 615},    "III ",                        kOptionFont,     15},
    {RouteC,   Frame,        Routes,  {3840, 360, 1935, 2775},  "Отправление",                 kInnerFrameFont, 16},
    {Route3_0, OptionButton, RouteC,  {120, 240, 1575, 615},    "Нет ",                        kOptionFont,     20},
    {Route3_2, OptionButton, RouteC,  {120, 840, 1575, 615},    "2 (непр.)",                   kOptionFont,     18},
    {Route3_1, OptionButton, RouteC,  {120, 1440, 1575, 615},   "1 ",                          kOptionFont,     17},
    {Route3_3, OptionButton, RouteC,  {120, 2040, 1575, 615},   "3 ",                          kOptionFont,     19},
    {Options,  Frame,        Scheme,  {6360, 5160, 3975, 3135}, "Опции",                       kFrameFont,      35},
    {Option0,  CheckBox,     Options, {120, 600, 3735, 495},    "Сигналы светофоров",          kCheckBoxFont,   42},
    {Option2,  CheckBox,     Options, {120, 1200, 3735, 495},   "Обозначения светофоров",      kCheckBoxFont,   37},
    {Option1,  CheckBox,     Options, {120, 1800, 3735, 495},   "Марки стрелочных крестовин",  kCheckBoxFont,   36},
    {Option3,  CheckBox,     Options, {120, 2400, 3735, 495},   "Информационное окно",         kCheckBoxFont,   38},
    {Info,     Label,        Scheme,  {10560, 6120, 9615, 2175}, "Информация",                 kInfoFont,       39},
    {Command1, PushButton,   Scheme,  {18720, 8400, 1455, 495}, "Инфо",                        kInterfaceFont,  43},
    {Copy,     Label,        Scheme,  {120, 8520, 8775, 255},   kCreditsLine,                  kInterfaceFont,  41},
}};
// clang-format on
}  // namespace tables
using tables::kControls;

// The knowledge check's controls, in room the demonstration leaves free: the bottom row between
// the credits and "Инфо", the corner above Info right of НIII, Info's own place for the check's
// longer texts, and the signals' click areas. Only the toggle shows in the demonstration.
// The captions are the check's texts (texts/quiz_texts.h); the faces take them from there.
inline constexpr FontSpec kQuizStatusFont = {FontFace::MsSansSerif, 9.75, true};
inline constexpr FontSpec kMeaningFont = {FontFace::MsSansSerif, 9.75, false};
namespace tables {
constexpr ControlGeometry chooser(ControlId id, int signal, int tab)
{
    return {id, ControlKind::SignalChooser, ControlId::Scheme, kClickAreas[signal], kDesignations[signal].caption,
            kInterfaceFont, tab};
}
// clang-format off
inline constexpr std::array<ControlGeometry, 30> kQuizControls = {{
    // control           kind           container  left   top   width  height   caption  font            tab
    {QuizToggle,       PushButton,    Scheme,  {9120, 8400, 2400, 495},   "",      kInterfaceFont,  44},
    chooser(QuizSignal0, 0, 45), chooser(QuizSignal1, 1, 46), chooser(QuizSignal2, 2, 47),
    chooser(QuizSignal3, 3, 48), chooser(QuizSignal4, 4, 49), chooser(QuizSignal5, 5, 50),
    {QuizCheck,        PushButton,    Scheme,  {13680, 8400, 1680, 495},  "",      kInterfaceFont,  51},
    {QuizNext,         PushButton,    Scheme,  {15480, 8400, 3120, 495},  "",      kInterfaceFont,  52},
    {QuizVariantLabel, Label,         Scheme,  {11640, 8460, 945, 375},   "",      kInterfaceFont,  53},
    {QuizVariant,      SpinBox,       Scheme,  {12600, 8400, 960, 495},   "",      kInterfaceFont,  54},
    {QuizStatus,       Label,         Scheme,  {16560, 5640, 3615, 420},  "",      kQuizStatusFont, 55},
    {QuizInfo,         TextPanel,     Scheme,  {10560, 6120, 9615, 2175}, "",      kInfoFont,       56},
    // "Заданий: 8 / 12 / 24" and "Зачёт" above the check's panel, left of its score line.
    {QuizLengthLabel,  Label,         Scheme,  {10560, 5640, 1080, 420},  "",      kInterfaceFont,  58},
    {QuizLength0,      OptionButton,  Scheme,  {11640, 5640, 780, 420},   "8",     kInterfaceFont,  59},
    {QuizLength1,      OptionButton,  Scheme,  {12480, 5640, 840, 420},   "12",    kInterfaceFont,  60},
    {QuizLength2,      OptionButton,  Scheme,  {13380, 5640, 840, 420},   "24",    kInterfaceFont,  61},
    {QuizExam,         CheckBox,      Scheme,  {14460, 5640, 1320, 420},  "",      kInterfaceFont,  62},
    // The student's name and group in the free room between НД and the II above track II.
    {QuizStudentLabel, Label,         Scheme,  {4950, 930, 1320, 330},    "",      kInterfaceFont,  63},
    {QuizStudent,      TextField,     Scheme,  {6300, 900, 2580, 390},    "",      kInterfaceFont,  64},
    {QuizGroupLabel,   Label,         Scheme,  {9060, 930, 780, 330},     "",      kInterfaceFont,  65},
    {QuizGroup,        TextField,     Scheme,  {9870, 900, 1200, 390},    "",      kInterfaceFont,  66},
    // "Результат" in the top right corner, right of the heading's text and above track II.
    {QuizResult,       PushButton,    Scheme,  {18240, 870, 1860, 450},   "",      kInterfaceFont,  67},
    // A what-it-means task's question and its list of meanings in the check's panel's place,
    // which they take while the answer is picked.
    {QuizMeaningPrompt, Label,        Scheme,  {10560, 6120, 9615, 420},  "",      kQuizStatusFont, 68},
    {QuizMeanings,     ChoiceList,    Scheme,  {10560, 6540, 9615, 1755}, "",      kMeaningFont,    69},
    // The kinds of task asked, in the row of the student's fields, right of the group's field.
    {QuizKind0,        CheckBox,      Scheme,  {11280, 900, 1800, 390},   "",      kInterfaceFont,  70},
    {QuizKind1,        CheckBox,      Scheme,  {13200, 900, 1680, 390},   "",      kInterfaceFont,  71},
    {QuizKind2,        CheckBox,      Scheme,  {15000, 900, 2460, 390},   "",      kInterfaceFont,  72},
    // "По выбору тренажёра" above "Заданий", left of НIII; "Повторить ошибки" after a round
    // above the score line, right of НIII.
    {QuizOrder,        CheckBox,      Scheme,  {10560, 5130, 2760, 420},  "",      kInterfaceFont,  73},
    {QuizMistakes,     PushButton,    Scheme,  {16560, 5100, 3615, 450},  "",      kInterfaceFont,  74},
}};
// clang-format on
}  // namespace tables
using tables::kQuizControls;

// The guide's button ("Справка", from texts/guide_text.h), in both the demonstration and the
// check: in the bottom row left of the check's toggle, at the right end of the credits' box,
// where their line of text does not reach.
namespace tables {
inline constexpr std::array<ControlGeometry, 1> kGuideControls = {{
    {ControlId::Guide, ControlKind::PushButton, ControlId::Scheme, {7440, 8400, 1455, 495}, "", kInterfaceFont, 57},
}};
}  // namespace tables
using tables::kGuideControls;

constexpr const ControlGeometry& control(ControlId id)
{
    const auto byId = [id](const ControlGeometry& g) { return g.id == id; };
    if (const ControlGeometry* c = findRow(kControls, byId))
        return *c;
    if (const ControlGeometry* c = findRow(kQuizControls, byId))
        return *c;
    if (const ControlGeometry* c = findRow(kGuideControls, byId))
        return *c;
    detail::outOfRange("no such control");
}


// Every control of the window: the demonstration's, the knowledge check's, the guide's.
inline constexpr std::size_t kAllControlCount = kControls.size() + kQuizControls.size() + kGuideControls.size();
inline constexpr std::array<ControlGeometry, kAllControlCount> kAllControls = [] {
    std::array<ControlGeometry, kAllControlCount> all{};
    std::size_t n = 0;
    for (const ControlGeometry& c : kControls)
        all[n++] = c;
    for (const ControlGeometry& c : kQuizControls)
        all[n++] = c;
    for (const ControlGeometry& c : kGuideControls)
        all[n++] = c;
    return all;
}();
constexpr const auto& allControls() { return kAllControls; }

// The option buttons of each group, by array index: Route1(i), Route2(i), Route3(i).
inline constexpr std::array<ControlId, 3> kRoute1Buttons = {ControlId::Route1_0, ControlId::Route1_1, ControlId::Route1_2};
inline constexpr std::array<ControlId, 3> kRoute2Buttons = {ControlId::Route2_0, ControlId::Route2_1, ControlId::Route2_2};
inline constexpr std::array<ControlId, 4> kRoute3Buttons = {ControlId::Route3_0, ControlId::Route3_1, ControlId::Route3_2,
                                                            ControlId::Route3_3};
inline constexpr std::array<ControlId, 4> kOptionBoxes = {ControlId::Option0, ControlId::Option1, ControlId::Option2,
                                                          ControlId::Option3};

// The options of the round's length, by index into kQuizLengths.
inline constexpr std::array<ControlId, 3> kQuizLengthButtons = {ControlId::QuizLength0, ControlId::QuizLength1,
                                                                ControlId::QuizLength2};

// The boxes of the kinds of task, by QuizKind.
inline constexpr std::array<ControlId, 3> kQuizKindBoxes = {ControlId::QuizKind0, ControlId::QuizKind1,
                                                            ControlId::QuizKind2};

// The signals' stand-ins in the knowledge check, by SignalIndex.
inline constexpr std::array<ControlId, 6> kQuizSignals = {ControlId::QuizSignal0, ControlId::QuizSignal1,
                                                          ControlId::QuizSignal2, ControlId::QuizSignal3,
                                                          ControlId::QuizSignal4, ControlId::QuizSignal5};

// The keyboard's Tab order: each option group is one stop.
inline constexpr std::array<ControlId, 8> kFocusOrder = {ControlId::Routes,  ControlId::RouteB,  ControlId::RouteC,
                                                         ControlId::Option1, ControlId::Option2, ControlId::Option3,
                                                         ControlId::Option0, ControlId::Command1};
// The knowledge check's stops follow, each a stop of its own; they take the focus only while
// they are shown and enabled.
// The check's panel is a stop of its own, so that a keyboard can scroll its whole text.
// The length's options are one stop, as an option group of the route dialogue is.
inline constexpr std::array<ControlId, 22> kQuizFocusOrder = {
    ControlId::QuizToggle,  ControlId::QuizSignal0, ControlId::QuizSignal1,  ControlId::QuizSignal2,
    ControlId::QuizSignal3, ControlId::QuizSignal4, ControlId::QuizSignal5,  ControlId::QuizMeanings,
    ControlId::QuizCheck,   ControlId::QuizNext,    ControlId::QuizMistakes, ControlId::QuizInfo,
    ControlId::QuizVariant, ControlId::QuizLengthLabel, ControlId::QuizExam, ControlId::QuizOrder,
    ControlId::QuizStudent, ControlId::QuizGroup,
    ControlId::QuizKind0,   ControlId::QuizKind1,   ControlId::QuizKind2,    ControlId::QuizResult};
// Every stop, in the order Tab visits them; the guide's button last.
inline constexpr std::array<ControlId, kFocusOrder.size() + kQuizFocusOrder.size() + 1> kAllFocusStops = [] {
    std::array<ControlId, kFocusOrder.size() + kQuizFocusOrder.size() + 1> all{};
    std::size_t n = 0;
    for (ControlId id : kFocusOrder)
        all[n++] = id;
    for (ControlId id : kQuizFocusOrder)
        all[n++] = id;
    all[n++] = ControlId::Guide;
    return all;
}();

}  // namespace lumenar
