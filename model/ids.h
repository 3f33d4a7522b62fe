#pragma once
// Names of the station's elements, spelt the way the railway picture names them:
// Line1(3), Pass(0), Light4(0), SignalIndex::NI, TimerId::Timer7.
// This is the one place that turns such a name into a position in the state's arrays.
#include <array>
#include <cstdint>
#include <string_view>

#include "model/out_of_range.h"

namespace lumenar {

// The index shared by a signal's designation, click area, lamp array and aspect code.
enum class SignalIndex : std::uint8_t { Pre1 = 0, N = 1, ND = 2, NII = 3, NI = 4, NIII = 5 };
inline constexpr int kSignalCount = 6;
inline constexpr std::array<SignalIndex, kSignalCount> kSignals = {
    SignalIndex::Pre1, SignalIndex::N, SignalIndex::ND, SignalIndex::NII, SignalIndex::NI, SignalIndex::NIII};
constexpr int slot(SignalIndex s) { return static_cast<int>(s); }

namespace detail {
constexpr int checked(int i, int count)
{
    if (i < 0 || i >= count)
        detail::outOfRange("element index out of range");  // a compile error where the index is a constant
    return i;
}
}  // namespace detail

// Track and crossover segments: the arrays Line1, Line2, Line3 and Pass.
enum class SegmentArray : std::uint8_t { Line1, Line2, Line3, Pass };
struct ArrayExtent {
    std::string_view name;
    int first;
    int count;
};
inline constexpr std::array<ArrayExtent, 4> kSegmentArrays = {{
    {"Line1", 0, 10},
    {"Line2", 10, 7},
    {"Line3", 17, 5},
    {"Pass", 22, 6},
}};
inline constexpr int kSegmentCount = 28;

struct SegmentId {
    std::uint8_t slot = 0;
    friend constexpr bool operator==(SegmentId, SegmentId) = default;
};
constexpr SegmentId segmentOf(SegmentArray array, int i)
{
    const ArrayExtent& e = kSegmentArrays[static_cast<int>(array)];
    return SegmentId{static_cast<std::uint8_t>(e.first + detail::checked(i, e.count))};
}
constexpr SegmentId Line1(int i) { return segmentOf(SegmentArray::Line1, i); }
constexpr SegmentId Line2(int i) { return segmentOf(SegmentArray::Line2, i); }
constexpr SegmentId Line3(int i) { return segmentOf(SegmentArray::Line3, i); }
constexpr SegmentId Pass(int i) { return segmentOf(SegmentArray::Pass, i); }

// Lamps: the arrays Light0 to Light5, one per signal, index 0 the top of the head.
inline constexpr std::array<ArrayExtent, kSignalCount> kLampArrays = {{
    {"Light0", 0, 3},
    {"Light1", 3, 5},
    {"Light2", 8, 3},
    {"Light3", 11, 4},
    {"Light4", 15, 5},
    {"Light5", 20, 5},
}};
inline constexpr int kLampCount = 25;

struct LampId {
    std::uint8_t slot = 0;
    friend constexpr bool operator==(LampId, LampId) = default;
};
constexpr LampId lampOf(SignalIndex signal, int i)
{
    const ArrayExtent& e = kLampArrays[slot(signal)];
    return LampId{static_cast<std::uint8_t>(e.first + detail::checked(i, e.count))};
}
constexpr LampId Light0(int i) { return lampOf(SignalIndex::Pre1, i); }
constexpr LampId Light1(int i) { return lampOf(SignalIndex::N, i); }
constexpr LampId Light2(int i) { return lampOf(SignalIndex::ND, i); }
constexpr LampId Light3(int i) { return lampOf(SignalIndex::NII, i); }
constexpr LampId Light4(int i) { return lampOf(SignalIndex::NI, i); }
constexpr LampId Light5(int i) { return lampOf(SignalIndex::NIII, i); }
constexpr int lampCountOf(SignalIndex signal) { return kLampArrays[slot(signal)].count; }
constexpr SignalIndex signalOfLamp(LampId lamp)
{
    for (SignalIndex s : kSignals) {
        const ArrayExtent& e = kLampArrays[slot(s)];
        if (lamp.slot >= e.first && lamp.slot < e.first + e.count)
            return s;
    }
    detail::outOfRange("lamp outside every signal");
}

// The seven flashing timers.
enum class TimerId : std::uint8_t { Timer1 = 1, Timer2, Timer3, Timer4, Timer5, Timer6, Timer7 };
inline constexpr int kTimerCount = 7;
inline constexpr std::array<TimerId, kTimerCount> kTimers = {TimerId::Timer1, TimerId::Timer2, TimerId::Timer3,
                                                             TimerId::Timer4, TimerId::Timer5, TimerId::Timer6,
                                                             TimerId::Timer7};
constexpr int slot(TimerId t) { return static_cast<int>(t) - 1; }

// Frog marks Junction(0) to Junction(12).
inline constexpr int kJunctionCount = 13;

}  // namespace lumenar
