#pragma once
// The standard light look of the scheme: the system colours of Qt's Fusion palette on a Debian
// desktop without a theme. The browser page, which has no desktop to ask, always shows these; the
// window shows the desktop's own, but gives the railway picture this ground where the desktop's is
// so dark that the picture's fixed colours would all but vanish on it.
#include <array>
#include <cstdint>

#include "model/controls.h"
#include "view/picture.h"

namespace lumenar {

struct SystemRgb {
    SystemColour colour;
    std::uint32_t active;    // 0xRRGGBB
    std::uint32_t disabled;  // the greyed form of disabled elements
};
// clang-format off
inline constexpr std::array<SystemRgb, 6> kStandardPalette = {{
    //  system colour                   active    disabled
    {SystemColour::WindowBackground,   0xFFFFFF, 0xEFEFEF},   // 5: Base
    {SystemColour::WindowText,         0x000000, 0xBEBEBE},   // 8: WindowText
    {SystemColour::Highlight,          0x308CC6, 0x919191},   // 13: Highlight
    {SystemColour::ButtonFace,         0xEFEFEF, 0xEFEFEF},   // 15: Button
    {SystemColour::ButtonText,         0x000000, 0xBEBEBE},   // 18: ButtonText
    {SystemColour::DarkShadow,         0x767676, 0xB1B1B1},   // 21: Shadow
}};
// clang-format on

constexpr std::uint32_t standardRgb(SystemColour c, bool disabled)
{
    for (const SystemRgb& row : kStandardPalette)
        if (row.colour == c)
            return disabled ? row.disabled : row.active;
    return 0;
}

// 0xBBGGRR as the model writes colours, to 0xRRGGBB as faces and contrasts take them.
constexpr std::uint32_t rgbOfBgr(std::uint32_t bbggrr)
{
    return ((bbggrr & 0xFF) << 16) | (bbggrr & 0xFF00) | ((bbggrr >> 16) & 0xFF);
}

// The contrast ratio of two colours (0xRRGGBB) as accessibility guidelines measure it, 1 to 21.
double contrastRatio(std::uint32_t a, std::uint32_t b);

// The least contrast any fixed colour the picture draws on its ground (the tracks at rest, the
// masts, the lamps' outlines, the unlit lamps) has against a background.
double schemeContrastOn(std::uint32_t backgroundRgb);
// Below this the picture takes the standard ground.
inline constexpr double kLeastSchemeContrast = 3.0;
// Whether the railway picture needs the standard light ground on a desktop of this button face.
inline bool schemeNeedsStandardGround(std::uint32_t buttonFaceRgb)
{
    return schemeContrastOn(buttonFaceRgb) < kLeastSchemeContrast;
}

// Where the picture lies (layout units): the ground a face paints under it.
BoxF schemeArea();

}  // namespace lumenar
