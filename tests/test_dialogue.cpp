// Start-up and the states and transitions of the three-step route dialogue.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "model/controls.h"
#include "tests/trainer.h"

namespace lumenar::testing {
namespace {

// What the option groups show: the columns of the dialogue's state table.
struct DialogueView {
    // "Нет" until a reception is set, "Сброс" from then on: option 0 of the first group stays
    // clickable throughout and turns from "no route" into the reset.
    std::string caption0;
    bool startsEnabled;
    int selectedStart;  // -1 none
    bool receptionEnabled;
    // -1 means nothing chosen yet. It can't be 0, because reception 0 is a real choice ("S1 R0
    // D2").
    int selectedReception;
    bool departureEnabled;
    // Here option 0 itself means no departure, so an untouched group reads 0 and not -1.
    int selectedDeparture;
    int routeStart;
    friend bool operator==(const DialogueView&, const DialogueView&) = default;
};

// GoogleTest finds this operator by argument-dependent lookup and prints both views when a
// comparison fails; without it the failure would show raw bytes.
std::ostream& operator<<(std::ostream& os, const DialogueView& v)
{
    return os << "{" << v.caption0 << ", starts " << v.startsEnabled << ", start " << v.selectedStart << ", reception "
              << v.receptionEnabled << "/" << v.selectedReception << ", departure " << v.departureEnabled << "/"
              << v.selectedDeparture << ", RouteStart " << v.routeStart << "}";
}

// Index of the chosen option. EXPECT rather than ASSERT is needed here, since the ASSERT macros
// work only in functions returning void; a failure is recorded and the index is still returned.
template <std::size_t N>
int selected(const std::array<OptionButton, N>& group)
{
    const Selection selection = selectionOf(group);
    EXPECT_FALSE(selection.several) << "two options of one group selected";
    return selection.index;
}

// Reduces a group to one flag and checks on the way that it is consistent: options wholly on or
// wholly off, and the frame the same. A mixed group clears both flags, fails the test and returns
// false.
template <std::size_t N>
bool allEnabled(const std::array<OptionButton, N>& group, bool frame)
{
    bool all = true, none = true;
    for (const OptionButton& b : group)
        (b.enabled ? none : all) = false;
    EXPECT_TRUE(all || none) << "a group half enabled";
    EXPECT_EQ(frame, all) << "frame and options disagree";
    return all;
}

// Reads the state into the form the expected views use. Taking a view also asserts, so a test that
// calls it checks the groups' consistency as well.
DialogueView viewOf(const SchemeState& s)
{
    EXPECT_TRUE(s.Route1[0].enabled);
    // Options 1 and 2 must agree, because the view records only option 1 as startsEnabled; option
    // 0 is left out of that flag and must stay enabled in every state viewed.
    EXPECT_EQ(s.Route1[1].enabled, s.Route1[2].enabled);
    return {std::string(s.route1Caption0),
            s.Route1[1].enabled,
            selected(s.Route1),
            allEnabled(s.Route2, s.routeBEnabled),
            selected(s.Route2),
            allEnabled(s.Route3, s.routeCEnabled),
            selected(s.Route3),
            static_cast<int>(s.RouteStart)};
}

// The expected views, one function per dialogue state. The start moves the dialogue on by enabling
// receptions, and a reception enables departures while locking the starts.
DialogueView noRoute() { return {"Нет", true, 0, false, -1, false, 0, 0}; }
DialogueView startChosen(int start) { return {"Нет", true, start, true, -1, false, 0, start}; }
// The starts are locked but the chosen one stays selected, and RouteStart keeps its number.
DialogueView receptionSet(int start, int reception) { return {"Сброс", false, start, true, reception, true, 0, start}; }
DialogueView throughSet(int start, int reception, int departure)
{
    // With a departure set the receptions are locked too. Changing the reception means choosing
    // departure 0 first, as in "S1 R1 D1 D0 R2".
    return {"Сброс", false, start, false, reception, true, departure, start};
}

TEST(StartUp, ClosesEverySignalAndOpensOnlyTheStartChoice)
{
    Trainer session;
    const SchemeState& s = session.s;
    EXPECT_EQ(viewOf(s), noRoute());
    for (SegmentStyle style : s.segments)
        EXPECT_EQ(style, SegmentStyle::Normal);
    EXPECT_EQ(s.aspects, kRestAspects);
    EXPECT_EQ(s.lamp(Light0(0)), LampColour::Yellow);
    EXPECT_EQ(runningTimers(s), std::set<int>{});
    EXPECT_EQ(freshAspectFault(s), "");
    EXPECT_EQ(s.Heading, "ВЗАИМНЫЕ ЗАВИСИМОСТИ СИГНАЛЬНЫХ ПОКАЗАНИЙ СВЕТОФОРОВ ПРОМЕЖУТОЧНОЙ СТАНЦИИ");
    // No full stop here, unlike the prompt shown after a return to no route ("Укажите начало
    // маршрута."); the two texts are compared exactly.
    EXPECT_EQ(s.Info, "Укажите начало маршрута");
    for (int i = 0; i < kSignalCount; ++i) {
        EXPECT_EQ(s.signalTooltips[i], "Щелкните по обозначению светофора для получения дополнительной информации");
        EXPECT_EQ(s.stateTooltips[i], "Щелкните по сигналу светофора для получения дополнительной информации");
    }
    EXPECT_EQ(s.ReceptionTrack, Track::None);
    EXPECT_EQ(s.ReceptionText, "");
}

TEST(StartUp, TheWindowIsCreatedWithTheCaptionsOfItsControls)
{
    // A bare state, not run through Trainer, so this checks the initial values themselves against
    // the control table.
    const SchemeState created;
    EXPECT_EQ(created.route1Caption0, control(ControlId::Route1_0).caption);
    EXPECT_EQ(created.Info, control(ControlId::Info).caption);
    EXPECT_TRUE(created.Route1[0].selected);
    EXPECT_TRUE(created.Route3[0].selected);
    EXPECT_EQ(selected(created.Route2), -1);
}

// Each row: the clicks from start-up ("S1" start 1, "R2" reception Route2(2), "D3" departure 3),
// then the dialogue state reached and the prompt shown.
struct Transition {
    const char* name;
    const char* clicks;
    DialogueView to;
    const char* info;  // nullptr: a route description
};

// Each click takes three characters: letter, digit, blank. "S1 R0 D2" is read at 0, 3 and 6; the
// last click needs no trailing blank and an empty string plays nothing. Indices are therefore
// single digits, and an unknown letter is skipped without a failure.
void play(Trainer& session, const std::string& clicks)
{
    for (std::size_t i = 0; i + 1 < clicks.size(); i += 3) {
        const int n = clicks[i + 1] - '0';
        switch (clicks[i]) {
        case 'S': session.start(n); break;
        case 'R': session.receive(n); break;
        case 'D': session.depart(n); break;
        }
    }
}

// clang-format off
const Transition kTransitions[] = {
    {"NoRoute_Start1",               "S1",             startChosen(1),        "Укажите путь приема."},
    {"NoRoute_Start2",               "S2",             startChosen(2),        "Укажите путь приема."},
    {"NoRoute_NoRouteAgain",         "S0",             noRoute(),             "Укажите начало маршрута."},
    {"Start_OtherStart",             "S1 S2",          startChosen(2),        "Укажите путь приема."},
    {"Start_Nyet",                   "S2 S0",          noRoute(),             "Укажите начало маршрута."},
    {"Start_Reception",              "S1 R1",          receptionSet(1, 1),    nullptr},
    {"Reception_OtherTrack",         "S2 R1 R2",       receptionSet(2, 2),    nullptr},
    {"Reception_Departure",          "S1 R0 D2",       throughSet(1, 0, 2),   nullptr},
    {"Reception_Reset",              "S1 R0 S0",       noRoute(),             "Укажите начало маршрута."},
    {"Through_OtherDeparture",       "S2 R2 D1 D3",    throughSet(2, 2, 3),   nullptr},
    {"Through_NoDeparture",          "S1 R1 D3 D0",    receptionSet(1, 1),    nullptr},
    {"Through_Reset",                "S1 R2 D3 S0",    noRoute(),             "Укажите начало маршрута."},
    {"Through_NoDeparture_Reception","S1 R1 D1 D0 R2", receptionSet(1, 2),    nullptr},
};
// clang-format on

void PrintTo(const Transition& c, std::ostream* os) { *os << c.name; }

class DialogueTransition : public ::testing::TestWithParam<Transition> {};

TEST_P(DialogueTransition, ReachesItsState)
{
    const Transition& t = GetParam();
    Trainer session;
    play(session, t.clicks);
    EXPECT_EQ(viewOf(session.s), t.to);
    // Route descriptions are checked only by their opening word; prompts must match in full.
    if (t.info)
        EXPECT_EQ(std::string(session.s.Info), t.info);
    else
        EXPECT_TRUE(session.s.Info.starts_with("Прием") || session.s.Info.starts_with("Пропуск")) << session.s.Info;
}

// The row's name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dialogue, DialogueTransition, ::testing::ValuesIn(kTransitions),
                         [](const auto& p) { return std::string(p.param.name); });

// Clicks on disabled options reach no handler and change nothing.
struct Refused {
    const char* name;
    const char* setup;
    char group;
    int index;
};
// clang-format off
const Refused kRefused[] = {
    {"NoRoute_Reception",   "",          'R', 0},
    {"NoRoute_Departure",   "",          'D', 1},
    {"Start_Departure",     "S1",        'D', 3},
    {"Reception_OtherStart","S1 R1",     'S', 2},
    {"Reception_SameStart", "S1 R1",     'S', 1},
    {"Through_Reception",   "S2 R0 D1",  'R', 1},
    {"Through_Start",       "S2 R0 D1",  'S', 1},
};
// clang-format on

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class DisabledOption : public ::testing::TestWithParam<Refused> {};

TEST_P(DisabledOption, DeliversNothing)
{
    const Refused& r = GetParam();
    Trainer session;
    play(session, r.setup);
    // The click goes to a copy, leaving the session's state as the reference for the comparison of
    // the whole state below.
    SchemeState s = session.s;
    // Any letter other than S or R is taken as a departure.
    const bool delivered = r.group == 'S' ? clickRoute1(s, r.index)
                         : r.group == 'R' ? clickRoute2(s, r.index)
                                          : clickRoute3(s, r.index);
    EXPECT_FALSE(delivered);
    EXPECT_EQ(s, session.s);
}

INSTANTIATE_TEST_SUITE_P(Dialogue, DisabledOption, ::testing::ValuesIn(kRefused),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Start, ChoosingTheOtherStartMovesTheApproach)
{
    Trainer session;
    session.start(1).start(2);
    EXPECT_EQ(session.s.segment(Line1(0)), SegmentStyle::Normal);
    EXPECT_EQ(session.s.segment(Line2(0)), SegmentStyle::Route);
    EXPECT_EQ(session.s.RouteStart, Start::Line2);
    EXPECT_EQ(session.s.aspects, kRestAspects);  // a start alone opens no signal
}

TEST(Reset, KeepsTheLastReceptionButNothingReadsIt)
{
    Trainer session;
    session.route(2, 3).start(0);
    EXPECT_EQ(session.s.ReceptionTrack, Track::III);
    EXPECT_TRUE(session.s.ReceptionText.starts_with("Прием"));
    // Receive(0) must give Track::I, which differs from the III left over, so a stale track or
    // text would show.
    session.start(1).receive(0);
    EXPECT_EQ(session.s.ReceptionTrack, Track::I);
    EXPECT_EQ(session.s.Info, session.s.ReceptionText);
}

TEST(Reset, LeavesTheDisplayOptionsAlone)
{
    Trainer session;
    // The options are changed before the route is set and read after the reset, so losing them at
    // either step fails the test.
    session.option(DisplayOption::Option0).option(DisplayOption::Option1).route(1, 1, 1).start(0);
    EXPECT_FALSE(session.s.checked(DisplayOption::Option0));
    EXPECT_FALSE(session.s.display.lampFilled[0]);
    EXPECT_FALSE(session.s.display.junctionVisible[0]);
}

}  // namespace
}  // namespace lumenar::testing
