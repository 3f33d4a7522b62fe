#pragma once
// The records of the page's answers, each one function over its fields (see records.h): what
// the core says once (the layout, the system colours, the fonts, the controls' table), what the
// controls and signals show now, an update with its timers, areas and primitives, and the lists
// the page opens.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "actions/control_events.h"
#include "actions/event.h"
#include "model/aspects.h"
#include "model/colours.h"
#include "model/controls.h"
#include "model/geometry.h"
#include "model/quiz_state.h"
#include "model/scheme_state.h"
#include "view/control_state.h"
#include "view/focus.h"
#include "view/guide.h"
#include "view/presentation.h"
#include "view/picture.h"
#include "view/result_sheet.h"
#include "view/session.h"
#include "view/timers.h"
#include "web/page_look.h"
#include "web/records.h"

namespace lumenar::web {

inline double rgbOrNone(const Ink& ink)
{
    switch (ink.kind) {
    case Ink::Kind::None: return -1;
    case Ink::Kind::Fixed: return rgbOfBgr(ink.bbggrr);
    case Ink::Kind::System: return rgbOf(ink.system, ink.disabled);
    }
    return -1;
}
inline double idOrNone(std::optional<ControlId> id) { return id ? static_cast<double>(*id) : -1; }
inline double slotOrNone(std::optional<SignalIndex> s) { return s ? slot(*s) : -1; }

template <std::size_t N>
int indexIn(const std::array<ControlId, N>& ids, ControlId id)
{
    const auto at = std::find(ids.begin(), ids.end(), id);
    return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
}

// Where the event of a control takes the value of the moment (the number typed, the aspect
// picked): the core's own table, asked with two values.
enum class ValueSlot : std::uint8_t { None, A, B };
inline ValueSlot valueSlotOf(ControlId id)
{
    const std::optional<Event> zero = eventOf(id, 0), one = eventOf(id, 1);
    if (!zero || *zero == *one)
        return ValueSlot::None;
    return zero->a != one->a ? ValueSlot::A : ValueSlot::B;
}

// ---- The records, each one function over its fields ----------------------------------------

template <class F>
void layoutRecord(F&& f)
{
    f("width", kClientWidth);
    f("height", kClientHeight);
    f("unitsPerPixel", kUnitsPerPixel);
    f("background", rgbOf(SystemColour::ButtonFace, false));  // the window's background
    f("tooltipFont", fontIndexOf(kTooltipFont));
    f("aspectListFont", fontIndexOf(kAspectListFont));
    f("questionFont", fontIndexOf(kQuestionFont));
    f("guideFont", fontIndexOf(kGuideFont));
    f("guideHeadingFont", fontIndexOf(kGuideHeadingFont));
    f("windowTitle", Constant{kWindowTitle});
    f("flashPeriodMs", kFlashPeriodMs);
    f("guideKeyKind", guideKeyEvent().kind);  // the event F1 delivers
    f("guideKeyA", guideKeyEvent().a);
}

template <class F>
void paletteRecord(F&& f, const SystemRgb& row)
{
    f("colour", row.colour);
    f("active", row.active);
    f("disabled", row.disabled);
}

template <class F>
void fontRecord(F&& f, const FontSpec& font)
{
    const PageFaceFile& face = kPageFaces[static_cast<int>(pageFaceOf(font))];
    f("family", Constant{face.family});
    f("px", pixelSizeOf(font));
    f("bold", face.bold);
    f("face", Constant{face.name});
}

template <class F>
void controlRecord(F&& f, const ControlGeometry& c)
{
    const ControlEvent* event = controlEventOf(c.id);
    const std::optional<ControlId> stop = focusStopOf(c.id);
    f("id", c.id);
    f("kind", c.kind);
    f("container", c.container);
    f("box", c.box);
    f("caption", Constant{c.caption});
    f("font", fontIndexOf(c.font));
    f("tabIndex", c.tabIndex);
    f("textColour", c.text);
    f("name", Constant{controlName(c.id)});
    f("stop", stop ? indexIn(kAllFocusStops, *stop) : -1);  // its place in the Tab order
    f("place", documentPlaceOf(c.id));  // its place among its container's elements
    f("eventKind", event ? static_cast<int>(event->kind) : -1);
    f("eventA", event ? event->a : 0);
    f("takesValue", valueSlotOf(c.id));
    f("toggles", controlToggles(c.id));  // a push button pressed while its state is on
    const ControlPresentation p = presentationOf(c.id);
    f("align", p.align);
    f("role", p.role);
    f("labelledBy", idOrNone(p.labelledBy));  // -1: named by its own caption
    f("describedBy", idOrNone(p.describedBy));
    f("maxLength", static_cast<int>(p.maxLength));
}

// The texts the controls show now; the view hands them out built, so they live here.
inline std::array<std::string, kControlIdCount> shownTexts;
inline std::array<std::string, kSignalCount> chosenTexts;

template <class F>
void controlViewRecord(F&& f, const SchemeState& s, ControlId id)
{
    std::string& text = shownTexts[static_cast<int>(id)];
    text = controlText(s, id);
    f("enabled", controlEnabled(s, id));
    f("selected", controlSelected(s, id));
    f("visible", controlVisible(s, id));
    f("text", Built{text});
}

template <class F>
void signalViewRecord(F&& f, const SchemeState& s, SignalIndex signal)
{
    const int i = slot(signal);
    chosenTexts[i] = choiceDescription(s, signal);
    f("name", Constant{kDesignations[i].caption});
    f("description", Constant{signalDescription(s, signal)});
    f("designationTip", Constant{s.signalTooltips[i]});
    f("areaTip", Constant{s.stateTooltips[i]});
    f("box", signalBox(signal));
    f("chosen", Built{chosenTexts[i]});
}

template <class F>
void focusEntryRecord(F&& f, const SchemeState& s, ControlId stop)
{
    f("control", idOrNone(focusTargetOf(s, stop)));  // where Tab enters the stop, -1 nowhere
}

template <class F>
void quizViewRecord(F&& f, const SchemeState& s)
{
    f("variant", s.quiz.variant);
    f("firstVariant", kFirstVariant);
    f("lastVariant", kLastVariant);
    f("chooserTip", Constant{choiceTooltip()});
    f("phase", s.quiz.phase);
}

// The question asked before a round in progress starts anew, while it waits for its answer: its
// text, the captions of its two answers and the event each answer is.
template <class F>
void questionRecord(F&& f, const SchemeState& s)
{
    const std::optional<Question> q = questionOf(s);
    const Event yes = q ? q->yesEvent : Event{}, no = q ? q->noEvent : Event{};
    f("asked", q.has_value());
    f("text", Constant{q ? q->text : std::string_view{}});
    f("yes", Constant{q ? q->yes : std::string_view{}});
    f("no", Constant{q ? q->no : std::string_view{}});
    f("yesKind", yes.kind);
    f("yesA", yes.a);
    f("yesB", yes.b);
    f("noKind", no.kind);
    f("noA", no.a);
    f("noB", no.b);
}

// The guide: whether its panel shows, its title, its button's caption, its text as HTML.
template <class F>
void guideRecord(F&& f, const SchemeState& s)
{
    f("open", guideShown(s));
    f("title", Constant{guidePanelTitle()});
    f("close", Constant{guideCloseCaption()});
    f("html", Constant{guideHtml()});
}

// The round's result sheet: whether its panel shows, its title, its buttons, its text as HTML and
// on its A4 pages as it prints (both written anew for each view while it shows).
inline std::string sheetHtml;
inline std::string sheetPrintedHtml;

template <class F>
void sheetRecord(F&& f, const SchemeState& s)
{
    f("open", s.sheetOpen);
    f("title", Constant{resultSheetTitle()});
    f("print", Constant{resultPrintCaption()});
    f("close", Constant{resultCloseCaption()});
    f("style", Constant{resultSheetStyle()});
    f("html", Built{sheetHtml});
    f("printed", Built{sheetPrintedHtml});
}

template <class F>
void updateRecord(F&& f, const Update& u, int primitives)
{
    f("delivered", u.delivered);
    f("controlsChanged", u.controlsChanged);
    f("openAspectsOf", slotOrNone(u.openAspectsOf));
    f("focusTo", idOrNone(u.focusTo));  // where the focus must go, -1 where it stays
    f("areas", static_cast<int>(u.changed.size()));
    f("primitives", primitives);
}

template <class F>
void timerRecord(F&& f, TimerCommand c)
{
    f("command", c);
}

template <class F>
void areaRecord(F&& f, const BoxF& box)
{
    f("box", box);
}

template <class F>
void primitiveRecord(F&& f, const Primitive& p)
{
    f("shape", p.shape);
    f("layer", p.key.layer);
    f("index", p.key.index);
    f("a", p.a);
    f("b", p.b);
    f("box", p.box);
    f("stroke", rgbOrNone(p.stroke));
    f("strokePx", p.strokePx);
    f("cap", p.cap);
    f("join", p.join);
    f("fill", rgbOrNone(p.fill));
    f("text", Constant{p.text});
    f("font", p.shape == Shape::Text ? fontIndexOf(p.font) : -1);
    f("align", p.align);
    f("backdrop", rgbOrNone(p.backdrop));
    f("backdropPadPx", p.backdropPadPx);
    f("backdropInsetPx", p.backdropInsetPx);
}

template <class F>
void aspectChoiceRecord(F&& f, const AspectOption& o)
{
    f("code", o.code);
    f("name", Constant{o.name});
    f("chosen", o.chosen);
}

template <class F>
void meaningChoiceRecord(F&& f, const MeaningOption& o)
{
    f("text", Constant{o.text});
    f("chosen", o.chosen);
}

template <class F>
void tooltipRecord(F&& f, const Tooltip& t)
{
    f("text", Constant{t.text});
    f("area", t.area);
}

}  // namespace lumenar::web
