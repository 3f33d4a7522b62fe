#pragma once
// The guide ("Справка") as HTML: the body both faces show in their panel, and the whole document
// the package installs beside the program's other documentation.
#include <functional>
#include <string>
#include <string_view>

#include "model/geometry.h"
#include "model/scheme_state.h"

namespace lumenar {

// The guide's fonts where a face draws it in the program's own: the text and its headings.
inline constexpr FontSpec kGuideFont = {FontFace::MsSansSerif, 12.0, false};
inline constexpr FontSpec kGuideHeadingFont = {FontFace::MsSansSerif, 12.0, true};

// Whether the guide's panel shows now.
inline bool guideShown(const SchemeState& s) { return s.guideOpen; }

// The panel's title ("Справка") and its button's caption ("Закрыть").
std::string_view guidePanelTitle();
std::string_view guideDocumentTitle();  // "Луменар - Тренажер. Справка": the panel's window, the document
std::string_view guideCloseCaption();

// Calls `shown` with each text of the guide's panel and the font a face draws it in.
void forEveryGuideText(const std::function<void(const FontSpec& font, std::string_view text)>& shown);

// The guide's text as HTML elements (h2, p, ul of li), its characters escaped.
const std::string& guideHtml();

// The guide as a whole HTML document in Russian, with its title and a plain style.
std::string guideDocument();

}  // namespace lumenar
