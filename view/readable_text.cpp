/*
 * Measures a text's contrast with its ground against its font's limit and replaces the colour only
 * below it; the replacement is returned unmeasured.
 */
#include "view/readable_text.h"

#include "view/standard_palette.h"

namespace lumenar {

double leastTextContrast(const FontSpec& font) { return (font.bold && font.points >= 14) || font.points >= 18 ? 3.0 : 4.5; }

std::uint32_t readableTextColour(std::uint32_t textRgb, std::uint32_t groundRgb, std::uint32_t groundTextRgb, const FontSpec& font)
{
    return contrastRatio(textRgb, groundRgb) >= leastTextContrast(font) ? textRgb : groundTextRgb;
}

}  // namespace lumenar
