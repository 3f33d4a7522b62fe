// The browser page's way into the core: the exported functions the page's script calls. The page
// hands every click, key and timer tick to the one session here, as an event, and reads back what
// to bring up to date: the timers to start or stop, the areas of the scheme to repaint with the
// primitives that touch them, whether the controls show something new, a signal's list of aspects
// to open. Nothing is decided here that the core decides; this file only writes its answers down,
// as the records of page_records.h.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/event.h"
#include "model/controls.h"
#include "view/control_state.h"
#include "view/focus.h"
#include "view/layout_fit.h"
#include "view/result_sheet.h"
#include "view/session.h"
#include "web/page_records.h"
#include "web/page_session.h"
#include "web/records.h"

// The page's wall clock in local seconds (the time zone's offset added), the module's one import:
// the session reads it only when a round notes its start or its end.
extern "C" __attribute__((import_module("env"), import_name("local_time"))) double pageLocalTime();

namespace lumenar::web {

int writeUpdate(const Update& u)
{
    out.clear();
    const Picture& picture = session.picture();
    std::vector<const Primitive*> touching;
    for (const Primitive& p : picture)
        if (std::any_of(u.changed.begin(), u.changed.end(), [&](const BoxF& b) { return p.bounds.intersects(b); }))
            touching.push_back(&p);
    LUMENAR_RECORD(update, u, static_cast<int>(touching.size()));
    for (TimerCommand c : u.timers)
        LUMENAR_RECORD(timer, c);
    for (const BoxF& b : u.changed)
        LUMENAR_RECORD(area, b);
    for (const Primitive* p : touching)
        LUMENAR_RECORD(primitive, *p);
    return u.delivered ? 1 : 0;
}

namespace {

std::optional<ControlId> controlOrNone(int id, const char* what)
{
    if (id < 0)
        return std::nullopt;
    if (id >= kControlIdCount)
        fail(std::string(what) + ": no control " + std::to_string(id));
    return static_cast<ControlId>(id);
}

}  // namespace
}  // namespace lumenar::web

using namespace lumenar;
using namespace lumenar::web;

// Start-up, once the page has built its controls; writes its update.
LUMENAR_EXPORT("start") int webStart()
{
    session.setClock([] { return static_cast<std::int64_t>(pageLocalTime()); });
    return writeUpdate(session.start());
}
// One event (EventKind, a, b as actions/event.h has them): a click, a key, a timer's tick. Writes
// the update and returns whether the event was delivered.
LUMENAR_EXPORT("deliver") int webDeliver(int kind, int a, int b)
{
    if (kind < 0 || kind >= kEventKindCount)
        fail("deliver: no event kind " + std::to_string(kind));
    return writeUpdate(session.deliver(Event{static_cast<EventKind>(kind), a, b}));
}
// A click on a control (the id of the table of controls) with the value of the moment (the variant,
// the aspect picked), at a moment of the page's clock, with the double-click interval, both in
// milliseconds: the session takes it as the window's clicks. Writes the update and returns whether
// the click's event was delivered.
LUMENAR_EXPORT("click") int webClick(int id, int value, double nowMs, double doubleClickMs)
{
    if (id < 0 || id >= kControlIdCount)
        fail("click: no control " + std::to_string(id));
    return writeUpdate(session.click(static_cast<ControlId>(id), value, nowMs, doubleClickMs));
}
// The primary button on the scheme, at a point in layout units: pressed, released (a click where
// both aim at the same element; writes the update), or the press given up.
LUMENAR_EXPORT("press") void webPress(int x, int y) { session.press(Point{x, y}); }
LUMENAR_EXPORT("release") int webRelease(int x, int y) { return writeUpdate(session.release(Point{x, y})); }
LUMENAR_EXPORT("cancel_press") void webCancelPress() { session.cancelPress(); }

// The whole picture on screen: a primitive record each. Returns their count.
LUMENAR_EXPORT("paint_list") int webPaintList()
{
    out.clear();
    for (const Primitive& p : session.picture())
        LUMENAR_RECORD(primitive, p);
    return static_cast<int>(session.picture().size());
}

// What the core says once: the layout, the system colours, the fonts, the controls' table.
LUMENAR_EXPORT("layout") int webLayout()
{
    out.clear();
    LUMENAR_RECORD(layout);
    return 1;
}
LUMENAR_EXPORT("palette") int webPalette()
{
    out.clear();
    for (const SystemRgb& row : kPalette)
        LUMENAR_RECORD(palette, row);
    return static_cast<int>(kPalette.size());
}
LUMENAR_EXPORT("fonts") int webFonts()
{
    out.clear();
    for (const FontSpec& font : kPageFonts)
        LUMENAR_RECORD(font, font);
    return static_cast<int>(kPageFonts.size());
}
LUMENAR_EXPORT("controls") int webControls()
{
    out.clear();
    for (const ControlGeometry& c : allControls())
        LUMENAR_RECORD(control, c);
    return static_cast<int>(allControls().size());
}

// What the controls and signals show now: a controlView per control of the table, in its order;
// a signalView per signal; a focusEntry per stop of the Tab order; the quizView; the question;
// the guide.
LUMENAR_EXPORT("view") int webView()
{
    out.clear();
    const SchemeState& s = session.state();
    for (const ControlGeometry& c : allControls())
        LUMENAR_RECORD(controlView, s, c.id);
    for (SignalIndex signal : kSignals)
        LUMENAR_RECORD(signalView, s, signal);
    for (ControlId stop : kAllFocusStops)
        LUMENAR_RECORD(focusEntry, s, stop);
    LUMENAR_RECORD(quizView, s);
    LUMENAR_RECORD(question, s);
    LUMENAR_RECORD(guide, s);
    sheetHtml = s.sheetOpen ? resultSheetHtml(s, session.roundTimes()) : std::string();
    sheetPrintedHtml = s.sheetOpen ? printedSheetHtml(s, session.roundTimes()) : std::string();
    LUMENAR_RECORD(sheet, s);
    return 1;
}

std::vector<std::string_view> lumenar::web::inputTexts(std::string_view call, std::initializer_list<int> lengths)
{
    std::vector<std::string_view> texts;
    std::size_t at = 0;
    for (const int length : lengths) {
        if (length < 0 || static_cast<std::size_t>(length) > input.size() - at)
            fail(std::string(call) + ": " + std::to_string(at + static_cast<std::size_t>(std::max(length, 0))) +
                 " bytes do not fit the input buffer of " + std::to_string(input.size()));
        texts.emplace_back(input.data() + at, static_cast<std::size_t>(length));
        at += static_cast<std::size_t>(length);
    }
    return texts;
}

// Texts for the core: the script writes them (UTF-8) at in_data, at most in_capacity bytes in
// all, and hands their lengths to the call that reads them. A length beyond the buffer stops the
// module.
LUMENAR_EXPORT("in_data") char* webInData() { return input.data(); }
LUMENAR_EXPORT("in_capacity") int webInCapacity() { return static_cast<int>(input.size()); }
// The text a field took (the student's name or group), length bytes: the field's event with
// that text, and its answer.
LUMENAR_EXPORT("enter") int webEnter(int id, int length)
{
    if (id < 0 || id >= kControlIdCount)
        fail("enter: no control " + std::to_string(id));
    return writeUpdate(session.enter(static_cast<ControlId>(id), inputTexts("enter", {length})[0]));
}

// The variant field's text, length bytes: the variant the core reads in it, or -1 where it reads none.
LUMENAR_EXPORT("parse_variant") int webParseVariant(int length)
{
    return parseVariant(inputTexts("parse_variant", {length})[0]).value_or(-1);
}

// The aspects a signal's list offers while its stand-in is shown: an aspectChoice each. Returns
// their count.
LUMENAR_EXPORT("aspect_choices") int webAspectChoices(int signal)
{
    out.clear();
    if (signal < 0 || signal >= kSignalCount || !controlVisible(session.state(), kQuizSignals[signal]))
        return 0;
    static std::vector<AspectOption> options;
    options = aspectOptions(session.state(), static_cast<SignalIndex>(signal));
    for (const AspectOption& o : options)
        LUMENAR_RECORD(aspectChoice, o);
    return static_cast<int>(options.size());
}

// The meanings a what-it-means task's list offers: a meaningChoice each, none for another task.
// Returns their count.
LUMENAR_EXPORT("meaning_choices") int webMeaningChoices()
{
    out.clear();
    static std::vector<MeaningOption> options;
    options = meaningOptions(session.state());
    for (const MeaningOption& o : options)
        LUMENAR_RECORD(meaningChoice, o);
    return static_cast<int>(options.size());
}

// The tooltip where the mouse rests (layout units): a tooltip record, or nothing. Returns 1 or 0.
LUMENAR_EXPORT("tooltip_at") int webTooltipAt(int x, int y)
{
    out.clear();
    const std::optional<Tooltip> tip = tooltipAt(session.state(), Point{x, y});
    if (!tip)
        return 0;
    LUMENAR_RECORD(tooltip, *tip);
    return 1;
}

// The keyboard: where Tab goes from a control (-1: from nowhere), what an arrow key selects.
LUMENAR_EXPORT("next_focus") int webNextFocusFrom(int current, int forward)
{
    return static_cast<int>(idOrNone(nextFocus(session.state(), controlOrNone(current, "next_focus"), forward != 0)));
}
// Where the focus goes from a control that the last event disabled or hid.
LUMENAR_EXPORT("focus_after_loss") int webFocusAfterLoss(int lost)
{
    const std::optional<ControlId> id = controlOrNone(lost, "focus_after_loss");
    return id ? static_cast<int>(idOrNone(focusAfterLoss(session.previous(), session.state(), *id))) : -1;
}
LUMENAR_EXPORT("arrow_target") int webArrowTargetFrom(int from, int forward)
{
    const std::optional<ControlId> id = controlOrNone(from, "arrow_target");
    return id ? static_cast<int>(idOrNone(arrowTarget(session.state(), *id, forward != 0))) : -1;
}

// What a key (the core's Key) does on a control of the kind (-1: no control focused), as the
// core's KeyAction; where the focus starts; where it goes back when a panel closes (-1: nowhere).
LUMENAR_EXPORT("key_action") int webKeyAction(int kind, int key)
{
    const std::optional<ControlKind> on = kind < 0 ? std::nullopt : std::optional(static_cast<ControlKind>(kind));
    return static_cast<int>(keyAction(on, static_cast<Key>(key)));
}
// The scale at which the layout fits width × height CSS pixels: the window's rule (view/layout_fit.h).
LUMENAR_EXPORT("layout_scale") double webLayoutScale(double width, double height) { return fitLayout(width, height).scale; }
LUMENAR_EXPORT("first_focus") int webFirstFocus() { return static_cast<int>(idOrNone(firstFocus(session.state()))); }
LUMENAR_EXPORT("focus_back") int webFocusBack(int hadIt)
{
    return static_cast<int>(idOrNone(focusBack(session.state(), controlOrNone(hadIt, "focus_back"))));
}
