/*
 * Copies the text byte by byte in a single pass, so an ampersand it has written is not escaped
 * again.
 */
#include "view/html.h"

namespace lumenar {

std::string escapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace lumenar
