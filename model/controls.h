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

enum class ControlKind : std::uint8_t { Label, Frame, OptionButton, CheckBox, PushButton };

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
};

inline constexpr int kControlIdCount = 23;
// The names the railway drawing gives the controls, indexed by ControlId.
inline constexpr std::array<std::string_view, kControlIdCount> kControlNames = {
    "Scheme",    "Heading",   "Routes",    "Route1(0)", "Route1(1)", "Route1(2)", "RouteB",    "Route2(0)",
    "Route2(1)", "Route2(2)", "RouteC",    "Route3(0)", "Route3(1)", "Route3(2)", "Route3(3)", "Options",
    "Option0",   "Option1",   "Option2",   "Option3",   "Info",      "Command1",  "Copy",
};
static_assert(static_cast<int>(ControlId::Copy) + 1 == kControlIdCount);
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
    {Copy,     Label,        Scheme,  {120, 8520, 8775, 255},   kCreditsLine,                  kInterfaceFont,  41, SystemColour::DarkShadow},
}};
// clang-format on
}  // namespace tables
using tables::kControls;

constexpr const ControlGeometry& control(ControlId id)
{
    if (const ControlGeometry* c = findRow(kControls, [id](const ControlGeometry& g) { return g.id == id; }))
        return *c;
    detail::outOfRange("no such control");
}

// The option buttons of each group, by array index: Route1(i), Route2(i), Route3(i).
inline constexpr std::array<ControlId, 3> kRoute1Buttons = {ControlId::Route1_0, ControlId::Route1_1, ControlId::Route1_2};
inline constexpr std::array<ControlId, 3> kRoute2Buttons = {ControlId::Route2_0, ControlId::Route2_1, ControlId::Route2_2};
inline constexpr std::array<ControlId, 4> kRoute3Buttons = {ControlId::Route3_0, ControlId::Route3_1, ControlId::Route3_2,
                                                            ControlId::Route3_3};
inline constexpr std::array<ControlId, 4> kOptionBoxes = {ControlId::Option0, ControlId::Option1, ControlId::Option2,
                                                          ControlId::Option3};

// The keyboard's Tab order: each option group is one stop.
inline constexpr std::array<ControlId, 8> kFocusOrder = {ControlId::Routes,  ControlId::RouteB,  ControlId::RouteC,
                                                         ControlId::Option1, ControlId::Option2, ControlId::Option3,
                                                         ControlId::Option0, ControlId::Command1};

}  // namespace lumenar
