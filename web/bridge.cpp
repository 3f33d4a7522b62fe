// The browser page's way into the core: the exported functions the page's script calls. The page
// forwards clicks, keys and timer ticks here, then reads back what to show: the controls' state,
// the picture of the scheme (all of it, or what an event changed) and its timers' commands.
// Everything is written into static buffers of doubles that the script reads in place.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "actions/user_actions.h"
#include "model/hit_test.h"
#include "quiz/aspect_names.h"
#include "quiz/quiz_actions.h"
#include "texts/quiz_texts.h"
#include "routes/dialogue.h"
#include "texts/explanations.h"
#include "view/control_state.h"
#include "view/focus.h"
#include "view/picture.h"
#include "view/timers.h"
#include "web/page_look.h"

#define LUMENAR_EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace lumenar::web {
namespace {

SchemeState state;
std::array<std::uint32_t, kTimerCount> seenStarts{};
Picture picture;  // of the state now
std::vector<BoxF> changed;

// What the script reads: numbers, and texts as (address, length) pairs into this module's memory.
class Out {
public:
    void clear() { size_ = 0; }
    void put(double v)
    {
        if (size_ < data_.size())
            data_[size_++] = v;
    }
    void put(std::string_view text)
    {
        put(static_cast<double>(reinterpret_cast<std::uintptr_t>(text.data())));
        put(static_cast<double>(text.size()));
    }
    void put(const BoxF& b)
    {
        put(b.left);
        put(b.top);
        put(b.width);
        put(b.height);
    }
    void put(const Rect& r) { put(boxOf(r)); }
    const double* data() const { return data_.data(); }
    std::size_t size() const { return size_; }

private:
    std::array<double, 8192> data_{};
    std::size_t size_ = 0;
};
Out out;

double rgbOrNone(const Ink& ink)
{
    switch (ink.kind) {
    case Ink::Kind::None: return -1;
    case Ink::Kind::Fixed: return rgbOfBgr(ink.bbggrr);
    case Ink::Kind::System: return rgbOf(ink.system, ink.disabled);
    }
    return -1;
}

// One primitive: 23 numbers, in the order the script's renderer reads them.
void put(const Primitive& p)
{
    out.put(static_cast<double>(p.shape));
    out.put(static_cast<double>(p.key.layer));
    out.put(p.key.index);
    out.put(p.a.x);
    out.put(p.a.y);
    out.put(p.b.x);
    out.put(p.b.y);
    out.put(p.box);
    out.put(rgbOrNone(p.stroke));
    out.put(p.strokePx);
    out.put(static_cast<double>(p.cap));
    out.put(static_cast<double>(p.join));
    out.put(rgbOrNone(p.fill));
    out.put(p.text);
    out.put(p.shape == Shape::Text ? fontIndexOf(p.font) : -1);
    out.put(static_cast<double>(p.align));
    out.put(rgbOrNone(p.backdrop));
    out.put(p.backdropPadPx);
    out.put(p.backdropInsetPx);
}

template <std::size_t N>
int indexIn(const std::array<ControlId, N>& ids, ControlId id)
{
    const auto at = std::find(ids.begin(), ids.end(), id);
    return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
}

// Which option group a button belongs to (0 Route1, 1 Route2, 2 Route3) and its array index.
struct GroupPlace {
    int group = -1;
    int index = -1;
};
GroupPlace groupPlaceOf(ControlId id)
{
    if (const int i = indexIn(kRoute1Buttons, id); i >= 0)
        return {0, i};
    if (const int i = indexIn(kRoute2Buttons, id); i >= 0)
        return {1, i};
    if (const int i = indexIn(kRoute3Buttons, id); i >= 0)
        return {2, i};
    return {};
}

int stopIndexOf(ControlId id)
{
    const std::optional<ControlId> stop = focusStopOf(id);
    return stop ? indexIn(kAllFocusStops, *stop) : -1;
}

// The texts the controls show now; the view hands out their addresses, so they live here.
std::array<std::string, kControlIdCount> shownTexts;

double idOrNone(std::optional<ControlId> id) { return id ? static_cast<double>(*id) : -1; }

// The picture after an event, and what differs from the one shown before it.
bool afterEvent(bool delivered)
{
    Picture shown = std::move(picture);
    picture = schemePicture(state);
    changed = changedAreas(shown, picture);
    return delivered;
}

template <class Action>
bool deliver(Action action)
{
    return afterEvent(action(state));
}


}  // namespace
}  // namespace lumenar::web

using namespace lumenar;
using namespace lumenar::web;

// The buffer every function below fills, and how many numbers it holds.
LUMENAR_EXPORT("out_data") const double* webOutData() { return out.data(); }
LUMENAR_EXPORT("out_size") int webOutSize() { return static_cast<int>(out.size()); }

// Start-up, as the window's creation: the controls as created, then Form_Load.
LUMENAR_EXPORT("start") void webStart()
{
    state = SchemeState{};
    picture = schemePicture(state);  // the controls as created
    Form_Load(state);
    seenStarts = {};
    afterEvent(true);
}

// The user actions; each returns whether it reached its handler.
LUMENAR_EXPORT("click_route1") int webClickRoute1(int i) { return deliver([i](SchemeState& s) { return clickRoute1(s, i); }); }
LUMENAR_EXPORT("click_route2") int webClickRoute2(int i) { return deliver([i](SchemeState& s) { return clickRoute2(s, i); }); }
LUMENAR_EXPORT("click_route3") int webClickRoute3(int i) { return deliver([i](SchemeState& s) { return clickRoute3(s, i); }); }
LUMENAR_EXPORT("click_option") int webClickOption(int i)
{
    if (i < 0 || i >= static_cast<int>(kOptionBoxes.size()))
        return 0;
    return deliver([i](SchemeState& s) { return clickOption(s, static_cast<DisplayOption>(i)); });
}
LUMENAR_EXPORT("click_command1") int webClickCommand1() { return deliver([](SchemeState& s) { return clickCommand1(s); }); }
// A click of the scheme at a point in layout units.
LUMENAR_EXPORT("click_scheme") int webClickScheme(int x, int y)
{
    return deliver([x, y](SchemeState& s) { return clickScheme(s, Point{x, y}); });
}
// A tick of Timer1 (1) to Timer7 (7).
LUMENAR_EXPORT("tick") int webTick(int timer)
{
    if (timer < 1 || timer > kTimerCount)
        return 0;
    return deliver([timer](SchemeState& s) { return tickTimer(s, static_cast<TimerId>(timer)); });
}

// What lies under a point of the scheme (layout units): -1 nothing, else target * 8 + signal,
// target 0 a designation, 1 a lamp click area.
LUMENAR_EXPORT("hit") int webHit(int x, int y)
{
    const std::optional<SchemeHit> h = hitTest(state, Point{x, y});
    return h ? static_cast<int>(h->target) * 8 + slot(h->signal) : -1;
}

// What each of the seven timers must do now that the event is handled, two bits per timer from
// Timer1 up (0 keep, 1 start, 2 stop); `running` has bit t-1 set for each timer that runs.
LUMENAR_EXPORT("sync_timers") int webSyncTimers(int running)
{
    int commands = 0;
    for (TimerId t : kTimers) {
        const int i = slot(t);
        const TimerCommand c = timerCommand((running >> i) & 1, seenStarts[i], state.timer(t));
        seenStarts[i] = state.timer(t).startCount;
        commands |= static_cast<int>(c) << (2 * i);
    }
    return commands;
}

// The primitives to paint: all of them (whole != 0), or those that touch an area the last event
// changed. Fills the buffer with 23 numbers per primitive and returns their count.
LUMENAR_EXPORT("paint_list") int webPaintList(int whole)
{
    out.clear();
    int n = 0;
    for (const Primitive& p : picture) {
        const bool touches = whole || std::any_of(changed.begin(), changed.end(), [&](const BoxF& b) { return p.bounds.intersects(b); });
        if (touches) {
            put(p);
            ++n;
        }
    }
    return n;
}

// The areas the last event changed, in layout units: four numbers each. Returns their count.
LUMENAR_EXPORT("changed_areas") int webChangedAreasNow()
{
    out.clear();
    for (const BoxF& b : changed)
        out.put(b);
    return static_cast<int>(changed.size());
}

// The controls table: 18 numbers per control, in the order of the table. Returns their count.
LUMENAR_EXPORT("controls") int webControls()
{
    out.clear();
    for (const ControlGeometry& c : allControls()) {
        const GroupPlace place = groupPlaceOf(c.id);
        out.put(static_cast<double>(c.id));
        out.put(static_cast<double>(c.kind));
        out.put(static_cast<double>(c.container));
        out.put(c.box);
        out.put(c.caption);
        out.put(fontIndexOf(c.font));
        out.put(c.tabIndex);
        out.put(static_cast<double>(c.text));
        out.put(controlName(c.id));
        out.put(place.group);
        out.put(place.index);
        out.put(stopIndexOf(c.id));
        out.put(indexIn(kOptionBoxes, c.id));
    }
    return static_cast<int>(allControls().size());
}

// The page's fonts by index: family (text), pixel size, bold, face name (text). Returns their count.
LUMENAR_EXPORT("fonts") int webFonts()
{
    out.clear();
    for (const FontSpec& f : kPageFonts) {
        const PageFaceFile& face = kPageFaces[static_cast<int>(pageFaceOf(f))];
        out.put(face.family);
        out.put(pixelSizeOf(f));
        out.put(face.bold ? 1 : 0);
        out.put(face.name);
    }
    out.put(fontIndexOf(kTooltipFont));
    return static_cast<int>(kPageFonts.size());
}

// The system colours: number, active and disabled 0xRRGGBB. Returns their count.
LUMENAR_EXPORT("palette") int webPalette()
{
    out.clear();
    for (const SystemRgb& row : kPalette) {
        out.put(static_cast<double>(row.colour));
        out.put(row.active);
        out.put(row.disabled);
    }
    return static_cast<int>(kPalette.size());
}

// Size of the client area and units per pixel.
LUMENAR_EXPORT("layout") int webLayout()
{
    out.clear();
    out.put(kClientWidth);
    out.put(kClientHeight);
    out.put(kUnitsPerPixel);
    out.put(rgbOf(SystemColour::ButtonFace, false));  // the window's background
    return 4;
}

// What the controls and signals show now. Per control of the table, in its order: enabled,
// selected, visible, text; per signal: designation visible and enabled, click area enabled,
// designation, aspect meaning, the two tooltips, the box over designation and click area, and in
// the knowledge check the aspect chosen for it; the control where Tab enters each stop of the focus
// order (-1 none); the check's variant and the tooltip of the signals' stand-ins.
LUMENAR_EXPORT("view") int webView()
{
    out.clear();
    for (const ControlGeometry& c : allControls()) {
        std::string& text = shownTexts[static_cast<int>(c.id)];
        text = controlText(state, c.id);
        out.put(controlEnabled(state, c.id) ? 1 : 0);
        out.put(controlSelected(state, c.id) ? 1 : 0);
        out.put(controlVisible(state, c.id) ? 1 : 0);
        out.put(std::string_view(text));
    }
    static std::array<std::string, kSignalCount> chosen;
    for (SignalIndex signal : kSignals) {
        const int i = slot(signal);
        out.put(state.display.signalVisible[i] ? 1 : 0);
        out.put(state.display.signalEnabled[i] ? 1 : 0);
        out.put(state.display.stateEnabled[i] ? 1 : 0);
        out.put(kDesignations[i].caption);
        out.put(aspectText(signal, state.aspect(signal)));
        out.put(state.signalTooltips[i]);
        out.put(state.stateTooltips[i]);
        const Rect& d = kDesignations[i].box;
        const Rect& a = kClickAreas[i];
        const int left = std::min(d.left, a.left), top = std::min(d.top, a.top);
        out.put(Rect{left, top, std::max(d.right(), a.right()) - left, std::max(d.bottom(), a.bottom()) - top});
        chosen[i] = quizSignalDescription(state, signal);
        out.put(std::string_view(chosen[i]));
    }
    for (ControlId stop : kAllFocusStops)
        out.put(idOrNone(focusTargetOf(state, stop)));
    out.put(state.quiz.variant);
    out.put(kFirstVariant);
    out.put(kLastVariant);
    out.put(quizText(QuizText::ChooseTooltip));
    return static_cast<int>(out.size());
}

// The knowledge check: its toggle, variant, check and next task, and the aspect chosen for a signal.
LUMENAR_EXPORT("click_quiz_toggle") int webClickQuizToggle() { return deliver([](SchemeState& s) { return clickQuizToggle(s); }); }
LUMENAR_EXPORT("set_quiz_variant") int webSetQuizVariant(int v) { return deliver([v](SchemeState& s) { return setQuizVariant(s, v); }); }
LUMENAR_EXPORT("click_quiz_check") int webClickQuizCheck() { return deliver([](SchemeState& s) { return clickQuizCheck(s); }); }
LUMENAR_EXPORT("click_quiz_next") int webClickQuizNext() { return deliver([](SchemeState& s) { return clickQuizNext(s); }); }
LUMENAR_EXPORT("click_quiz_aspect") int webClickQuizAspect(int signal, int code)
{
    return deliver([signal, code](SchemeState& s) { return clickQuizAspect(s, signal, static_cast<AspectCode>(code)); });
}
// The signal whose aspects a click at a point of the scheme offers now, or -1.
LUMENAR_EXPORT("quiz_signal_at") int webQuizSignalAt(int x, int y)
{
    const std::optional<SignalIndex> signal = quizSignalAt(state, Point{x, y});
    return signal ? slot(*signal) : -1;
}
// The aspects a signal's head offers, while the choice is open: code, name (text) and whether it
// is the one chosen so far. Returns their count.
LUMENAR_EXPORT("aspect_choices") int webAspectChoices(int signal)
{
    out.clear();
    if (signal < 0 || signal >= kSignalCount || !quizAspectChoiceOpen(state))
        return 0;
    static std::vector<AspectChoice> choices;
    choices = aspectChoices(static_cast<SignalIndex>(signal));
    for (const AspectChoice& c : choices) {
        out.put(static_cast<double>(c.code));
        out.put(c.name);
        out.put(state.quiz.chosen[signal] == c.code ? 1 : 0);
    }
    return static_cast<int>(choices.size());
}

// The keyboard: where Tab goes from a control (-1: from nowhere), what an arrow key selects.
LUMENAR_EXPORT("next_focus") int webNextFocusFrom(int current, int forward)
{
    const std::optional<ControlId> from = current < 0 ? std::nullopt : std::optional(static_cast<ControlId>(current));
    return static_cast<int>(idOrNone(nextFocus(state, from, forward != 0)));
}
LUMENAR_EXPORT("arrow_target") int webArrowTargetFrom(int from, int forward)
{
    return static_cast<int>(idOrNone(arrowTarget(state, static_cast<ControlId>(from), forward != 0)));
}

// For the tests: what the model holds, to compare the page's pixels with. Per segment its end
// points, the colour of its style and whether it is part of the route; per lamp its box, its colour
// and whether it is filled; per timer whether it is switched on, its start count and its lamp; the boxes of the designations, the
// lamp click areas and the frog marks.
LUMENAR_EXPORT("probe") int webProbe()
{
    out.clear();
    for (const SegmentGeometry& g : kSegmentGeometry) {
        out.put(g.a.x);
        out.put(g.a.y);
        out.put(g.b.x);
        out.put(g.b.y);
        out.put(rgbOfBgr(lookOf(state.segment(g.id)).bbggrr));
        out.put(state.segment(g.id) == SegmentStyle::Route ? 1 : 0);
    }
    for (const LampGeometry& g : kLampGeometry) {
        out.put(g.box);
        out.put(rgbOfBgr(bgr(state.lamp(g.id))));
        out.put(state.display.lampFilled[g.id.slot] ? 1 : 0);
    }
    for (TimerId t : kTimers) {
        out.put(state.timer(t).on ? 1 : 0);
        out.put(state.timer(t).startCount);
        out.put(flashingTimer(t).lamp.slot);
    }
    for (const LabelGeometry& d : kDesignations)
        out.put(d.box);
    for (const Rect& r : kClickAreas)
        out.put(r);
    for (const JunctionGeometry& j : kJunctions)
        out.put(j.label.box);
    return kSegmentCount;
}
