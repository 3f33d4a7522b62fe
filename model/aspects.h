#pragma once
// Signal heads: the own colour of every lamp, the aspects each signal can show,
// and the timer that flashes each flashing lamp.
#include <optional>
#include <string_view>

#include "model/colours.h"
#include "model/find_row.h"
#include "model/ids.h"
#include "model/small_list.h"

namespace lumenar {

// One letter per lit lamp from the top of the head, "F" before the flashing one, "S" the light strip.
// Unset is what a signal holds before start-up has shown its first aspect.
enum class AspectCode : std::uint8_t { Unset, R, Y, G, YY, FY, FG, YYS, FYY, FYYS, FYW, FGYS };

inline constexpr std::array<std::string_view, 12> kAspectCodeNames = {
    "", "R", "Y", "G", "YY", "FY", "FG", "YYS", "FYY", "FYYS", "FYW", "FGYS"};
constexpr std::string_view nameOf(AspectCode code) { return kAspectCodeNames[static_cast<int>(code)]; }
constexpr bool flashes(AspectCode code) { return nameOf(code).starts_with('F'); }

// The colour each lamp shows when lit, by lamp index from the top of the head.
// Light0(2) is never lit: it has no own colour and stays Unlit.
struct HeadColours {
    SignalIndex signal;
    std::array<LampColour, 5> own;
};
namespace tables {
using enum LampColour;
// clang-format off
inline constexpr std::array<HeadColours, kSignalCount> kHeadColours = {{
    //  signal              lamp 0  lamp 1  lamp 2  lamp 3  lamp 4
    {SignalIndex::Pre1,  {{Yellow, Green,  Unlit,  Unlit,  Unlit}}},   // 1
    {SignalIndex::N,     {{Yellow, Green,  Red,    Yellow, Green}}},   // Н, lamp 4 the green light strip
    {SignalIndex::ND,    {{Yellow, Red,    Yellow, Unlit,  Unlit}}},   // НД
    {SignalIndex::NII,   {{Yellow, Red,    Yellow, White,  Unlit}}},   // НII
    {SignalIndex::NI,    {{Yellow, Green,  Red,    Yellow, White}}},   // НI
    {SignalIndex::NIII,  {{Yellow, Green,  Red,    Yellow, White}}},   // НIII
}};
// clang-format on
}  // namespace tables
using tables::kHeadColours;

constexpr LampColour ownColour(LampId lamp)
{
    const SignalIndex s = signalOfLamp(lamp);
    return kHeadColours[slot(s)].own[lamp.slot - kLampArrays[slot(s)].first];
}

// Each timer flashes one lamp; Timer6 belongs to НIII and Timer7 to НI.
struct FlashingTimer {
    TimerId timer;
    LampId lamp;
    LampColour lit;
};
// clang-format off
inline constexpr std::array<FlashingTimer, kTimerCount> kFlashingTimers = {{
    {TimerId::Timer1, Light0(0), LampColour::Yellow},
    {TimerId::Timer2, Light0(1), LampColour::Green},
    {TimerId::Timer3, Light1(1), LampColour::Green},
    {TimerId::Timer4, Light1(0), LampColour::Yellow},
    {TimerId::Timer5, Light3(0), LampColour::Yellow},
    {TimerId::Timer6, Light5(0), LampColour::Yellow},
    {TimerId::Timer7, Light4(0), LampColour::Yellow},
}};
// clang-format on
static_assert([] {
    for (int i = 0; i < kTimerCount; ++i)
        if (slot(kFlashingTimers[i].timer) != i)
            return false;
    return true;
}(), "kFlashingTimers is indexed by timer");

constexpr const FlashingTimer& flashingTimer(TimerId t) { return kFlashingTimers[slot(t)]; }

// The timers a darken operation switches off, in its order.
struct DarkenRule {
    SignalIndex signal;
    SmallList<TimerId, 2> timers;
};
// clang-format off
inline constexpr std::array<DarkenRule, kSignalCount> kDarkenRules = {{
    {SignalIndex::Pre1, {TimerId::Timer1, TimerId::Timer2}},   // DarkenLight0
    {SignalIndex::N,    {TimerId::Timer3, TimerId::Timer4}},   // DarkenLight1
    {SignalIndex::ND,   {}},                                   // DarkenLight2
    {SignalIndex::NII,  {TimerId::Timer5}},                    // DarkenLight3
    {SignalIndex::NI,   {TimerId::Timer7}},                    // DarkenLight4
    {SignalIndex::NIII, {TimerId::Timer6}},                    // DarkenLight5
}};
// clang-format on

// Which lamps form each aspect, top to bottom, and which timer flashes the top one.
struct AspectRule {
    SignalIndex signal;
    AspectCode code;
    SmallList<LampId, 3> lamps;
    std::optional<TimerId> timer;
};
namespace tables {
using enum AspectCode;
// clang-format off
inline constexpr std::array<AspectRule, 26> kAspectRules = {{
    // signal              code   lamps lit                            flashing timer
    {SignalIndex::Pre1,    Y,     {Light0(0)},                         {}},
    {SignalIndex::Pre1,    G,     {Light0(1)},                         {}},
    {SignalIndex::Pre1,    FY,    {Light0(0)},                         TimerId::Timer1},
    {SignalIndex::Pre1,    FG,    {Light0(1)},                         TimerId::Timer2},
    {SignalIndex::N,       R,     {Light1(2)},                         {}},
    {SignalIndex::N,       Y,     {Light1(0)},                         {}},
    {SignalIndex::N,       G,     {Light1(1)},                         {}},
    {SignalIndex::N,       FY,    {Light1(0)},                         TimerId::Timer4},
    {SignalIndex::N,       YY,    {Light1(0), Light1(3)},              {}},
    {SignalIndex::N,       FYY,   {Light1(0), Light1(3)},              TimerId::Timer4},
    {SignalIndex::N,       YYS,   {Light1(0), Light1(3), Light1(4)},   {}},
    {SignalIndex::N,       FYYS,  {Light1(0), Light1(3), Light1(4)},   TimerId::Timer4},
    {SignalIndex::N,       FGYS,  {Light1(1), Light1(3), Light1(4)},   TimerId::Timer3},
    {SignalIndex::ND,      R,     {Light2(1)},                         {}},
    {SignalIndex::ND,      YY,    {Light2(0), Light2(2)},              {}},
    {SignalIndex::NII,     R,     {Light3(1)},                         {}},
    {SignalIndex::NII,     FYY,   {Light3(0), Light3(2)},              TimerId::Timer5},
    {SignalIndex::NII,     FYW,   {Light3(0), Light3(3)},              TimerId::Timer5},
    {SignalIndex::NI,      R,     {Light4(2)},                         {}},
    {SignalIndex::NI,      G,     {Light4(1)},                         {}},
    {SignalIndex::NI,      FYY,   {Light4(0), Light4(3)},              TimerId::Timer7},
    {SignalIndex::NI,      FYW,   {Light4(0), Light4(4)},              TimerId::Timer7},
    {SignalIndex::NIII,    R,     {Light5(2)},                         {}},
    {SignalIndex::NIII,    G,     {Light5(1)},                         {}},
    {SignalIndex::NIII,    FYY,   {Light5(0), Light5(3)},              TimerId::Timer6},
    {SignalIndex::NIII,    FYW,   {Light5(0), Light5(4)},              TimerId::Timer6},
}};
// clang-format on
}  // namespace tables
using tables::kAspectRules;

// The aspect rule of (signal, code), or nullptr where that signal never shows the code.
constexpr const AspectRule* findAspect(SignalIndex signal, AspectCode code)
{
    return findRow(kAspectRules, [&](const AspectRule& r) { return r.signal == signal && r.code == code; });
}

// Every rule lights its lamps in their own colours, flashes its top lamp exactly when the code says "F",
// and uses a timer that belongs to that lamp.
static_assert([] {
    for (const AspectRule& rule : kAspectRules) {
        for (LampId lamp : rule.lamps)
            if (signalOfLamp(lamp) != rule.signal || ownColour(lamp) == LampColour::Unlit)
                return false;
        if (flashes(rule.code) != rule.timer.has_value())
            return false;
        if (rule.timer && flashingTimer(*rule.timer).lamp != rule.lamps.front())
            return false;
    }
    return true;
}(), "kAspectRules agrees with the heads and the timers");

}  // namespace lumenar
