#pragma once
// The HTML the view writes for both faces (the guide, the result sheet): its one rule of escaping.
#include <string>
#include <string_view>

namespace lumenar {

// Text as HTML character data: &, < and > escaped.
std::string escapeHtml(std::string_view text);

}  // namespace lumenar
