#pragma once
// Which colour a text is shown in on a ground of the desktop's: its own system colour where that
// stands out at the ratio accessibility guidelines ask of text, otherwise the ground's own text
// colour. The credits' dark shadow colour reads on a light face and vanishes on a dark one.
#include <cstdint>

namespace lumenar {

inline constexpr double kLeastTextContrast = 4.5;

// Colours as 0xRRGGBB.
std::uint32_t readableTextColour(std::uint32_t textRgb, std::uint32_t groundRgb, std::uint32_t groundTextRgb);

}  // namespace lumenar
