#pragma once
// Which colour a text is shown in on a ground of the desktop's: its own system colour where that
// stands out at the ratio accessibility guidelines ask of text of its size, otherwise the ground's
// own text colour. The credits' dark shadow colour reads on a light face and vanishes on a dark one.
#include <cstdint>

#include "model/geometry.h"

namespace lumenar {

// 4.5 : 1 for text, 3 : 1 for large text (14 points bold, or 18 points): the heading.
double leastTextContrast(const FontSpec& font);

// Colours as 0xRRGGBB.
std::uint32_t readableTextColour(std::uint32_t textRgb, std::uint32_t groundRgb, std::uint32_t groundTextRgb, const FontSpec& font);

}  // namespace lumenar
