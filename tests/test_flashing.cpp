// Flashing lamps: the phase after each tick, the timer of each lamp, and darkening stopping it.
#include <gtest/gtest.h>

#include "tests/trainer.h"

namespace lumenar::testing {
namespace {

// A route that switches the timer on, and the lamp and colour it flashes.
struct FlashCase {
    const char* name;
    int start, track, departure;
    TimerId timer;
    LampId lamp;
    LampColour lit;
};
// clang-format off
const FlashCase kFlashCases[] = {
    {"Timer1_1_II",     1, 2, 0, TimerId::Timer1, Light0(0), LampColour::Yellow},
    {"Timer2_1_III",    1, 3, 0, TimerId::Timer2, Light0(1), LampColour::Green},
    {"Timer3_1_III_3",  1, 3, 3, TimerId::Timer3, Light1(1), LampColour::Green},
    {"Timer4_1_I_3",    1, 1, 3, TimerId::Timer4, Light1(0), LampColour::Yellow},
    {"Timer5_2_II_2",   2, 2, 2, TimerId::Timer5, Light3(0), LampColour::Yellow},
    {"Timer6_2_III_1",  2, 3, 1, TimerId::Timer6, Light5(0), LampColour::Yellow},  // НIII
    {"Timer7_2_I_2",    2, 1, 2, TimerId::Timer7, Light4(0), LampColour::Yellow},  // НI
};
// clang-format on

void PrintTo(const FlashCase& c, std::ostream* os) { *os << c.name; }

class Flashing : public ::testing::TestWithParam<FlashCase> {};

TEST_P(Flashing, AlternatesFromLitAndTouchesNothingElse)
{
    const FlashCase& c = GetParam();
    Trainer session;
    session.route(c.start, c.track, c.departure);
    ASSERT_TRUE(session.s.timer(c.timer).on);
    EXPECT_EQ(session.s.lamp(c.lamp), c.lit);
    const SchemeState lit = session.s;

    session.tick(c.timer);
    EXPECT_EQ(session.s.lamp(c.lamp), LampColour::Unlit) << "after 1 tick";
    SchemeState dark = session.s;
    dark.lamp(c.lamp) = c.lit;
    EXPECT_EQ(dark, lit) << "a tick changes its own lamp only";

    session.tick(c.timer);
    EXPECT_EQ(session.s.lamp(c.lamp), c.lit) << "after 2 ticks";
    session.tick(c.timer);
    EXPECT_EQ(session.s.lamp(c.lamp), LampColour::Unlit) << "after 3 ticks";
    EXPECT_EQ(session.s.aspects, lit.aspects) << "ticks never change a code";
}

INSTANTIATE_TEST_SUITE_P(Timers, Flashing, ::testing::ValuesIn(kFlashCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Flashing, ATickFindingAnotherColourLightsTheLamp)
{
    SchemeState s;
    s.lamp(Light4(0)) = LampColour::Red;
    Timer7_Timer(s);
    EXPECT_EQ(s.lamp(Light4(0)), LampColour::Yellow);
    Timer6_Timer(s);
    EXPECT_EQ(s.lamp(Light5(0)), LampColour::Yellow);
}

TEST(Flashing, DarkeningStopsTheTimerForGood)
{
    Trainer session;
    session.route(1, 1, 3);  // Н flashes yellow by Timer4
    DarkenLight1(session.s);
    EXPECT_FALSE(session.s.timer(TimerId::Timer4).on);
    EXPECT_EQ(session.s.lamp(Light1(0)), LampColour::Unlit);
    SchemeState s = session.s;
    EXPECT_FALSE(tickTimer(s, TimerId::Timer4)) << "a stopped timer delivers no tick";
    EXPECT_EQ(s.lamp(Light1(0)), LampColour::Unlit);
}

TEST(Flashing, DarkenOperationsSwitchOffTheirOwnTimersOnly)
{
    // Timer numbering is crossed on the exit signals: Timer7 is НI's, Timer6 НIII's.
    struct Row {
        void (*darken)(SchemeState&);
        std::vector<TimerId> own;
    };
    const Row rows[] = {
        {DarkenLight0, {TimerId::Timer1, TimerId::Timer2}},
        {DarkenLight1, {TimerId::Timer3, TimerId::Timer4}},
        {DarkenLight2, {}},
        {DarkenLight3, {TimerId::Timer5}},
        {DarkenLight4, {TimerId::Timer7}},
        {DarkenLight5, {TimerId::Timer6}},
    };
    for (int i = 0; i < kSignalCount; ++i) {
        SchemeState s;
        for (TimerId t : kTimers)
            switchOn(s, t);
        s.lamps.fill(LampColour::White);
        rows[i].darken(s);
        for (TimerId t : kTimers) {
            const bool own = std::find(rows[i].own.begin(), rows[i].own.end(), t) != rows[i].own.end();
            EXPECT_EQ(s.timer(t).on, !own) << "DarkenLight" << i << " Timer" << static_cast<int>(t);
        }
        for (int l = 0; l < kLampCount; ++l) {
            const bool ownLamp = signalOfLamp(LampId{static_cast<std::uint8_t>(l)}) == kSignals[i];
            EXPECT_EQ(s.lamps[l], ownLamp ? LampColour::Unlit : LampColour::White) << "DarkenLight" << i;
        }
    }
}

// Н on track II from start 1: "1 " and "3 " both show "FYY" with the upper yellow flashing by
// Timer4, and neither darkens Н first. "3 " lights Light1(0) at once; "1 " leaves it as it is, so
// where Timer4 already runs the lamp goes on flashing in its phase. A timer already on is not
// switched on anew.
struct Timer4Change {
    const char* name;
    int from;      // the departure before, 0 none
    int ticks;     // ticks of Timer4 before the change
    int to;        // the departure chosen
    LampColour lamp;  // Light1(0) right after
    bool startedAnew;
};
// clang-format off
const Timer4Change kTimer4Changes[] = {
    // name                  from  ticks  to   Light1(0) after      started anew
    {"From3_Dark_To1",       3,    1,     1,   LampColour::Unlit,   false},
    {"From3_Lit_To1",        3,    2,     1,   LampColour::Yellow,  false},
    {"From1_Dark_To1",       1,    1,     1,   LampColour::Unlit,   false},
    {"From1_Dark_To3",       1,    1,     3,   LampColour::Yellow,  false},
    {"From3_Dark_To3",       3,    1,     3,   LampColour::Yellow,  false},
    {"From2_To1",            2,    0,     1,   LampColour::Yellow,  true},
    {"From2_To3",            2,    0,     3,   LampColour::Yellow,  true},
    {"FromNone_To1",         0,    0,     1,   LampColour::Yellow,  true},
};
// clang-format on

void PrintTo(const Timer4Change& c, std::ostream* os) { *os << c.name; }

class Timer4OnTrackII : public ::testing::TestWithParam<Timer4Change> {};

TEST_P(Timer4OnTrackII, FlashesOnWithoutDarkening)
{
    const Timer4Change& c = GetParam();
    Trainer session;
    session.route(1, 2, c.from);
    for (int i = 0; i < c.ticks; ++i)
        session.tick(TimerId::Timer4);
    const std::uint32_t starts = session.s.timer(TimerId::Timer4).startCount;
    session.depart(c.to);
    EXPECT_EQ(session.s.lamp(Light1(0)), c.lamp);
    EXPECT_EQ(session.s.lamp(Light1(3)), LampColour::Yellow) << "the second yellow stays lit";
    EXPECT_EQ(session.s.aspect(SignalIndex::N), AspectCode::FYY);
    EXPECT_TRUE(session.s.timer(TimerId::Timer4).on);
    EXPECT_EQ(session.s.timer(TimerId::Timer4).startCount, starts + (c.startedAnew ? 1 : 0));

    session.tick(TimerId::Timer4);  // the next tick goes on from the phase the change left
    EXPECT_EQ(session.s.lamp(Light1(0)), c.lamp == LampColour::Unlit ? LampColour::Yellow : LampColour::Unlit);
}

INSTANTIATE_TEST_SUITE_P(Timers, Timer4OnTrackII, ::testing::ValuesIn(kTimer4Changes),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Flashing, IndependentTimersAreNotKeptInStep)
{
    Trainer session;
    session.route(1, 2, 1).tick(TimerId::Timer1);
    EXPECT_EQ(session.s.lamp(Light0(0)), LampColour::Unlit);
    EXPECT_EQ(session.s.lamp(Light1(0)), LampColour::Yellow);
    EXPECT_EQ(session.s.lamp(Light3(0)), LampColour::Yellow);
}

TEST(Flashing, EverySwitchingOnFromOffIsCounted)
{
    // "1 " then "3 " on track I: НI is darkened and lit anew, so Timer7 starts twice.
    Trainer session;
    session.route(1, 1, 3);
    const std::uint32_t first = session.s.timer(TimerId::Timer7).startCount;
    session.depart(3);
    EXPECT_EQ(session.s.timer(TimerId::Timer7).startCount, first + 1);
    EXPECT_TRUE(session.s.timer(TimerId::Timer7).on);
}

TEST(Flashing, HollowLampsGoOnFlashing)
{
    Trainer session;
    session.option(DisplayOption::Option0).route(1, 2).tick(TimerId::Timer1);
    EXPECT_EQ(session.s.lamp(Light0(0)), LampColour::Unlit);
    session.option(DisplayOption::Option0);
    EXPECT_TRUE(session.s.display.lampFilled[Light0(0).slot]);
    EXPECT_EQ(session.s.lamp(Light0(0)), LampColour::Unlit);
}

TEST(Flashing, ANewStartStopsEveryTimer)
{
    Trainer session;
    session.route(1, 2, 1).start(0).start(1);
    EXPECT_EQ(runningTimers(session.s), std::set<int>{});
    EXPECT_EQ(freshAspectFault(session.s), "");
}

}  // namespace
}  // namespace lumenar::testing
