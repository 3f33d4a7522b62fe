// Every reception and through route: highlighted segments, the six aspects, running timers and
// the description, checked against an independent statement of the station's rules.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/trainer.h"

namespace lumenar::testing {
namespace {

// Which routes use each segment, as the track plan lists them: "1>II" is a reception from line
// track 1 onto main track II, "II>3" a departure from main track II onto line track 3.
struct SegmentUse {
    SegmentId id;
    std::set<std::string> routes;
};
// Holds the track plan by segment rather than by route: a route's picture is every row that names
// it. The table is built at the first call and handed out by reference, so the rows live for the
// whole run.
const std::vector<SegmentUse>& segmentUses()
{
    static const std::vector<SegmentUse> kUses = {
        {Line1(0), {"1>I", "1>II", "1>III"}},
        {Line1(1), {"1>I", "1>II", "1>III"}},
        {Line1(2), {"1>I", "1>II", "1>III", "2>I", "2>III"}},
        {Line1(3), {"1>I", "1>II", "2>I"}},
        {Line1(4), {"1>I", "2>I"}},
        {Line1(5), {"I>1", "I>2", "I>3"}},
        {Line1(6), {"I>1", "I>2", "I>3", "II>1", "II>3"}},
        {Line1(7), {"I>1", "I>2", "I>3", "II>1", "II>3", "III>1", "III>2"}},
        {Line1(8), {"I>1", "I>3", "II>1", "II>3", "III>1"}},
        {Line1(9), {"I>1", "II>1", "III>1"}},
        {Line2(0), {"2>I", "2>II", "2>III"}},
        {Line2(1), {"2>I", "2>II", "2>III"}},
        {Line2(2), {"2>II"}},
        {Line2(3), {"1>II", "2>II"}},
        {Line2(4), {"II>1", "II>2", "II>3"}},
        {Line2(5), {"II>2"}},
        {Line2(6), {"I>2", "II>2", "III>2"}},
        {Line3(0), {"1>III", "2>III"}},
        {Line3(1), {"1>III", "2>III"}},
        {Line3(2), {"III>1", "III>2", "III>3"}},
        {Line3(3), {"III>3"}},
        {Line3(4), {"I>3", "II>3", "III>3"}},
        {Pass(0), {"2>I", "2>III"}},
        {Pass(1), {"1>II"}},
        {Pass(2), {"II>1", "II>3"}},
        {Pass(3), {"III>1", "III>2"}},
        {Pass(4), {"I>2", "III>2"}},
        {Pass(5), {"I>3", "II>3"}},
    };
    return kUses;
}

// Tracks are numbered from 1, so the empty entry at index 0 lets the number index the array
// directly. The two arrays below are laid out the same way.
const char* kRoman[] = {"", "I", "II", "III"};
const char* kOrdinals[] = {"", "первый", "второй", "третий"};                                  // main track
const char* kLineTracks[] = {"", "первый правильный", "второй неправильный", "третий правильный"};  // departure

// Gathers the slots of each segment used by the reception or, if there is one, by the departure.
// For start 1, track 2, departure 1 the keys are "1>II" and "II>1": six segments match the first,
// Line1(0) to Line1(3), Line2(3) and Pass(1), and six others the second. With departure 0 only the
// first six remain.
std::set<int> expectedSegments(int start, int track, int departure)
{
    const std::string reception = std::to_string(start) + ">" + kRoman[track];
    // With departure 0 this gives a key such as "II>0", which no row holds; the loop below also
    // tests departure before it looks the key up.
    const std::string through = std::string(kRoman[track]) + ">" + std::to_string(departure);
    std::set<int> slots;
    for (const SegmentUse& use : segmentUses())
        if (use.routes.contains(reception) || (departure && use.routes.contains(through)))
            slots.insert(use.id.slot);
    return slots;
}

// Counts only segments in the Route style, so a segment in any other style is missing from the set
// and shows up as a difference from expectedSegments.
std::set<int> highlighted(const SchemeState& s)
{
    std::set<int> slots;
    for (int i = 0; i < kSegmentCount; ++i)
        if (s.segments[i] == SegmentStyle::Route)
            slots.insert(i);
    return slots;
}

// The descriptions follow one pattern; composing them here checks the stored texts.
std::string receptionText(int start, int track)
{
    // Any start other than 1 is worded as line track 2, so callers pass 1 or 2. Track 3 from start
    // 2 names НД as the entry signal, "третий" as the track and НIII as the exit signal.
    return std::string("Прием нечетного поезда по разрешающему показанию входного светофора ") +
           (start == 1 ? "Н с первого правильного" : "НД со второго неправильного") + " пути перегона на " +
           kOrdinals[track] + " главный путь станции до выходного светофора Н" + kRoman[track] + " с остановкой.";
}

std::string throughText(int start, int track, int departure)
{
    std::string text = std::string("Пропуск нечетного поезда ") +
                       (start == 1 ? "с первого правильного пути перегона" : "со второго неправильного пути перегона") +
                       " через " + kOrdinals[track] + " главный путь станции с отправлением на " + kLineTracks[departure] +
                       " путь перегона по разрешающему показанию выходного светофора Н" + kRoman[track] + ".";
    // Departure 2 is the wrong-direction line track in kLineTracks, and only its text carries this
    // extra sentence.
    if (departure == 2)
        text += " Следование по перегону по сигналам АЛСН.";
    return text;
}

struct RouteCase {
    // All three count from 1, except that departure 0 stands for a reception without a through
    // departure.
    int start, track, departure;
    // codes of 1, Н, НД, НII, НI, НIII
    std::array<const char*, 6> codes;
    // The numbers of the timers that must be running once the route is set, compared as a whole
    // set: a timer left running fails the case just as a missing one does.
    std::set<int> timers;
};

// The name becomes part of a GoogleTest test name, so it keeps to letters, digits and underscores
// and must differ for each row. {1, 3, 2} gives "1_III_2", and the reception {1, 3, 0} gives
// "1_III".
std::string caseName(const RouteCase& c)
{
    std::string n = std::to_string(c.start) + "_" + kRoman[c.track];
    if (c.departure)
        n += "_" + std::to_string(c.departure);
    return n;
}

// clang-format off
const RouteCase kRouteCases[] = {
    // start track dep   1     Н       НД    НII    НI     НIII    running timers
    {1, 1, 0, {"G",  "Y",    "R",  "R",   "R",   "R"},   {}},
    {1, 2, 0, {"FY", "YY",   "R",  "R",   "R",   "R"},   {1}},
    {1, 3, 0, {"FG", "YYS",  "R",  "R",   "R",   "R"},   {2}},
    {2, 1, 0, {"Y",  "R",    "YY", "R",   "R",   "R"},   {}},
    {2, 2, 0, {"Y",  "R",    "YY", "R",   "R",   "R"},   {}},
    {2, 3, 0, {"Y",  "R",    "YY", "R",   "R",   "R"},   {}},
    {1, 1, 1, {"G",  "G",    "R",  "R",   "G",   "R"},   {}},
    {1, 1, 2, {"G",  "Y",    "R",  "R",   "FYW", "R"},   {7}},
    {1, 1, 3, {"G",  "FY",   "R",  "R",   "FYY", "R"},   {4, 7}},
    {1, 2, 1, {"FY", "FYY",  "R",  "FYY", "R",   "R"},   {1, 4, 5}},
    {1, 2, 2, {"FY", "YY",   "R",  "FYW", "R",   "R"},   {1, 5}},
    {1, 2, 3, {"FY", "FYY",  "R",  "FYY", "R",   "R"},   {1, 4, 5}},
    {1, 3, 1, {"FG", "FYYS", "R",  "R",   "R",   "FYY"}, {2, 4, 6}},
    {1, 3, 2, {"FG", "YYS",  "R",  "R",   "R",   "FYW"}, {2, 6}},
    {1, 3, 3, {"FG", "FGYS", "R",  "R",   "R",   "G"},   {2, 3}},
    {2, 1, 1, {"Y",  "R",    "YY", "R",   "G",   "R"},   {}},
    {2, 1, 2, {"Y",  "R",    "YY", "R",   "FYW", "R"},   {7}},
    {2, 1, 3, {"Y",  "R",    "YY", "R",   "FYY", "R"},   {7}},
    {2, 2, 1, {"Y",  "R",    "YY", "FYY", "R",   "R"},   {5}},
    {2, 2, 2, {"Y",  "R",    "YY", "FYW", "R",   "R"},   {5}},
    {2, 2, 3, {"Y",  "R",    "YY", "FYY", "R",   "R"},   {5}},
    {2, 3, 1, {"Y",  "R",    "YY", "R",   "R",   "FYY"}, {6}},
    {2, 3, 2, {"Y",  "R",    "YY", "R",   "R",   "FYW"}, {6}},
    {2, 3, 3, {"Y",  "R",    "YY", "R",   "R",   "G"},   {}},
};
// clang-format on

std::array<std::string, 6> codesOf(const SchemeState& s)
{
    std::array<std::string, 6> codes;
    // Each name is stored at its signal's slot, so the result follows slot order whatever order
    // kSignals has. The codes column of RouteCase has to list the signals in that same order.
    for (SignalIndex signal : kSignals)
        codes[slot(signal)] = nameOf(s.aspect(signal));
    return codes;
}

class EveryRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(EveryRoute, ShowsItsSegmentsAspectsTimersAndText)
{
    const RouteCase& c = GetParam();
    Trainer session;
    session.route(c.start, c.track, c.departure);
    const SchemeState& s = session.s;

    EXPECT_EQ(highlighted(s), expectedSegments(c.start, c.track, c.departure));
    // The table holds character pointers; turning them into strings makes the comparison below one
    // of text, not of addresses.
    const std::array<std::string, 6> expected = {c.codes[0], c.codes[1], c.codes[2], c.codes[3], c.codes[4], c.codes[5]};
    EXPECT_EQ(codesOf(s), expected);
    EXPECT_EQ(runningTimers(s), c.timers);
    EXPECT_EQ(freshAspectFault(s), "");  // right after the click every flashing lamp is lit
    const std::string text = c.departure ? throughText(c.start, c.track, c.departure) : receptionText(c.start, c.track);
    EXPECT_EQ(std::string(s.Info), text);
    // The reception's own text has to survive a departure being chosen, because taking the
    // departure back restores Info from it, as the next suite checks.
    EXPECT_EQ(std::string(s.ReceptionText), receptionText(c.start, c.track));
    // The cast relies on the Track enumerators for I, II and III having the values 1, 2 and 3.
    EXPECT_EQ(s.ReceptionTrack, static_cast<Track>(c.track));
}

// A suite of its own, so that it can be instantiated with the through rows alone; for a reception
// row there would be no departure to take back.
class EveryThroughRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(EveryThroughRoute, NoDepartureGivesBackTheReception)
{
    const RouteCase& c = GetParam();
    Trainer reception;
    reception.route(c.start, c.track);
    Trainer through;
    // Sets the full through route first and then withdraws only the departure. The other trainer
    // never had one, so whatever the departure leaves behind shows as a difference.
    through.route(c.start, c.track, c.departure).depart(0);

    // Timers switched off and on again count their starts; apart from that the states agree.
    EXPECT_EQ(withoutStartCounts(through.s), withoutStartCounts(reception.s));
    EXPECT_EQ(through.s.Info, reception.s.ReceptionText);
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes. It has to stay in the namespace of RouteCase.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << caseName(c); }

INSTANTIATE_TEST_SUITE_P(Routes, EveryRoute, ::testing::ValuesIn(kRouteCases),
                         [](const auto& p) { return caseName(p.param); });
// Skips the six reception rows at the top of kRouteCases, leaving the 18 with a departure. The
// receptions must stay first, and adding one means raising the offset.
INSTANTIATE_TEST_SUITE_P(Routes, EveryThroughRoute, ::testing::ValuesIn(std::begin(kRouteCases) + 6, std::end(kRouteCases)),
                         [](const auto& p) { return caseName(p.param); });

// A direct change of departure leaves nothing of the previous one behind.
class DepartureChange : public ::testing::TestWithParam<std::tuple<int, int, int, int>> {};

// Compares what the user sees and which timers run, not the whole states. Pairs with equal from
// and to are included, so choosing the same departure again must also change nothing here.
TEST_P(DepartureChange, EqualsSettingTheNewDepartureAtOnce)
{
    const auto [start, track, from, to] = GetParam();
    Trainer changed;
    changed.route(start, track, from).depart(to);
    Trainer direct;
    direct.route(start, track, to);
    EXPECT_EQ(highlighted(changed.s), highlighted(direct.s));
    EXPECT_EQ(codesOf(changed.s), codesOf(direct.s));
    EXPECT_EQ(runningTimers(changed.s), runningTimers(direct.s));
    EXPECT_EQ(changed.s.Info, direct.s.Info);
    EXPECT_EQ(freshAspectFault(changed.s), "");
}

// The tuple (1, 2, 3, 1) becomes "1_II_3_to_1", which keeps the old and new departure apart in the
// test's name.
std::string changeName(const ::testing::TestParamInfo<std::tuple<int, int, int, int>>& p)
{
    const auto& [start, track, from, to] = p.param;
    return std::to_string(start) + "_" + kRoman[track] + "_" + std::to_string(from) + "_to_" + std::to_string(to);
}

// Two starts, three tracks and three departures before and after give 54 cases. The order of the
// value lists must match the order in which the tuple is unpacked above.
INSTANTIATE_TEST_SUITE_P(Routes, DepartureChange,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::Values(1, 2, 3),
                                            ::testing::Values(1, 2, 3), ::testing::Values(1, 2, 3)),
                         changeName);

TEST(Reception, ChangingTheTrackRebuildsTheRoute)
{
    Trainer session;
    // route takes the track counted from 1, while receive takes the option's index counted from 0,
    // so 2 here is track III and 0 further down is track I.
    session.route(1, 2).receive(2);  // track II, then track III
    const SchemeState& s = session.s;
    EXPECT_EQ(highlighted(s), expectedSegments(1, 3, 0));
    EXPECT_FALSE(s.timer(TimerId::Timer1).on);
    // Signal 1 goes from flashing yellow to flashing green. Stopping Timer1 is not enough: its
    // lamp must also go dark, or yellow would stay lit beside the green.
    EXPECT_EQ(s.lamp(Light0(0)), LampColour::Unlit);
    EXPECT_EQ(s.lamp(Light0(1)), LampColour::Green);
    EXPECT_TRUE(s.timer(TimerId::Timer2).on);
    EXPECT_EQ(codesOf(s)[0], "FG");
    EXPECT_EQ(codesOf(s)[1], "YYS");
    EXPECT_EQ(s.Info, s.ReceptionText);
    EXPECT_EQ(std::string(s.Info), receptionText(1, 3));

    session.receive(0);  // and then track I
    EXPECT_FALSE(s.timer(TimerId::Timer2).on);
    EXPECT_EQ(codesOf(s)[0], "G");
    EXPECT_EQ(codesOf(s)[1], "Y");
    // Line1(4) belongs to "1>I" but not to "1>III", and Line3(0) the other way round, so this pair
    // shows both that the new route is drawn and that the old one is cleared.
    EXPECT_EQ(s.segment(Line1(4)), SegmentStyle::Route);
    EXPECT_EQ(s.segment(Line3(0)), SegmentStyle::Normal);
}

TEST(Reception, WithoutAStartHighlightsNothingAndKeepsThePrompt)
{
    SchemeState s = startedUp();
    const SchemeState before = s;
    // Calls the handler directly, without a start chosen. Nothing on the scheme may change; only
    // the reception's track and text are recorded, and the text is the prompt that stood in Info.
    Route2_Click(s, 1);  // the dialogue never allows this; the handler must still be harmless
    EXPECT_EQ(s.segments, before.segments);
    EXPECT_EQ(s.lamps, before.lamps);
    EXPECT_EQ(s.aspects, before.aspects);
    EXPECT_EQ(s.timers, before.timers);
    EXPECT_EQ(s.ReceptionText, before.Info);
    EXPECT_EQ(s.ReceptionTrack, Track::II);
}

TEST(Through, FromTrackIIWrongDirectionThenStraightRelightsNWithoutDarkening)
{
    Trainer session;
    session.route(1, 2, 2);
    EXPECT_EQ(codesOf(session.s)[1], "YY");
    EXPECT_FALSE(session.s.timer(TimerId::Timer4).on);
    const std::uint32_t starts = session.s.timer(TimerId::Timer4).startCount;
    session.depart(1);
    EXPECT_EQ(codesOf(session.s)[1], "FYY");
    EXPECT_TRUE(session.s.timer(TimerId::Timer4).on);
    // Exactly one more start: the timer was off for YY and is switched on once for FYY, not
    // started twice on the way.
    EXPECT_EQ(session.s.timer(TimerId::Timer4).startCount, starts + 1);
}

TEST(Through, BetweenOneAndThreeOnTrackIITimer4KeepsRunning)
{
    Trainer session;
    // The tick puts the flash into its dark half, so the test can tell a lamp that is lit anew
    // from one that was simply left alone.
    session.route(1, 2, 1).tick(TimerId::Timer4);
    EXPECT_EQ(session.s.lamp(Light1(0)), LampColour::Unlit);
    const std::uint32_t starts = session.s.timer(TimerId::Timer4).startCount;
    session.depart(3);
    EXPECT_TRUE(session.s.timer(TimerId::Timer4).on);
    EXPECT_EQ(session.s.timer(TimerId::Timer4).startCount, starts);  // not switched off on the way
    // Both departures show FYY at Н, so the timer runs on, yet the lamp is lit at once instead of
    // waiting for the next tick.
    EXPECT_EQ(session.s.lamp(Light1(0)), LampColour::Yellow);
}

TEST(Through, ResetAfterAFlashingThroughRouteClosesEverything)
{
    Trainer session;
    // Start 1, track III, departure 1 has timers 2, 4 and 6 running. The tick leaves one flash in
    // mid-cycle before start(0) resets, so the reset is tried from an uneven state.
    session.route(1, 3, 1).tick(TimerId::Timer2).start(0);
    const SchemeState& s = session.s;
    EXPECT_EQ(highlighted(s), std::set<int>{});
    EXPECT_EQ(runningTimers(s), std::set<int>{});
    EXPECT_EQ(s.aspects, kRestAspects);
    EXPECT_EQ(freshAspectFault(s), "");
    // After a reset the prompt ends with a full stop; the one shown at start-up has none.
    EXPECT_EQ(std::string(s.Info), "Укажите начало маршрута.");
}

}  // namespace
}  // namespace lumenar::testing
