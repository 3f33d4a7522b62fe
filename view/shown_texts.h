#pragma once
// Every text a face can show, each with the font it is shown in: for a face that carries its own
// fonts (the browser page embeds subsets with exactly these glyphs).
#include <functional>
#include <optional>
#include <string_view>

#include "model/geometry.h"

namespace lumenar {

// Calls `shown` once for each text and the font it is shown in, or no font for a tooltip (the face
// draws tooltips in a font of its own). A text may come more than once. Walks every state reachable
// from start-up by clicks (flashing changes no text, so ticks are left out) and every text the
// knowledge check composes from.
void forEveryShownText(const std::function<void(std::optional<FontSpec> font, std::string_view text)>& shown);

}  // namespace lumenar
