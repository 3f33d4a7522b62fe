/*
 * Tests a state at rest against the tables and rules it should follow, and names the first fault
 * found. stateFault is the entry for a whole state: it compares the controls with the front door
 * first, then runs one list of checks for the demonstration or a shorter one while the knowledge
 * check is on. The checks read the state without changing it, and several derive the current route
 * from the selected options instead of from the stored route variables, so that a disagreement
 * between the two comes to light.
 */
#include "tests/invariants.h"

#include <algorithm>
#include <vector>

#include "actions/control_events.h"
#include "model/aspects.h"
#include "model/controls.h"
#include "model/geometry.h"
#include "routes/dialogue_texts.h"
#include "routes/route_tables.h"
#include "tests/quiz_invariants.h"
#include "texts/explanation_texts.h"
#include "view/control_state.h"

namespace lumenar::testing {

namespace {

// Looked up by slot, so the order of the names must follow the slot numbers.
std::string name(SignalIndex signal)
{
    static constexpr const char* kNames[] = {"1", "Н", "НД", "НII", "НI", "НIII"};
    return kNames[slot(signal)];
}

// Finds the rule for the code the signal stores and holds its lamps and timers against it. With
// flashingMayBeDark the flashing lamp passes in either half of its period; without it, it must
// burn, as it does right after the aspect is lit.
std::string checkSignal(const SchemeState& s, SignalIndex signal, bool flashingMayBeDark)
{
    const AspectCode code = s.aspect(signal);
    const AspectRule* rule = findAspect(signal, code);
    // Unset passes even without a rule. No lamp is named then and no timer is expected, so the
    // signal must be fully dark and still.
    const bool unset = code == AspectCode::Unset;
    if (!rule && !unset)
        return name(signal) + " holds code " + std::string(nameOf(code)) + " it cannot show";
    for (int i = 0; i < lampCountOf(signal); ++i) {
        const LampId lamp = lampOf(signal, i);
        const LampColour colour = s.lamp(lamp);
        const bool named = rule && rule->lamps.contains(lamp);
        const bool isFlashing = rule && rule->timer && flashingTimer(*rule->timer).lamp == lamp;
        // A named lamp must burn in its own colour, the dark half of a flash excepted; a lamp the
        // rule does not name must be unlit.
        const bool ok = named ? (colour == ownColour(lamp) || (flashingMayBeDark && isFlashing && colour == LampColour::Unlit))
                              : colour == LampColour::Unlit;
        if (!ok)
            return name(signal) + " lamp " + std::to_string(i) + " wrong for " + std::string(nameOf(code));
    }
    // Walks the timers that darkening this signal deals with, so a timer left over from an earlier
    // aspect is noticed too. An aspect without a flashing lamp has an empty timer, which equals no
    // t, and so each of them must be stopped.
    for (TimerId t : kDarkenRules[slot(signal)].timers) {
        const bool shouldRun = rule && rule->timer == t;
        if (s.timer(t).on != shouldRun)
            return name(signal) + " Timer" + std::to_string(static_cast<int>(t)) + (shouldRun ? " stopped" : " running") +
                   " for " + std::string(nameOf(code));
    }
    return {};
}

// The frame counts as one more member of the group: 1 when it and every option are enabled, 0 when
// it and every option are disabled. A mixture gives -1, as does a frame that disagrees with its
// options.
template <std::size_t N>
int enabledState(const std::array<OptionButton, N>& group, bool frame)
{
    const bool all = std::all_of(group.begin(), group.end(), [](const OptionButton& b) { return b.enabled; });
    const bool none = std::none_of(group.begin(), group.end(), [](const OptionButton& b) { return b.enabled; });
    if (all && frame)
        return 1;
    if (none && !frame)
        return 0;
    return -1;  // half enabled
}

// Where each line track leaves the picture, by departure.
constexpr int kLineTrackY[] = {0, 3240, 1680, 4800};

std::string firstSignalFault(const SchemeState& s, bool flashingMayBeDark)
{
    for (SignalIndex signal : kSignals)
        if (std::string fault = checkSignal(s, signal, flashingMayBeDark); !fault.empty())
            return fault;
    return {};
}

}  // namespace

std::string signalFault(const SchemeState& s) { return firstSignalFault(s, true); }

std::string freshAspectFault(const SchemeState& s) { return firstSignalFault(s, false); }

// Collects the highlighted segments, then walks from point to point. Each step must find exactly
// one segment not yet used that touches the current point: two make a branch, none a gap. The
// order of the geometry table therefore does not matter, but joined segments must share exactly
// the same coordinates.
HighlightedLine followHighlightedLine(const SchemeState& s)
{
    std::vector<const SegmentGeometry*> lit;
    for (const SegmentGeometry& g : kSegmentGeometry)
        if (s.segment(g.id) == SegmentStyle::Route)
            lit.push_back(&g);
    // Without a start there is no point to walk from, so any highlighted segment is a fault.
    if (s.RouteStart == Start::None)
        return {lit.empty() ? "" : "segments highlighted without a route", {}, 0};

    // The left edge, at the height of the start's line track: the same heights kLineTrackY holds
    // for departures 1 and 2.
    Point at = {120, s.RouteStart == Start::Line1 ? 3240 : 1680};
    std::vector<bool> used(lit.size(), false);
    // Each turn uses up one segment or returns, so reaching the end proves that all were passed.
    // With nothing highlighted the loop does not run and the count stays 0; for a start alone,
    // routeFault turns that down because it wants exactly 1.
    for (std::size_t walked = 0; walked < lit.size(); ++walked) {
        int next = -1;
        for (std::size_t i = 0; i < lit.size(); ++i) {
            // The segment just passed also touches the current point; without the used mark the
            // walk would see it as a second way on.
            if (used[i] || (lit[i]->a != at && lit[i]->b != at))
                continue;
            if (next >= 0)
                return {"the highlighted line branches", at, walked};
            next = static_cast<int>(i);
        }
        if (next < 0)
            return {"the highlighted line is broken", at, walked};
        used[next] = true;
        // Segments may be stored in either direction, so the walk goes on from whichever end it
        // did not come in by.
        at = lit[next]->a == at ? lit[next]->b : lit[next]->a;
    }
    return {"", at, lit.size()};
}

// Leaves the shape of the line to followHighlightedLine and then tests how far it reaches, which
// depends on the options selected: the approach alone, up to the exit signal, or on to the right
// edge.
std::string routeFault(const SchemeState& s)
{
    const int reception = selectionOf(s.Route2).index;
    const int departure = selectionOf(s.Route3).index;
    const HighlightedLine line = followHighlightedLine(s);
    if (!line.fault.empty() || s.RouteStart == Start::None)
        return line.fault;
    const Point at = line.end;
    if (reception < 0)
        return line.segments == 1 ? "" : "a start alone highlights more than its approach";
    // Departure 0 means that none is chosen, so the first entry of kLineTrackY is not read here.
    // Departure 3, for example, must end at x 20160, y 4800.
    if (departure > 0)
        return at == Point{20160, kLineTrackY[departure]} ? "" : "the through route does not reach its line track";
    // Options count from 0 and tracks from 1: reception 0 is track I.
    const SignalIndex exit = exitSignalOf(static_cast<Track>(reception + 1));
    const MastLine* base = nullptr;
    // Keeps the first mast line listed for the exit signal. base is used below without a test, so
    // kMastLines needs an entry for each exit signal.
    for (const MastLine& m : kMastLines)
        if (m.signal == exit && !base)
            base = &m;
    static constexpr int kTrackY[] = {3240, 1680, 4800};
    // The end must lie at the height of the track, from 0 to 200 units to the right of the mast
    // line's point a: with a.x at 12000, anything from 12000 to 12200 passes.
    const bool atExit = at.y == kTrackY[reception] && at.x >= base->a.x && at.x <= base->a.x + 200;
    return atExit ? "" : "the reception route does not end at its exit signal";
}

// Rules out mixed groups first, then works out the dialogue's state from the selected indexes
// alone and demands the caption and the enabled groups that belong to it. The later tests rely on
// the earlier ones: once they are reached, each group has at most one option selected and is
// wholly on or wholly off.
std::string dialogueFault(const SchemeState& s)
{
    const auto [start, several1] = selectionOf(s.Route1);
    const auto [reception, several2] = selectionOf(s.Route2);
    const auto [departure, several3] = selectionOf(s.Route3);
    if (several1 || several2 || several3)
        return "two options of one group selected";
    const int receptionOn = enabledState(s.Route2, s.routeBEnabled);
    const int departureOn = enabledState(s.Route3, s.routeCEnabled);
    if (receptionOn < 0 || departureOn < 0)
        return "a group half enabled";
    const bool startsOn = s.Route1[1].enabled && s.Route1[2].enabled;
    const bool startsOff = !s.Route1[1].enabled && !s.Route1[2].enabled;
    // Route1(0) must stay enabled in each of the four states, since it takes the route back; the
    // two real starts may be locked, but only together.
    if (!s.Route1[0].enabled || !(startsOn || startsOff))
        return "the start choice half enabled";
    if (start != static_cast<int>(s.RouteStart))
        return "the selected start is not RouteStart";
    if (departure < 0)
        return "no departure selected";

    const bool reset = s.route1Caption0 == kCaptionReset;
    if (!reset && s.route1Caption0 != kCaptionNoRoute)
        return "a wrong caption on Route1(0)";
    if (start == 0) {  // No route
        // Both later groups are off here, yet departure 0 remains selected while no reception is.
        return (!reset && startsOn && receptionOn == 0 && reception < 0 && departureOn == 0 && departure == 0)
                   ? ""
                   : "not the state No route";
    }
    if (reception < 0) {  // Start chosen
        return (!reset && startsOn && receptionOn == 1 && departureOn == 0 && departure == 0) ? ""
                                                                                               : "not the state Start chosen";
    }
    if (s.ReceptionTrack != static_cast<Track>(reception + 1))
        return "the selected reception is not ReceptionTrack";
    // With a reception set the starts lock and the caption turns to reset, while the receptions
    // stay open for another choice.
    if (departure == 0) {  // Reception route set
        return (reset && startsOff && receptionOn == 1 && departureOn == 1) ? "" : "not the state Reception route set";
    }
    // A departure also locks the receptions; the departures stay open.
    return (reset && startsOff && receptionOn == 0 && departureOn == 1) ? "" : "not the state Through route set";
}

std::string proceedFault(const SchemeState& s)
{
    const int reception = selectionOf(s.Route2).index;
    const int departure = selectionOf(s.Route3).index;
    // Anything but R counts as open, Unset included. stateFault runs unsetFault earlier, so a
    // signal without an aspect is reported as that and not as open.
    const auto open = [&](SignalIndex signal) { return s.aspect(signal) != AspectCode::R; };
    if (open(SignalIndex::N) && !(s.RouteStart == Start::Line1 && reception >= 0))
        return "Н open without a route through it";
    if (open(SignalIndex::ND) && !(s.RouteStart == Start::Line2 && reception >= 0))
        return "НД open without a route through it";
    // Works both ways: the exit signal of the through route's track must be open and the other two
    // closed. Reception 1 with departure 3 opens НII and leaves НI and НIII at red.
    for (const MainTrack& t : kMainTracks) {
        const bool through = reception >= 0 && departure > 0 && static_cast<Track>(reception + 1) == t.track;
        if (open(t.exit) != through)
            return "exit signal " + name(t.exit) + (through ? " closed in a through route" : " open without a through route from its track");
    }
    if (s.aspect(SignalIndex::Pre1) == AspectCode::R)
        return "the pre-entrance signal shows red";
    return {};
}

namespace {
// Gathered once from the constants and tables, so a text keeps its position for the whole run. A
// new text that may appear in Info or ReceptionText has to be reachable from here, or textFault
// will report it.
const std::vector<std::string_view>& catalog()
{
    static const std::vector<std::string_view> kTexts = [] {
        std::vector<std::string_view> all = {"", kHeadingText, kPromptFirstStart, kPromptAfterReset, kPromptReception,
                                             kSignalTooltip, kStateTooltip, kCaptionNoRoute, kCaptionReset, kAboutText,
                                             control(ControlId::Info).caption};
        for (const ReceptionRoute& r : kReceptionRoutes)
            all.push_back(r.description);
        for (const ThroughRoute& r : kThroughRoutes) {
            all.push_back(r.fromLine1);
            all.push_back(r.fromLine2);
        }
        for (std::string_view t : kDesignationTexts)
            all.push_back(t);
        for (const AspectText& t : kAspectTexts)
            if (std::find(all.begin(), all.end(), t.text) == all.end())
                all.push_back(t.text);
        return all;
    }();
    return kTexts;
}
}  // namespace

// Compares address and length first, which is quick, and falls back to comparing contents for an
// equal text stored elsewhere.
int textIndex(std::string_view text)
{
    const auto& all = catalog();
    // The state holds views of the constants themselves, so the address nearly always decides.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].data() == text.data() && all[i].size() == text.size())
            return static_cast<int>(i);
    const auto it = std::find(all.begin(), all.end(), text);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

std::string textFault(const SchemeState& s)
{
    if (textIndex(s.Info) < 0)
        return "Info holds a text that is not the program's";
    if (textIndex(s.ReceptionText) < 0)
        return "ReceptionText holds a text that is not the program's";
    if (s.Heading != kHeadingText)
        return "the heading is not the program's";
    // The inner lambda outlives the call that makes it, so it holds tip by value; a reference to
    // the parameter would dangle.
    const auto is = [](std::string_view tip) { return [tip](std::string_view t) { return t == tip; }; };
    if (!std::all_of(s.signalTooltips.begin(), s.signalTooltips.end(), is(kSignalTooltip)) ||
        !std::all_of(s.stateTooltips.begin(), s.stateTooltips.end(), is(kStateTooltip)))
        return "a tooltip is not the one start-up set";
    return {};
}

// Separate from signalFault, which has to let Unset pass because the knowledge check darkens
// signals.
std::string unsetFault(const SchemeState& s)
{
    for (SignalIndex signal : kSignals)
        if (s.aspect(signal) == AspectCode::Unset)
            return name(signal) + " holds no aspect";
    return {};
}

std::string displayFault(const SchemeState& s)
{
    const auto all = [](const auto& attributes, bool on) {
        return std::all_of(attributes.begin(), attributes.end(), [on](bool b) { return b == on; });
    };
    const bool filled = s.checked(DisplayOption::Option0);
    const bool shown = s.checked(DisplayOption::Option3);
    if (!all(s.display.lampFilled, filled))
        return "the lamps are not drawn as Option0 says";
    if (!all(s.display.junctionVisible, s.checked(DisplayOption::Option1)))
        return "the frog marks are not shown as Option1 says";
    if (!all(s.display.signalVisible, s.checked(DisplayOption::Option2)))
        return "the designations are not shown as Option2 says";
    if (s.display.infoVisible != shown || s.display.command1Enabled != shown || !all(s.display.signalEnabled, shown))
        return "Info, Command1 or the designations not enabled as Option3 says";
    // The state does not record which of the two boxes was clicked last, so either may be
    // followed. If both boxes agree, just that value passes; if they differ, both values do, but
    // never a mixture of areas.
    if (!all(s.display.stateEnabled, filled) && !all(s.display.stateEnabled, shown))
        return "the lamp click areas are enabled as neither Option0 nor Option3 says";
    return {};
}

// Sets three accounts of a control side by side: whether the view enables it, whether the view
// shows it, and whether the front door takes its events. An enabled control must be visible, while
// a visible one may well be disabled.
std::string controlFault(const SchemeState& s)
{
    for (const ControlEvent& row : kControlEvents) {
        const ControlId id = row.control;
        const bool enabled = controlEnabled(s, id);
        if (enabled && !controlVisible(s, id))
            return std::string(controlName(id)) + " is enabled but hidden";
        // The values the control can hand on: the first and the last variant, each aspect its head offers.
        std::vector<int> values = {0};
        // A single value of 0 serves the other kinds. For an aspect event, row.a is the slot of
        // the signal and picks that head's codes.
        if (row.kind == EventKind::QuizVariant) {
            values = {kFirstVariant, kLastVariant};
        } else if (row.kind == EventKind::QuizAspect) {
            // The same list in every state: only which one is chosen changes.
            static const std::array<std::vector<int>, kSignalCount> kOffered = [] {
                std::array<std::vector<int>, kSignalCount> all;
                for (SignalIndex signal : kSignals)
                    for (const AspectOption& o : aspectOptions(SchemeState{}, signal))
                        all[slot(signal)].push_back(static_cast<int>(o.code));
                return all;
            }();
            values = kOffered[row.a];
        }
        // eventOf is used without a test for an empty result, so it must know each control in the
        // table with the values chosen above.
        for (int value : values) {
            // (That deliverable() is what reaches a handler, the walks check on every step.)
            const Event e = *eventOf(id, value);
            if (deliverable(s, e) != enabled)
                return describe(e) + (enabled ? " is refused though its control is enabled"
                                              : " is delivered though its control is disabled or hidden");
        }
    }
    return {};
}

std::string stateFault(const SchemeState& s)
{
    if (std::string fault = controlFault(s); !fault.empty())
        return fault;
    if (s.quiz.active) {
        for (auto check : {signalFault, displayFault, quizFault})
            if (std::string fault = check(s); !fault.empty())
                return "in the check: " + fault;
        return {};
    }
    // The first fault ends the run, so the order decides which one is named when several hold.
    for (auto check : {signalFault, unsetFault, routeFault, dialogueFault, proceedFault, textFault, displayFault, quizOffFault})
        if (std::string fault = check(s); !fault.empty())
            return fault;
    return {};
}

// Works on its own copy. The on flags stay, so two states with different timers running still
// differ.
SchemeState withoutStartCounts(SchemeState s)
{
    for (TimerSwitch& t : s.timers)
        t.startCount = 0;
    return s;
}

}  // namespace lumenar::testing
