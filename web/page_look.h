#pragma once
// How the browser page shows the model's colours and fonts. A page has no desktop colour scheme
// to ask, so the system colours are fixed: those of Qt's Fusion palette, the one the window shows
// on a Debian desktop without a theme, so that page and window look alike. The fonts are the
// Liberation faces the window uses, embedded in the page.
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "model/controls.h"
#include "model/geometry.h"
#include "view/guide.h"
#include "view/standard_palette.h"

namespace lumenar::web {

// The page has no desktop to ask: it shows the standard light look, as the window does on a
// desktop without a theme.
inline constexpr const auto& kPalette = kStandardPalette;
constexpr std::uint32_t rgbOf(SystemColour c, bool disabled) { return standardRgb(c, disabled); }

// The faces embedded in the page, each a subset of one Liberation font file.
enum class PageFace : std::uint8_t { SansRegular, SansBold, MonoBold };
struct PageFaceFile {
    PageFace face;
    std::string_view name;    // as the build's text list and the page name it
    std::string_view family;  // CSS family
    bool bold;
};
inline constexpr std::array<PageFaceFile, 3> kPageFaces = {{
    {PageFace::SansRegular, "sans-regular", "Liberation Sans", false},
    {PageFace::SansBold, "sans-bold", "Liberation Sans", true},
    {PageFace::MonoBold, "mono-bold", "Liberation Mono", true},
}};

// The drawing's fonts have no Debian files; Liberation Sans and Mono have their widths.
constexpr PageFace pageFaceOf(const FontSpec& f)
{
    if (f.face == FontFace::CourierNew)
        return PageFace::MonoBold;  // the drawing uses Courier New only bold, for Info
    return f.bold ? PageFace::SansBold : PageFace::SansRegular;
}

// Point sizes as on a 96 dpi screen, in whole pixels, as the window's fonts are.
constexpr int pixelSizeOf(const FontSpec& f)
{
    return static_cast<int>(f.points * 96.0 / 72.0 + 0.5);
}

// Tooltips are drawn by the page in the interface font; a signal's list of aspects in the
// knowledge check in the check boxes' font, as the window shows them.
inline constexpr FontSpec kTooltipFont = kInterfaceFont;
inline constexpr FontSpec kAspectListFont = kCheckBoxFont;
// The question before a round in progress starts anew, its text and its answers: in the push
// buttons' font, as the window's message box shows them.
inline constexpr FontSpec kQuestionFont = kInterfaceFont;

// The fonts of the picture of the scheme: the designations, the frog marks, the track numbers.
inline constexpr std::array<FontSpec, 3> kPictureFonts = {kDesignationFont, kJunctionFont, kTrackNumberFont};

namespace detail {
// Every font the page shows, each once, in the order first met: each control's, the picture's,
// the tooltip's, the aspect list's and the question's; how many there are, and room for as many
// as are named.
struct PageFontList {
    std::array<FontSpec, kAllControls.size() + kPictureFonts.size() + 3> fonts{};
    std::size_t count = 0;
    constexpr void add(const FontSpec& f)
    {
        for (std::size_t i = 0; i < count; ++i)
            if (fonts[i] == f)
                return;
        fonts[count++] = f;
    }
};
constexpr PageFontList pageFontList()
{
    PageFontList list;
    for (const ControlGeometry& c : kAllControls)
        list.add(c.font);
    for (const FontSpec& f : kPictureFonts)
        list.add(f);
    list.add(kTooltipFont);
    list.add(kAspectListFont);
    list.add(kQuestionFont);
    list.add(kGuideFont);
    list.add(kGuideHeadingFont);
    return list;
}
}  // namespace detail

// Every font the page uses, each once, so each can be named by its position.
inline constexpr std::array<FontSpec, detail::pageFontList().count> kPageFonts = [] {
    std::array<FontSpec, detail::pageFontList().count> all{};
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = detail::pageFontList().fonts[i];
    return all;
}();

constexpr int fontIndexOf(const FontSpec& f)
{
    for (std::size_t i = 0; i < kPageFonts.size(); ++i)
        if (kPageFonts[i] == f)
            return static_cast<int>(i);
    lumenar::detail::outOfRange("a font the page does not know");
}

// Every font a control or the picture names is among the page's.
static_assert([] {
    for (const ControlGeometry& c : kAllControls)
        if (fontIndexOf(c.font) < 0)
            return false;
    for (const FontSpec& f : kPictureFonts)
        if (fontIndexOf(f) < 0)
            return false;
    return fontIndexOf(kQuizStatusFont) >= 0 && fontIndexOf(kTooltipFont) >= 0 && fontIndexOf(kAspectListFont) >= 0 &&
           fontIndexOf(kQuestionFont) >= 0 && fontIndexOf(kGuideFont) >= 0 && fontIndexOf(kGuideHeadingFont) >= 0;
}());

}  // namespace lumenar::web
