// Display options hide and show parts of the picture and never touch the route model.
#include <gtest/gtest.h>

#include "tests/trainer.h"

namespace lumenar::testing {
namespace {

using DO = DisplayOption;

// True when every element equals `value`, so `all(a, false)` means "none set" and is not the
// opposite of `all(a, true)`: an array with one element set makes both return false. That is why
// the tests use EXPECT_TRUE with either value; EXPECT_FALSE(all(a, true)) would pass as soon as a
// single element was off.
template <std::size_t N>
bool all(const std::array<bool, N>& a, bool value)
{
    return std::all_of(a.begin(), a.end(), [value](bool b) { return b == value; });
}

TEST(DisplayOptions, SignalsClearedMakesLampsHollowAndDisablesTheirAreas)
{
    Trainer session;
    session.option(DO::Option0);
    EXPECT_TRUE(all(session.s.display.lampFilled, false));
    EXPECT_TRUE(all(session.s.display.stateEnabled, false));
    EXPECT_TRUE(all(session.s.display.signalVisible, true));
    EXPECT_TRUE(all(session.s.display.signalEnabled, true));
    EXPECT_FALSE(clickState(session.s, 0));
    // An option click is a toggle: the second one on the same box undoes the first.
    session.option(DO::Option0);
    EXPECT_TRUE(all(session.s.display.lampFilled, true));
    EXPECT_TRUE(all(session.s.display.stateEnabled, true));
}

TEST(DisplayOptions, FrogMarksAndDesignations)
{
    Trainer session;
    session.option(DO::Option1);
    EXPECT_TRUE(all(session.s.display.junctionVisible, false));
    session.option(DO::Option2);
    // Option1 is still cleared here, so both hidden states exist at once before the next line
    // brings the two back together.
    EXPECT_TRUE(all(session.s.display.signalVisible, false));
    session.option(DO::Option1).option(DO::Option2);
    EXPECT_TRUE(all(session.s.display.junctionVisible, true));
    EXPECT_TRUE(all(session.s.display.signalVisible, true));
}

TEST(DisplayOptions, InfoWindowClearedGreysTheRestAndTextsGoOn)
{
    Trainer session;
    session.option(DO::Option3);
    EXPECT_FALSE(session.s.display.infoVisible);
    EXPECT_FALSE(session.s.display.command1Enabled);
    EXPECT_TRUE(all(session.s.display.signalEnabled, false));
    EXPECT_TRUE(all(session.s.display.stateEnabled, false));
    EXPECT_TRUE(all(session.s.display.signalVisible, true));
    // The refused clicks are tried on a copy, so the steps below go on from the session's own
    // state whatever those calls do.
    SchemeState s = session.s;
    EXPECT_FALSE(clickCommand1(s));
    EXPECT_FALSE(clickSignal(s, 2));
    EXPECT_FALSE(clickState(s, 2));
    session.route(2, 1);
    EXPECT_TRUE(session.s.Info.starts_with("Прием")) << "a hidden panel still takes the texts";
    session.option(DO::Option3);
    EXPECT_TRUE(session.s.display.infoVisible);
    EXPECT_TRUE(session.s.Info.starts_with("Прием"));
}

// The click areas' enabled state has two writers; the last to run decides.
struct Order {
    // Also the name of the generated test, so it must be unique in the table and hold just
    // letters, digits and underscores.
    const char* name;
    // Clicked in turn on a fresh session. An even number of clicks on one option leaves it as it
    // was at the start.
    std::vector<DO> clicks;
    // One value for the whole array, because a handler sets every area alike.
    bool areasEnabled;
    bool lampsFilled;
    bool infoVisible;
};
// `lampsFilled` follows from the clicks on Option0 alone and `infoVisible` from those on Option3
// alone; `areasEnabled` depends on their order. In the first row Option0 disables the areas,
// Option3 disables them again, and its second click enables them, though the lamps are still
// hollow.
const Order kOrders[] = {
    {"SignalsOff_InfoOffOn", {DO::Option0, DO::Option3, DO::Option3}, true, false, true},
    {"InfoOff_SignalsOffOn", {DO::Option3, DO::Option0, DO::Option0}, true, true, false},
    {"SignalsOff_InfoOff_SignalsOn", {DO::Option0, DO::Option3, DO::Option0}, true, true, false},
    {"InfoOff_SignalsOff_InfoOn", {DO::Option3, DO::Option0, DO::Option3}, true, false, true},
    {"SignalsOff_InfoOffOn_SignalsOn", {DO::Option0, DO::Option3, DO::Option3, DO::Option0}, true, true, true},
    {"InfoOff_SignalsOff", {DO::Option3, DO::Option0}, false, false, false},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `Order`; failures then show the row's name instead of its bytes.
void PrintTo(const Order& c, std::ostream* os) { *os << c.name; }

class ClickAreaWriters : public ::testing::TestWithParam<Order> {};

TEST_P(ClickAreaWriters, TheLastHandlerDecides)
{
    const Order& o = GetParam();
    Trainer session;
    for (DO click : o.clicks)
        session.option(click);
    EXPECT_TRUE(all(session.s.display.stateEnabled, o.areasEnabled));
    EXPECT_TRUE(all(session.s.display.lampFilled, o.lampsFilled));
    EXPECT_EQ(session.s.display.infoVisible, o.infoVisible);
}

INSTANTIATE_TEST_SUITE_P(DisplayOptions, ClickAreaWriters, ::testing::ValuesIn(kOrders),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DisplayOptions, NeverChangeTheRouteModel)
{
    Trainer session;
    // A complete route and one tick give the model something to lose before the options are
    // clicked.
    session.route(1, 3, 1).tick(TimerId::Timer6);
    const SchemeState before = session.s;
    // Each option is clicked once and left cleared, so the display now differs from the snapshot.
    // The members of the model are therefore compared one by one, not the whole state.
    for (DO o : {DO::Option0, DO::Option1, DO::Option2, DO::Option3})
        session.option(o);
    EXPECT_EQ(session.s.segments, before.segments);
    EXPECT_EQ(session.s.lamps, before.lamps);
    EXPECT_EQ(session.s.timers, before.timers);
    EXPECT_EQ(session.s.aspects, before.aspects);
    EXPECT_EQ(session.s.Info, before.Info);
    EXPECT_EQ(session.s.Route3, before.Route3);
}

}  // namespace
}  // namespace lumenar::testing
