// A module run once by the build: it lists every text the page can show, each with the face it
// is shown in, so that the embedded fonts carry exactly the glyphs these texts need.
#include <set>
#include <string>
#include <string_view>

#include "view/shown_texts.h"
#include "web/page_look.h"

namespace lumenar::web {
namespace {

std::string listing;
std::set<std::string> listed;

void add(std::optional<FontSpec> font, std::string_view text)
{
    if (text.empty())
        return;
    const PageFace face = pageFaceOf(font.value_or(kTooltipFont));
    std::string line = std::string(kPageFaces[static_cast<int>(face)].name) + "\t" + std::string(text) + "\n";
    if (listed.insert(line).second)
        listing += line;
}

}  // namespace
}  // namespace lumenar::web

using namespace lumenar;
using namespace lumenar::web;

// Writes the list, one "face<TAB>text" line per text, and returns its address; its length by
// texts_size.
extern "C" __attribute__((export_name("texts"))) const char* texts()
{
    forEveryShownText(add);
    return listing.c_str();
}
extern "C" __attribute__((export_name("texts_size"))) int textsSize() { return static_cast<int>(listing.size()); }
