// Flashing lamps: the phase after each tick, the timer of each lamp, and darkening stopping it.
#include <gtest/gtest.h>

#include "tests/session.h"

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
    Session session;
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
    Session session;
    session.route(1, 1, 3);  // Н flashes yellow by Timer4
    DarkenLight1(session.s);
    EXPECT_FALSE(session.s.timer(TimerId::Timer4).on);
    EXPECT_EQ(session.s.lamp(Light1(0)), LampColour::Unlit);
    SchemeState s = session.s;
    EXPECT_FALSE(Tick(s, TimerId::Timer4)) << "a stopped timer delivers no tick";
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
            SwitchOn(s, t);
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

TEST(Flashing, Timer4OnTrackIIWithoutDarkening)
{
    // Departure "3 " sets the lamp lit at once; the flashing goes on without a restart.
    Session session;
    session.route(1, 2, 3).tick(TimerId::Timer4);
    EXPECT_EQ(session.s.lamp(Light1(0)), LampColour::Unlit);
    session.depart(3);
    EXPECT_EQ(session.s.lamp(Light1(0)), LampColour::Yellow);
    EXPECT_TRUE(session.s.timer(TimerId::Timer4).on);

    // Departure "1 " after "2 (непр.)": the lamp still burns from "YY", the timer starts on it.
    Session other;
    other.route(1, 2, 2).depart(1);
    EXPECT_EQ(other.s.lamp(Light1(0)), LampColour::Yellow);
    EXPECT_TRUE(other.s.timer(TimerId::Timer4).on);
    other.tick(TimerId::Timer4);
    EXPECT_EQ(other.s.lamp(Light1(0)), LampColour::Unlit);
}

TEST(Flashing, IndependentTimersAreNotKeptInStep)
{
    Session session;
    session.route(1, 2, 1).tick(TimerId::Timer1);
    EXPECT_EQ(session.s.lamp(Light0(0)), LampColour::Unlit);
    EXPECT_EQ(session.s.lamp(Light1(0)), LampColour::Yellow);
    EXPECT_EQ(session.s.lamp(Light3(0)), LampColour::Yellow);
}

TEST(Flashing, EverySwitchingOnFromOffIsCounted)
{
    // "1 " then "3 " on track I: НI is darkened and lit anew, so Timer7 starts twice.
    Session session;
    session.route(1, 1, 3);
    const std::uint32_t first = session.s.timer(TimerId::Timer7).startCount;
    session.depart(3);
    EXPECT_EQ(session.s.timer(TimerId::Timer7).startCount, first + 1);
    EXPECT_TRUE(session.s.timer(TimerId::Timer7).on);
}

TEST(Flashing, HollowLampsGoOnFlashing)
{
    Session session;
    session.option(DisplayOption::Option0).route(1, 2).tick(TimerId::Timer1);
    EXPECT_EQ(session.s.lamp(Light0(0)), LampColour::Unlit);
    session.option(DisplayOption::Option0);
    EXPECT_TRUE(session.s.lampFilled[Light0(0).slot]);
    EXPECT_EQ(session.s.lamp(Light0(0)), LampColour::Unlit);
}

TEST(Flashing, ANewStartStopsEveryTimer)
{
    Session session;
    session.route(1, 2, 1).start(0).start(1);
    EXPECT_EQ(runningTimers(session.s), std::set<int>{});
    EXPECT_EQ(freshAspectFault(session.s), "");
}

}  // namespace
}  // namespace lumenar::testing
