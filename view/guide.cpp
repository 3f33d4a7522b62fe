/*
 * Turns the rows of kGuide into what the faces need: plain texts with their fonts for drawing, or
 * HTML. guideDocument wraps the fragment made by guideHtml in a complete page, so the panel and
 * the document share the same body.
 */
#include "view/guide.h"

#include "texts/guide_text.h"
#include "view/html.h"

namespace lumenar {

std::string_view guidePanelTitle() { return kGuideCaption; }
std::string_view guideCloseCaption() { return kGuideClose; }
std::string_view guideDocumentTitle() { return kGuideTitle; }

void forEveryGuideText(const std::function<void(const FontSpec& font, std::string_view text)>& shown)
{
    // The texts are passed as they stand, not escaped, since they are meant for drawing and not
    // for HTML.
    shown(kGuideHeadingFont, kGuideCaption);
    shown(kGuideFont, kGuideClose);
    for (const GuideRow& row : kGuide)
        shown(row.block == GuideBlock::Heading ? kGuideHeadingFont : kGuideFont, row.text);
}

const std::string& guideHtml()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const std::string html = [] {
        std::string out;
        bool inList = false;
        for (const GuideRow& row : kGuide) {
            // Rows carry no mark for where a list starts or ends, so it is inferred: Item, Item,
            // Heading opens one list at the first item and closes it before the heading.
            if (inList && row.block != GuideBlock::Item) {
                out += "</ul>\n";
                inList = false;
            }
            const std::string text = escapeHtml(row.text);
            switch (row.block) {
            case GuideBlock::Heading: out += "<h2>" + text + "</h2>\n"; break;
            case GuideBlock::Paragraph: out += "<p>" + text + "</p>\n"; break;
            case GuideBlock::Item:
                if (!inList)
                    out += "<ul>\n";
                inList = true;
                out += "<li>" + text + "</li>\n";
                break;
            }
        }
        // A guide that ends with an item has no later row to close its list.
        if (inList)
            out += "</ul>\n";
        return out;
    }();
    return html;
}

std::string guideDocument()
{
    // The title is escaped here, but the body goes in as it is: guideHtml has escaped its texts
    // already, and a second pass would show the tags as text.
    return "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           escapeHtml(kGuideTitle) +
           "</title>\n<style>\n"
           "body { max-width: 44em; margin: 2em auto; padding: 0 1em; font: 17px/1.5 \"Liberation Sans\", Arial, sans-serif; color: #111; background: #fff; }\n"
           "h1 { font-size: 1.6em; } h2 { font-size: 1.2em; margin-top: 1.6em; } li { margin: 0.3em 0; }\n"
           "</style>\n</head>\n<body>\n<h1>" +
           escapeHtml(kGuideTitle) + "</h1>\n" + guideHtml() + "</body>\n</html>\n";
}

}  // namespace lumenar
