// What the faces are told to draw and do: the picture's primitives, the areas a change repaints,
// the timers' restarts and the keyboard's way through the controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "actions/control_events.h"
#include "actions/user_actions.h"
#include "quiz/aspect_names.h"
#include "quiz/quiz.h"
#include "quiz/quiz_offers.h"
#include "tests/events.h"
#include "tests/trainer.h"
#include "texts/guide_text.h"
#include "view/focus.h"
#include "view/guide.h"
#include "view/html.h"
#include "view/picture.h"
#include "view/presentation.h"
#include "view/timers.h"

namespace lumenar {
// Found by argument-dependent lookup when a failed expectation prints a BoxF, so it has to stand
// in the namespace of BoxF, outside the test namespace. A box at 10, 20 of size 30 by 40 prints as
// (10, 20 30x40).
void PrintTo(const BoxF& b, std::ostream* os) { *os << "(" << b.left << ", " << b.top << " " << b.width << "x" << b.height << ")"; }
}  // namespace lumenar

namespace lumenar::testing {
namespace {

// Returns a pointer into the picture passed in, valid only as long as that picture lives
// unchanged, or nullptr when the element isn't drawn. The tests on hidden elements rely on that
// nullptr. The index has to fit in 0 to 255, since the cast to a byte would wrap a larger one onto
// another element.
const Primitive* find(const Picture& p, Layer layer, int index)
{
    for (const Primitive& q : p)
        if (q.key == PrimitiveKey{layer, static_cast<std::uint8_t>(index)})
            return &q;
    return nullptr;
}

TEST(Picture, DrawsFrogMarksBeneathSegmentsAndTheRouteOverTheRest)
{
    Trainer session;
    session.route(1, 2, 1);
    const Picture picture = schemePicture(session.s);
    // Gives the position of the layer's first primitive in drawing order, or the picture's size
    // when the layer has none. The comparison below therefore fails if no frog mark is drawn at
    // all.
    const auto firstOf = [&](Layer layer) {
        return std::ranges::find_if(picture, [layer](const Primitive& p) { return p.key.layer == layer; }) - picture.begin();
    };
    EXPECT_LT(firstOf(Layer::Junction), firstOf(Layer::Segment));
    // Once a route segment is drawn, no normal one follows.
    bool routeSeen = false;
    for (const Primitive& p : picture) {
        if (p.key.layer != Layer::Segment)
            continue;
        // The primitive's key index is also the segment's index in the model, so the expected look
        // is read from the state and not from the picture.
        const bool route = session.s.segments[p.key.index] == SegmentStyle::Route;
        EXPECT_FALSE(routeSeen && !route) << "normal segment " << int(p.key.index) << " over the route";
        // Latched after the check, so a route segment never fails on its own account. For the
        // order normal, route, normal the flag is false, false, true on entry, and only the third
        // segment fails.
        routeSeen |= route;
        EXPECT_EQ(p.strokePx, route ? 5 : 3);
        EXPECT_EQ(p.stroke, fixedInk(route ? 0x00FF00u : 0x000000u));
    }
}

TEST(Picture, HidesWhatTheDisplayOptionsHideAndGreysDisabledDesignations)
{
    Trainer session;
    session.option(DisplayOption::Option3);  // designations disabled, still shown
    Picture picture = schemePicture(session.s);
    for (int i = 0; i < kSignalCount; ++i) {
        const Primitive* text = find(picture, Layer::DesignationText, i);
        // An ASSERT, because the next line dereferences the pointer: a missing designation has to
        // end the test here.
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->stroke.disabled) << "designation " << i;
    }
    // Designations and frog marks that are hidden leave the picture altogether, so find gives
    // nullptr for them. Hidden lamps differ: their primitives stay, with a fill that isn't
    // visible.
    session.option(DisplayOption::Option0).option(DisplayOption::Option1).option(DisplayOption::Option2);
    picture = schemePicture(session.s);
    for (int i = 0; i < kSignalCount; ++i)
        EXPECT_EQ(find(picture, Layer::DesignationText, i), nullptr);
    for (int i = 0; i < kJunctionCount; ++i)
        EXPECT_EQ(find(picture, Layer::Junction, i), nullptr);
    for (const LampGeometry& g : kLampGeometry)
        EXPECT_FALSE(find(picture, Layer::Lamp, g.id.slot)->fill.visible());
}

TEST(Picture, AnExposedBoxKeepsWhatItTouchesInOrder)
{
    Trainer session;
    const Picture all = schemePicture(session.s);
    // The exposed area is exactly one lamp's box. That lamp has to be in the partial picture and
    // another lamp of the same signal must not be, which shows the cut is made by place and not by
    // signal.
    const BoxF lampBox = boxOf(geometryOf(Light3(0)).box);
    const Picture part = schemePicture(session.s, lampBox);
    EXPECT_NE(find(part, Layer::Lamp, Light3(0).slot), nullptr);
    EXPECT_EQ(find(part, Layer::Lamp, Light0(0).slot), nullptr);
    EXPECT_LT(part.size(), all.size());
    // Each primitive is projected to its position in the full picture, and those positions have to
    // ascend. Positions 2, 5, 9 pass; 5, 2, 9 would mean that the partial repaint stacks elements
    // differently from the full one.
    EXPECT_TRUE(std::ranges::is_sorted(part, {}, [&](const Primitive& p) {
        return std::ranges::find(all, p) - all.begin();
    }));
}

// The elements whose look the model says changed: segments by style, lamps by colour or fill,
// designations by visibility or greying, frog marks by visibility.
std::vector<PrimitiveKey> changedElements(const SchemeState& a, const SchemeState& b)
{
    // Worked out from the two model states without looking at a picture, so that the test below
    // compares changedAreas with an independent answer. A new visible property of the model needs
    // its rule here too, or its repaint will count as unexpected.
    std::vector<PrimitiveKey> keys;
    const auto add = [&](Layer layer, int i) { keys.push_back({layer, static_cast<std::uint8_t>(i)}); };
    for (int i = 0; i < kSegmentCount; ++i)
        if (a.segments[i] != b.segments[i])
            add(Layer::Segment, i);
    // The colour is compared only when the fill flags agree and the lamp is filled, which means
    // filled in both states. Turning from hollow to filled counts by itself, whatever the colours.
    for (int i = 0; i < kLampCount; ++i)
        if (a.display.lampFilled[i] != b.display.lampFilled[i] || (a.display.lampFilled[i] && a.lamps[i] != b.lamps[i]))
            add(Layer::Lamp, i);  // a hollow lamp changes its colour unseen
    for (int i = 0; i < kSignalCount; ++i) {
        if (a.display.signalVisible[i] != b.display.signalVisible[i]) {
            add(Layer::DesignationBox, i);
            add(Layer::DesignationBorder, i);
        }
        // Greying touches the text alone, while a change of visibility adds all three parts. A
        // hidden designation that is greyed still gets a key here, but it yields no expected area,
        // as neither picture holds its text.
        if (a.display.signalVisible[i] != b.display.signalVisible[i] || a.display.signalEnabled[i] != b.display.signalEnabled[i])
            add(Layer::DesignationText, i);
    }
    for (int i = 0; i < kJunctionCount; ++i)
        if (a.display.junctionVisible[i] != b.display.junctionVisible[i])
            add(Layer::Junction, i);
    return keys;
}


// Makes two lists of boxes comparable whatever their order and repeats. The sort has to come
// first, because std::unique drops only neighbouring equals. It works on its own copy, so the
// caller's list stays as it was, and an empty list stays empty.
std::vector<BoxF> sortedUnique(std::vector<BoxF> boxes)
{
    const auto order = [](const BoxF& b) { return std::tuple(b.left, b.top, b.width, b.height); };
    std::ranges::sort(boxes, {}, order);
    boxes.erase(std::unique(boxes.begin(), boxes.end()), boxes.end());
    return boxes;
}

// Each kind of event repaints exactly what it changed, and never the controls under the scheme.
TEST(ChangedAreas, AreTheBoundsOfTheChangedElementsAlone)
{
    Trainer session;
    // Runs one action on the shared session and checks the areas between the pictures before and
    // after it. It returns the number of areas as changedAreas gave them, before repeats are
    // removed, so a caller can also check the count.
    const auto step = [&](const char* what, auto&& act) {
        // A full copy, taken before the action runs; a reference would follow the session and make
        // both pictures the same.
        const SchemeState before = session.s;
        act();
        const Picture was = schemePicture(before);
        const Picture now = schemePicture(session.s);
        const std::vector<BoxF> areas = changedAreas(was, now);
        std::vector<BoxF> expected;
        // Each changed element is looked up in both pictures: one that vanished has bounds only in
        // the old picture, one that appeared only in the new. One present in both adds its bounds
        // twice, and sortedUnique folds these into one when they are equal.
        for (PrimitiveKey k : changedElements(before, session.s))
            for (const Picture* p : {&was, &now})
                if (const Primitive* q = find(*p, k.layer, k.index))
                    expected.push_back(q->bounds);
        EXPECT_EQ(sortedUnique(areas), sortedUnique(expected)) << what;
        for (const BoxF& b : areas)
            for (ControlId c : {ControlId::Routes, ControlId::Options, ControlId::Info})
                EXPECT_FALSE(b.intersects(boxOf(control(c).box))) << what << " repaints " << controlName(c);
        return areas.size();
    };
    // The steps share one session, and each starts from the state the one before it left. The
    // order matters: the reception waits for a start, and the tick needs the lamps that the route
    // has set flashing.
    step("start", [&] { session.start(1); });
    step("reception", [&] { session.receive(1); });
    step("departure", [&] { session.depart(3); });
    EXPECT_EQ(step("tick", [&] { session.tick(TimerId::Timer5); }), 1u) << "a tick repaints its lamp alone";
    EXPECT_EQ(step("explanation", [&] { session.lamps(3); }), 0u);
    step("hollow lamps", [&] { session.option(DisplayOption::Option0); });
    step("designations greyed", [&] { session.option(DisplayOption::Option3); });
    step("designations hidden", [&] { session.option(DisplayOption::Option2); });
    step("frog marks hidden", [&] { session.option(DisplayOption::Option1); });
    step("reset", [&] { session.start(0); });
    step("designations shown", [&] { session.option(DisplayOption::Option2); });
    step("frog marks shown", [&] { session.option(DisplayOption::Option1); });
    step("lamps filled", [&] { session.option(DisplayOption::Option0); });
}

TEST(ChangedAreas, EmptyForTheSamePicture)
{
    Trainer session;
    EXPECT_TRUE(changedAreas(schemePicture(session.s), schemePicture(session.s)).empty());
}

// clang-format off
struct TimerCase { const char* name; bool running; std::uint32_t seen; TimerSwitch now; TimerCommand expected; };
// Each row gives whether the face's own timer runs, the start count the face saw last, and the
// model's switch as on or off with its start count. The fourth row shows why the count is needed:
// the switch is on before and after, and only the step from 1 to 2 tells the face to restart. A
// switch that is off asks for a stop only if the timer still runs.
const TimerCase kTimerCases[] = {
    {"off and still",              false, 0, {false, 0}, TimerCommand::Keep},
    {"switched on",                false, 0, {true, 1},  TimerCommand::Start},
    {"on and running",             true,  1, {true, 1},  TimerCommand::Keep},
    {"switched off and on again",  true,  1, {true, 2},  TimerCommand::Start},
    {"switched off",               true,  1, {false, 1}, TimerCommand::Stop},
    {"off, stopped before",        false, 1, {false, 1}, TimerCommand::Keep},
};
// clang-format on

TEST(TimerCommands, FollowTheSwitches)
{
    for (const TimerCase& c : kTimerCases)
        EXPECT_EQ(timerCommand(c.running, c.seen, c.now), c.expected) << c.name;
}

// A handler that darkens a flashing signal and lights it again counts a new switching on, which
// the faces see as a restart of the period.
TEST(TimerCommands, ARouteSetAgainRestartsTheFlashingPeriod)
{
    Trainer session;
    session.route(1, 1, 3);  // НI flashes by Timer7
    // Kept by value, as the departure changes the session's switch. Its start count plays the part
    // of what a face remembers from its last look.
    const TimerSwitch first = session.s.timer(TimerId::Timer7);
    session.depart(2);  // НI darkened and lit anew
    EXPECT_EQ(timerCommand(true, first.startCount, session.s.timer(TimerId::Timer7)), TimerCommand::Start);
    session.tick(TimerId::Timer7);
    // Taken again after the tick, so the last check covers only the request for an explanation:
    // that leaves the start count alone, and the running period goes on undisturbed.
    const TimerSwitch second = session.s.timer(TimerId::Timer7);
    session.lamps(4);
    EXPECT_EQ(timerCommand(true, second.startCount, session.s.timer(TimerId::Timer7)), TimerCommand::Keep);
}

TEST(Focus, TabEntersEachGroupAtItsSelectedOrFirstEnabledOption)
{
    // The last argument of nextFocus is the direction, true for forward and false for back, and an
    // empty starting point means that nothing has the focus yet. The order is a ring: forward from
    // the guide's button leads to the first stop, and back from the first stop to the guide's
    // button.
    Trainer session;
    using enum ControlId;
    EXPECT_EQ(nextFocus(session.s, std::nullopt, true), Route1_0);
    EXPECT_EQ(nextFocus(session.s, Route1_0, true), Option1) << "later steps disabled at start-up";
    EXPECT_EQ(nextFocus(session.s, Command1, true), QuizToggle) << "the knowledge check's one stop";
    EXPECT_EQ(nextFocus(session.s, QuizToggle, true), Guide) << "its other stops hidden; the guide's button last";
    EXPECT_EQ(nextFocus(session.s, Guide, true), Route1_0);
    EXPECT_EQ(nextFocus(session.s, Route1_0, false), Guide);
    session.start(1);
    EXPECT_EQ(nextFocus(session.s, Route1_1, true), Route2_0) << "nothing selected: first in tab order";
    session.receive(1);
    EXPECT_EQ(nextFocus(session.s, Route2_1, true), Route3_0);
    EXPECT_EQ(nextFocus(session.s, Route3_0, false), Route2_1);
    EXPECT_EQ(nextFocus(session.s, Route2_1, false), Route1_0) << "selected start disabled: enter at Сброс";
    session.option(DisplayOption::Option3);
    EXPECT_EQ(nextFocus(session.s, Option0, true), QuizToggle) << "Инфо disabled";
    ASSERT_TRUE(deliver(session.s, {EventKind::Guide, 1}));
    EXPECT_EQ(nextFocus(session.s, Option0, true), std::nullopt) << "behind the open guide, nothing takes the focus";
}

// A face's document: every container's controls by their place, the table's order among equals,
// each container's contents at the container. Read in that order, the stops come in the Tab
// order, and every label comes right before the control it names or tells.
TEST(Focus, TheDocumentOrderIsTheFocusOrderWithEachLabelBeforeItsControl)
{
    std::vector<ControlId> document;
    // A depth-first walk that writes each control before its own contents. The lambda has no name
    // inside its body, so it is handed to itself as self, and the return type is spelled out
    // because the recursive call comes before it could be deduced.
    const auto walk = [&](const auto& self, ControlId container) -> void {
        std::vector<const ControlGeometry*> contents;
        for (const ControlGeometry& g : allControls())
            if (g.container == container)
                contents.push_back(&g);
        // Has to be a stable sort: controls with an equal place keep the order of the table, which
        // std::sort wouldn't promise.
        std::stable_sort(contents.begin(), contents.end(), [](const ControlGeometry* a, const ControlGeometry* b) {
            return documentPlaceOf(a->id) < documentPlaceOf(b->id);
        });
        for (const ControlGeometry* g : contents) {
            document.push_back(g->id);
            self(self, g->id);
        }
    };
    walk(walk, ControlId::Scheme);
    // Equal counts show that the walk from the scheme reached the whole table. A control whose
    // container doesn't lead back to the scheme would be missing here, and the searches below
    // would not find it.
    ASSERT_EQ(document.size(), allControls().size());

    std::vector<ControlId> stops;
    // Only a control that is its own focus stop is collected; one that maps to another control's
    // stop, or to none, is passed over. The comparison below takes both ends of both ranges, so a
    // missing or extra stop fails too.
    for (ControlId id : document)
        if (focusStopOf(id) == id)
            stops.push_back(id);
    EXPECT_TRUE(std::equal(stops.begin(), stops.end(), kAllFocusStops.begin(), kAllFocusStops.end()));
    const auto at = [&](ControlId id) { return std::find(document.begin(), document.end(), id) - document.begin(); };
    for (const ControlPresentation& p : tables::presented::kPresentations)
        for (std::optional<ControlId> label : {p.labelledBy, p.describedBy}) {
            // A describing control that takes the focus itself is exempt, since its place is fixed
            // by the Tab order. Any other label has to stand directly before its control: a label
            // at position 7 needs the control at 8.
            if (label && !focusStopOf(*label)) {
                EXPECT_EQ(at(*label) + 1, at(p.id)) << controlName(p.id);
            }
        }
    EXPECT_EQ(document.front(), ControlId::Heading) << "the heading first";
}

TEST(Focus, TheKnowledgeCheckAddsItsStopsAfterTheDemonstrations)
{
    Trainer session;
    using enum ControlId;
    ASSERT_TRUE(clickQuizToggle(session.s));
    EXPECT_EQ(nextFocus(session.s, QuizToggle, true), QuizSignal0) << "the signals offer their aspects";
    EXPECT_EQ(nextFocus(session.s, QuizSignal5, true), QuizInfo) << "nothing to check yet; the panel to read";
    EXPECT_EQ(nextFocus(session.s, QuizInfo, true), QuizVariant);
    // The group is entered at its selected option, yet leaving it from any option goes past the
    // whole group, as the step from QuizLength0 to QuizExam shows.
    EXPECT_EQ(nextFocus(session.s, QuizVariant, true), QuizLength2) << "the length's group at its selected 24";
    EXPECT_EQ(nextFocus(session.s, QuizLength0, true), QuizExam) << "one stop for the group";
    EXPECT_EQ(nextFocus(session.s, QuizExam, true), QuizOrder);
    EXPECT_EQ(nextFocus(session.s, QuizOrder, true), QuizStudent);
    EXPECT_EQ(nextFocus(session.s, QuizStudent, true), QuizGroup);
    EXPECT_EQ(nextFocus(session.s, QuizGroup, true), QuizKind0);
    EXPECT_EQ(nextFocus(session.s, QuizKind0, true), QuizKind1);
    EXPECT_EQ(nextFocus(session.s, QuizKind2, true), Guide) << "\"Результат\": nothing to show yet";
    // With these two clicked off, one kind is left. QuizKind0, which followed QuizGroup a moment
    // ago, no longer takes the focus, so the same step now lands on QuizKind1.
    ASSERT_TRUE(clickQuizKind(session.s, QuizKind::Route));
    ASSERT_TRUE(clickQuizKind(session.s, QuizKind::Meaning));
    EXPECT_EQ(nextFocus(session.s, QuizGroup, true), QuizKind1) << "the last kind asked stays: its box takes no click";
    EXPECT_EQ(arrowTarget(session.s, QuizLength2, true), QuizLength0) << "round from 24 to 8";
    EXPECT_EQ(nextFocus(session.s, Guide, true), Option1) << "the dialogue shows the route, disabled";
    EXPECT_EQ(nextFocus(session.s, Option1, false), Guide);
    EXPECT_FALSE(controlEnabled(session.s, Command1)) << "Инфо rests during the check";
    EXPECT_FALSE(controlVisible(session.s, Info));
    EXPECT_TRUE(controlVisible(session.s, QuizInfo));
}

TEST(Focus, ArrowsGoByScreenOrderAndSkipDisabledOptions)
{
    // Forward, the group runs Route1_0, Route1_2, Route1_1 and round again, which is not the order
    // of the numbers. An empty result means there is no other option to go to: the rest of the
    // group is disabled, or the control, like Option0, is not part of an option group.
    Trainer session;
    using enum ControlId;
    EXPECT_EQ(arrowTarget(session.s, Route1_0, true), Route1_2) << "2 lies below Нет";
    EXPECT_EQ(arrowTarget(session.s, Route1_2, true), Route1_1);
    EXPECT_EQ(arrowTarget(session.s, Route1_1, true), Route1_0) << "round at the end";
    EXPECT_EQ(arrowTarget(session.s, Route1_0, false), Route1_1);
    session.route(1, 2);
    EXPECT_EQ(arrowTarget(session.s, Route1_0, true), std::nullopt) << "starts locked";
    EXPECT_EQ(arrowTarget(session.s, Route2_1, true), Route2_0);
    EXPECT_EQ(arrowTarget(session.s, Route3_0, true), Route3_2);
    EXPECT_EQ(arrowTarget(session.s, Option0, true), std::nullopt);
}

TEST(Focus, StartsAtTheFirstStopAndComesBackFromAPanelWhereItIsStillTaken)
{
    // focusBack is given the control that had the focus and returns it only while it can still
    // take it. Otherwise the result is empty, with no substitute chosen, as it also is when
    // nothing had the focus.
    Trainer session;
    using enum ControlId;
    EXPECT_EQ(firstFocus(session.s), Route1_0) << "the route's start \"Нет\"";
    EXPECT_EQ(focusBack(session.s, Route1_1), Route1_1);
    EXPECT_EQ(focusBack(session.s, Route2_0), std::nullopt) << "the reception waits for a start";
    EXPECT_EQ(focusBack(session.s, std::nullopt), std::nullopt);
    session.route(1, 2);
    EXPECT_EQ(focusBack(session.s, Route1_1), std::nullopt) << "the start locked by the route set meanwhile";
}

// What the faces present beyond place, font and caption: a label names or tells only a control
// next to it, and a field takes exactly as many characters as the core keeps.
TEST(Presentation, LabelsNameFieldsAndFieldsTakeWhatTheCoreKeeps)
{
    std::set<ControlId> rows;
    for (const ControlPresentation& p : kPresentations) {
        // The set refuses a second insertion of the same id, and that turns a duplicate row into a
        // failure naming the control.
        EXPECT_TRUE(rows.insert(p.id).second) << controlName(p.id) << " has two rows";
        for (std::optional<ControlId> label : {p.labelledBy, p.describedBy}) {
            if (label) {
                EXPECT_EQ(control(*label).kind, ControlKind::Label) << controlName(p.id);
            }
        }
    }
    for (const ControlGeometry& c : allControls()) {
        const ControlPresentation p = presentationOf(c.id);
        EXPECT_EQ(p.id, c.id);
        // Zero stands for no limit of length and is required of each control that isn't a text
        // field, so a limit set on another kind by mistake fails as well.
        EXPECT_EQ(p.maxLength, c.kind == ControlKind::TextField ? kStudentFieldLength : 0) << controlName(c.id);
        if (c.kind == ControlKind::TextField || c.kind == ControlKind::SpinBox || c.kind == ControlKind::ChoiceList) {
            EXPECT_TRUE(p.labelledBy) << controlName(c.id) << " has no caption of its own";
        }
    }
    using enum ControlId;
    for (ControlId label : {QuizVariantLabel, QuizStudentLabel, QuizGroupLabel, QuizStatus})
        EXPECT_EQ(presentationOf(label).align, Alignment::Right) << controlName(label) << ": up to what it stands before";
    EXPECT_EQ(presentationOf(Route1_0).align, Alignment::Left);
    EXPECT_EQ(presentationOf(Heading).role, ControlRole::Title);
}

TEST(Keys, DoOnEachKindWhatBothFacesDo)
{
    using enum ControlKind;
    using enum Key;
    using enum KeyAction;
    // One key on one kind of control. An empty kind means that no control has the focus; Own means
    // the key is left to the control itself.
    struct Case {
        std::optional<ControlKind> on;
        Key key;
        KeyAction does;
    };
    // Enter confirms in a field that is typed into, but presses a button and opens a signal's
    // list. F1 leads to the guide everywhere here, and a text field has its entry confirmed first.
    // In the failure message, -1 marks the case with no control.
    for (const Case& c : std::initializer_list<Case>{
             {OptionButton, Down, SelectNext}, {OptionButton, Right, SelectNext},
             {OptionButton, Up, SelectPrevious}, {OptionButton, Left, SelectPrevious},
             {OptionButton, Enter, Own},
             {PushButton, Enter, Press}, {PushButton, Down, Own},
             {SignalChooser, Down, OpenList}, {SignalChooser, Enter, OpenList}, {SignalChooser, Up, Own},
             {SpinBox, Enter, Confirm}, {SpinBox, Down, Own}, {TextField, Enter, Confirm},
             {TextField, F1, ConfirmAndGuide}, {SpinBox, F1, Guide}, {CheckBox, F1, Guide}, {std::nullopt, F1, Guide},
             {std::nullopt, Enter, Own}, {ChoiceList, Down, Own},
         })
        EXPECT_EQ(keyAction(c.on, c.key), c.does)
            << (c.on ? static_cast<int>(*c.on) : -1) << " key " << static_cast<int>(c.key);
}

}  // namespace
}  // namespace lumenar::testing

namespace lumenar::testing {
namespace {

// The guide over the scheme: opened by its button's event, it lets nothing but its closing and the
// timers' ticks through, and the scheme and the dialogue stand as they were when it closes.
TEST(Guide, WhileOpenNothingButItsClosingAndTheTicksIsDelivered)
{
    Trainer session;
    session.route(1, 2, 1);  // 1 → II → 1: flashing lamps, so there are ticks to deliver
    const SchemeState before = session.s;
    const Event open = *eventOf(ControlId::Guide);
    ASSERT_TRUE(deliver(session.s, open));
    EXPECT_TRUE(guideShown(session.s));
    EXPECT_FALSE(deliverable(session.s, open)) << "open once";
    // Two kinds of event are left out of the refusal check: ticks, and the guide event with
    // argument 0, which closes the guide. Argument 1 opens it, and the check further down shows
    // that 2 is refused.
    for (const Event& e : allEvents()) {
        if (e.kind == EventKind::Tick || (e.kind == EventKind::Guide && e.a == 0))
            continue;
        EXPECT_FALSE(deliverable(session.s, e)) << describe(e) << " behind the guide";
    }
    for (const ControlEvent& row : kControlEvents)
        EXPECT_FALSE(controlEnabled(session.s, row.control)) << controlName(row.control) << " enabled behind the guide";
    EXPECT_EQ(nextFocus(session.s, std::nullopt, true), std::nullopt);
    int ticks = 0;
    // Each timer is ticked once, and the results are added up as a count of ticks delivered. A
    // single one is enough, since only the timers of flashing lamps are expected to run.
    for (TimerId t : kTimers)
        ticks += tickTimer(session.s, t);
    EXPECT_GT(ticks, 0) << "the lamps flash on behind the guide";
    EXPECT_FALSE(deliverable(session.s, {EventKind::Guide, 2}));
    ASSERT_TRUE(deliver(session.s, {EventKind::Guide, 0}));
    EXPECT_FALSE(guideShown(session.s));
    // The ticks above may have changed the lamps and timers, so these two are set back in a copy.
    // The comparison then covers the whole remaining state, and a field added to SchemeState is
    // checked without a change here.
    SchemeState flashedBack = session.s;
    flashedBack.lamps = before.lamps;
    flashedBack.timers = before.timers;
    EXPECT_TRUE(flashedBack == before) << "the route and the dialogue as they were";
    EXPECT_TRUE(controlEnabled(session.s, ControlId::Guide));
}

TEST(Guide, DoesNotOpenWhileTheQuestionWaits)
{
    Trainer session;
    // The knowledge check has to be on before any answer can be given. The loop then gives each
    // signal its first offered aspect; whether it is right doesn't matter, only that there is
    // something to check.
    ASSERT_TRUE(clickQuizToggle(session.s));
    // One answer checked, then a new variant: the question asks before the round is lost.
    for (SignalIndex signal : kSignals)
        clickQuizAspect(session.s, slot(signal), aspectChoices(signal).front().code);
    ASSERT_TRUE(deliver(session.s, {EventKind::QuizCheck}));
    // The remainder keeps the number within 1 to 99 and makes it differ from the current one: 5
    // gives 6, and 99 gives 1. Asking for the same variant would be no change to put a question
    // about.
    ASSERT_TRUE(deliver(session.s, {EventKind::QuizVariant, session.s.quiz.variant % 99 + 1}));
    ASSERT_TRUE(newRoundAsked(session.s.quiz));
    EXPECT_FALSE(deliverable(session.s, *eventOf(ControlId::Guide)));
    EXPECT_FALSE(controlEnabled(session.s, ControlId::Guide));
}

TEST(Guide, ItsHtmlHoldsEveryRowOnceEscapedAndItemsInLists)
{
    // The doubled ampersand shows that each one is replaced, and the exact result also rules out
    // double escaping, where the ampersand of a finished entity would be escaped again.
    EXPECT_EQ(escapeHtml("a < b && c > d"), "a &lt; b &amp;&amp; c &gt; d");
    const std::string& html = guideHtml();
    for (const GuideRow& row : kGuide) {
        const std::string text = escapeHtml(row.text);
        const std::string_view tag = row.block == GuideBlock::Heading ? "h2" : row.block == GuideBlock::Paragraph ? "p" : "li";
        const std::string element = "<" + std::string(tag) + ">" + text + "</" + std::string(tag) + ">";
        // The text has to be unique in the table, or the search below could find another row's
        // element and pass for a row that is missing.
        EXPECT_EQ(std::count_if(kGuide.begin(), kGuide.end(), [&](const GuideRow& r) { return r.text == row.text; }), 1);
        EXPECT_NE(html.find(element), std::string::npos) << row.text;
    }
    // Every item inside a list, every list closed: as many <ul> as runs of items.
    int runs = 0;
    // Counts the items that begin a run: the first row, or one whose predecessor isn't an item.
    // Heading, item, item, paragraph, item gives 2. The test for zero comes first, so the row
    // before the first is never read.
    for (std::size_t i = 0; i < kGuide.size(); ++i)
        runs += kGuide[i].block == GuideBlock::Item && (i == 0 || kGuide[i - 1].block != GuideBlock::Item);
    std::size_t opened = 0, closed = 0;
    // Each search resumes one character after the last hit, or it would find the same tag for
    // ever. The opening tag's text doesn't occur within the closing one, so the two counts stay
    // separate.
    for (std::size_t at = html.find("<ul>"); at != std::string::npos; at = html.find("<ul>", at + 1))
        ++opened;
    for (std::size_t at = html.find("</ul>"); at != std::string::npos; at = html.find("</ul>", at + 1))
        ++closed;
    EXPECT_EQ(opened, std::size_t(runs));
    EXPECT_EQ(closed, std::size_t(runs));
    const std::string document = guideDocument();
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // document's beginning without scanning the rest. The next line requires the guide's body to
    // be inside it unaltered.
    EXPECT_EQ(document.rfind("<!DOCTYPE html>\n<html lang=\"ru\">", 0), 0u);
    EXPECT_NE(document.find(html), std::string::npos);
}

}  // namespace
}  // namespace lumenar::testing
