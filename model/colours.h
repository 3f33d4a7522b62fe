#pragma once
// Colours of lamps and track segments, as 24-bit values written 0xBBGGRR (blue in the high byte).
#include <cstdint>

namespace lumenar {

enum class LampColour : std::uint32_t {
    Unlit = 0x404040,
    Red = 0x0000FF,
    Yellow = 0x00FFFF,
    Green = 0x00FF00,
    White = 0xFFFFFF,
};

constexpr std::uint32_t bgr(LampColour c) { return static_cast<std::uint32_t>(c); }
constexpr int redOf(std::uint32_t bbggrr) { return static_cast<int>(bbggrr & 0xFF); }
constexpr int greenOf(std::uint32_t bbggrr) { return static_cast<int>((bbggrr >> 8) & 0xFF); }
constexpr int blueOf(std::uint32_t bbggrr) { return static_cast<int>((bbggrr >> 16) & 0xFF); }

// How a track or crossover segment is drawn: part of the set route or not.
enum class SegmentStyle : std::uint8_t { Normal, Route };

struct SegmentLook {
    std::uint32_t bbggrr;
    int widthPx;
};
constexpr SegmentLook lookOf(SegmentStyle style)
{
    return style == SegmentStyle::Route ? SegmentLook{0x00FF00, 5} : SegmentLook{0x000000, 3};
}

}  // namespace lumenar
