#include "view/shown_texts.h"

#include <functional>
#include <unordered_set>
#include <vector>

#include "actions/event.h"
#include "model/controls.h"
#include "quiz/aspect_names.h"
#include "quiz/quiz_order.h"
#include "routes/dialogue.h"
#include "texts/quiz_texts.h"
#include "view/control_state.h"
#include "view/guide.h"
#include "view/picture.h"
#include "view/quiz_panel.h"

namespace lumenar {

namespace {

using Shown = std::function<void(std::optional<FontSpec>, std::string_view)>;

void addState(const Shown& shown, const SchemeState& s)
{
    shown(control(ControlId::Route1_0).font, s.route1Caption0);
    shown(control(ControlId::Heading).font, s.Heading);
    shown(control(ControlId::Info).font, s.Info);
    for (int i = 0; i < kSignalCount; ++i) {
        shown(std::nullopt, s.signalTooltips[i]);
        shown(std::nullopt, s.stateTooltips[i]);
    }
    for (const Primitive& p : schemePicture(s))
        if (p.shape == Shape::Text)
            shown(p.font, p.text);
}

// The knowledge check composes its texts from its text table, the route labels, the route
// descriptions and the explanations (the descriptions are listed by the walk) and numbers: each
// piece in every font the check shows it in.
void addQuiz(const Shown& shown)
{
    for (const FontSpec& font : {control(ControlId::QuizToggle).font, control(ControlId::QuizStatus).font,
                                 control(ControlId::QuizInfo).font, control(ControlId::QuizMeaningPrompt).font}) {
        shown(font, "0123456789 ");
        for (const QuizTextRow& row : tables::kQuizTexts)
            shown(font, row.text);
        for (const QuizRoute& route : kQuizRoutes)
            shown(font, routeLabel(route));
        for (const LabelGeometry& d : kDesignations)
            shown(font, d.caption);
    }
    shown(std::nullopt, quizText(QuizText::ChooseTooltip));
    for (SignalIndex signal : kSignals)
        for (const AspectChoice& choice : aspectChoices(signal)) {
            shown(control(ControlId::Option0).font, choice.name);  // the list of a signal's aspects
            shown(control(ControlId::QuizInfo).font, explanationOf(signal, choice.code));
            shown(control(ControlId::QuizMeanings).font, aspectMeaning(signal, choice.code));  // a what-it-means list
        }
}

// The states are told apart by ==; the hash only spreads them.
struct TextHash {
    std::size_t operator()(const SchemeState& s) const
    {
        return std::hash<std::string_view>{}(s.Info) ^ (std::hash<std::string_view>{}(s.Heading) << 1) ^
               (static_cast<std::size_t>(s.RouteStart) << 4) ^ (static_cast<std::size_t>(s.ReceptionTrack) << 8);
    }
};

}  // namespace

void forEveryShownText(const Shown& shown)
{
    for (const ControlGeometry& c : allControls())
        shown(c.font, c.caption);
    shown(control(ControlId::Guide).font, controlText(SchemeState{}, ControlId::Guide));
    forEveryGuideText([&](const FontSpec& font, std::string_view text) { shown(font, text); });
    addQuiz(shown);

    // The demonstration's events but the ticks, with every index an event of its kind can have.
    std::vector<Event> clicks;
    for (EventKind kind : {EventKind::Route1, EventKind::Route2, EventKind::Route3, EventKind::Option,
                           EventKind::Designation, EventKind::Lamps, EventKind::Command1})
        for (int i = 0; i < kSignalCount; ++i)
            clicks.push_back({kind, i});

    SchemeState first;
    Form_Load(first);
    std::unordered_set<SchemeState, TextHash> seen = {first};
    std::vector<SchemeState> frontier = {first};
    while (!frontier.empty()) {
        const SchemeState s = frontier.back();
        frontier.pop_back();
        addState(shown, s);
        for (const Event& e : clicks) {
            SchemeState next = s;
            // No tick is delivered, so the timers' start counts are what keeps two states apart
            // that show the same: they are left out.
            if (!deliver(next, e))
                continue;
            for (TimerSwitch& t : next.timers)
                t.startCount = 0;
            if (seen.insert(next).second)
                frontier.push_back(next);
        }
    }
}

}  // namespace lumenar
