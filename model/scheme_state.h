#pragma once
// The whole state of the trainer: everything the window shows and every handler reads or writes.
#include <array>
#include <compare>
#include <cstdint>
#include <string_view>

#include "model/aspects.h"
#include "model/colours.h"
#include "model/ids.h"
#include "model/quiz_state.h"
#include "model/route_steps.h"

namespace lumenar {

struct TimerSwitch {
    bool on = false;
    // Counts every switching on from off, so the window can restart a timer's period
    // even when one handler switched it off and on again.
    std::uint32_t startCount = 0;
    friend constexpr auto operator<=>(const TimerSwitch&, const TimerSwitch&) = default;
};

struct OptionButton {
    bool selected = false;
    bool enabled = true;
    friend constexpr auto operator<=>(const OptionButton&, const OptionButton&) = default;
};

// The four check boxes of the display options.
enum class DisplayOption : std::uint8_t { Option0 = 0, Option1 = 1, Option2 = 2, Option3 = 3 };

template <class T, std::size_t N>
constexpr std::array<T, N> filledWith(T value)
{
    std::array<T, N> a{};
    a.fill(value);
    return a;
}

// The four check boxes and what they write: kept as one, since nothing of the route dialogue or
// the knowledge check changes them.
struct DisplayAttributes {
    std::array<bool, 4> optionChecked = {true, true, true, true};
    std::array<bool, kLampCount> lampFilled = filledWith<bool, kLampCount>(true);
    std::array<bool, kSignalCount> stateEnabled = filledWith<bool, kSignalCount>(true);
    std::array<bool, kJunctionCount> junctionVisible = filledWith<bool, kJunctionCount>(true);
    std::array<bool, kSignalCount> signalVisible = filledWith<bool, kSignalCount>(true);
    std::array<bool, kSignalCount> signalEnabled = filledWith<bool, kSignalCount>(true);
    bool infoVisible = true;
    bool command1Enabled = true;
    friend constexpr auto operator<=>(const DisplayAttributes&, const DisplayAttributes&) = default;
};

struct SchemeState {
    // Station scheme.
    std::array<SegmentStyle, kSegmentCount> segments = filledWith<SegmentStyle, kSegmentCount>(SegmentStyle::Normal);
    std::array<LampColour, kLampCount> lamps = filledWith<LampColour, kLampCount>(LampColour::Unlit);
    std::array<TimerSwitch, kTimerCount> timers{};
    std::array<AspectCode, kSignalCount> aspects = filledWith<AspectCode, kSignalCount>(AspectCode::Unset);

    // Route variables.
    Start RouteStart = Start::None;
    Track ReceptionTrack = Track::None;
    std::string_view ReceptionText;

    // The route dialogue's option buttons, by array index, and their frames.
    std::array<OptionButton, 3> Route1 = {{{true, true}, {false, true}, {false, true}}};
    std::array<OptionButton, 3> Route2 = {{{false, true}, {false, true}, {false, true}}};
    std::array<OptionButton, 4> Route3 = {{{true, true}, {false, true}, {false, true}, {false, true}}};
    std::string_view route1Caption0 = "Нет";
    bool routeBEnabled = true;
    bool routeCEnabled = true;

    // Texts of the heading and the information panel; all built in, so views are enough.
    std::string_view Heading;
    std::string_view Info = "Информация";
    std::array<std::string_view, kSignalCount> signalTooltips{};
    std::array<std::string_view, kSignalCount> stateTooltips{};

    // Display options: the check boxes and the attributes they write.
    DisplayAttributes display;

    // The knowledge check; switched off, it leaves every field above to the demonstration.
    QuizState quiz;
    // The guide ("Справка") open over the scheme: while it is, nothing but closing it and the
    // timers' ticks reaches a handler.
    bool guideOpen = false;
    // The round's result sheet ("Результат") open over the check, as the guide is.
    bool sheetOpen = false;

    // One accessor per indexed lookup.
    SegmentStyle& segment(SegmentId id) { return segments[id.slot]; }
    SegmentStyle segment(SegmentId id) const { return segments[id.slot]; }
    LampColour& lamp(LampId id) { return lamps[id.slot]; }
    LampColour lamp(LampId id) const { return lamps[id.slot]; }
    TimerSwitch& timer(TimerId id) { return timers[slot(id)]; }
    const TimerSwitch& timer(TimerId id) const { return timers[slot(id)]; }
    AspectCode& aspect(SignalIndex s) { return aspects[slot(s)]; }
    AspectCode aspect(SignalIndex s) const { return aspects[slot(s)]; }
    bool checked(DisplayOption o) const { return display.optionChecked[static_cast<int>(o)]; }

    // Member by member, texts by their contents: two states are equal exactly when the window shows
    // the same and every handler finds the same.
    friend auto operator<=>(const SchemeState&, const SchemeState&) = default;
};

}  // namespace lumenar
