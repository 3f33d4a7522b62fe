// A module run once by the build: it lists every text the page can show, each with the face it
// is shown in, so that the embedded fonts carry exactly the glyphs these texts need. It walks every
// state reachable from start-up by clicks (flashing changes no text, so ticks are left out).
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "actions/user_actions.h"
#include "quiz/aspect_names.h"
#include "quiz/quiz_order.h"
#include "texts/quiz_texts.h"
#include "view/quiz_panel.h"
#include "routes/dialogue.h"
#include "view/picture.h"
#include "web/page_look.h"

namespace lumenar::web {
namespace {

std::string listing;
std::set<std::string> listed;

void add(const FontSpec& font, std::string_view text)
{
    if (text.empty())
        return;
    std::string line = std::string(kPageFaces[static_cast<int>(pageFaceOf(font))].name) + "\t" + std::string(text) + "\n";
    if (listed.insert(line).second)
        listing += line;
}

template <class T>
void bytesOf(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Everything but the lamps and timers: what decides the texts and the clicks that reach them.
std::string keyOf(const SchemeState& s)
{
    std::string key;
    bytesOf(key, s.segments);
    bytesOf(key, s.aspects);
    bytesOf(key, s.RouteStart);
    bytesOf(key, s.ReceptionTrack);
    bytesOf(key, s.Route1);
    bytesOf(key, s.Route2);
    bytesOf(key, s.Route3);
    bytesOf(key, s.routeBEnabled);
    bytesOf(key, s.routeCEnabled);
    bytesOf(key, s.display.optionChecked);
    bytesOf(key, s.display.stateEnabled);
    bytesOf(key, s.display.signalVisible);
    bytesOf(key, s.display.signalEnabled);
    bytesOf(key, s.display.infoVisible);
    bytesOf(key, s.display.command1Enabled);
    for (std::string_view text : {s.route1Caption0, s.Heading, s.Info, s.ReceptionText}) {
        key += text;
        key += '\0';
    }
    return key;
}

void addShown(const SchemeState& s)
{
    add(control(ControlId::Route1_0).font, s.route1Caption0);
    add(control(ControlId::Heading).font, s.Heading);
    add(control(ControlId::Info).font, s.Info);
    for (int i = 0; i < kSignalCount; ++i) {
        add(kTooltipFont, s.signalTooltips[i]);
        add(kTooltipFont, s.stateTooltips[i]);
    }
    for (const Primitive& p : schemePicture(s))
        if (p.shape == Shape::Text)
            add(p.font, p.text);
}

using Click = bool (*)(SchemeState&, int);
constexpr Click kClicks[] = {
    clickRoute1,
    clickRoute2,
    clickRoute3,
    [](SchemeState& s, int i) { return i < 4 && clickOption(s, static_cast<DisplayOption>(i)); },
    clickSignal,
    clickState,
    [](SchemeState& s, int i) { return i == 0 && clickCommand1(s); },
};

// The knowledge check composes its texts from its text table, the route labels, the route
// descriptions and the explanations (all listed by the walk below) and numbers: each piece in
// every face the check shows it in.
void addQuiz()
{
    const FontSpec faces[] = {kInterfaceFont, kQuizStatusFont, kInfoFont};
    for (const FontSpec& font : faces) {
        add(font, "0123456789 ");
        for (const QuizTextRow& row : tables::kQuizTexts)
            add(font, row.text);
        for (const QuizRoute& route : kQuizRoutes)
            add(font, routeLabel(route));
    }
    add(kTooltipFont, quizText(QuizText::ChooseTooltip));
    for (SignalIndex signal : kSignals)
        for (const AspectChoice& choice : aspectChoices(signal)) {
            add(kCheckBoxFont, choice.name);  // the list of a signal's aspects
            add(kInfoFont, explanationOf(signal, choice.code));
        }
}

}  // namespace
}  // namespace lumenar::web

using namespace lumenar;
using namespace lumenar::web;

// Writes the list, one "face<TAB>text" line per text, and returns its address; its length by
// texts_size.
extern "C" __attribute__((export_name("texts"))) const char* texts()
{
    for (const ControlGeometry& c : allControls())
        add(c.font, c.caption);
    addQuiz();
    SchemeState first;
    Form_Load(first);
    std::set<std::string> seen = {keyOf(first)};
    std::vector<SchemeState> frontier = {first};
    while (!frontier.empty()) {
        const SchemeState s = frontier.back();
        frontier.pop_back();
        addShown(s);
        for (Click click : kClicks)
            for (int i = 0; i < kSignalCount; ++i) {
                SchemeState next = s;
                if (click(next, i) && seen.insert(keyOf(next)).second)
                    frontier.push_back(next);
            }
    }
    return listing.c_str();
}
extern "C" __attribute__((export_name("texts_size"))) int textsSize() { return static_cast<int>(listing.size()); }
