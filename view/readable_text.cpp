#include "view/readable_text.h"

#include "view/standard_palette.h"

namespace lumenar {

std::uint32_t readableTextColour(std::uint32_t textRgb, std::uint32_t groundRgb, std::uint32_t groundTextRgb)
{
    return contrastRatio(textRgb, groundRgb) >= kLeastTextContrast ? textRgb : groundTextRgb;
}

}  // namespace lumenar
