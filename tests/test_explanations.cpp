// Explanations of designations, aspects and the trainer itself.
#include <gtest/gtest.h>

#include "tests/trainer.h"
#include "texts/explanation_texts.h"
#include "texts/explanations.h"

namespace lumenar::testing {
namespace {

// One signal and code pair with the text expected for it. Pairs the signal has no text for are
// listed too, so that the silent case is tested as well.
struct AspectCase {
    SignalIndex signal;
    AspectCode code;
    const char* beginning;  // the first words of the text, or nullptr where the signal has none
};

// clang-format off
const AspectCase kAspectCases[] = {
    {SignalIndex::Pre1, AspectCode::R,    "Один красный огонь - стой!"},
    {SignalIndex::Pre1, AspectCode::Y,    "Один желтый огонь - разрешается движение с готовностью"},
    {SignalIndex::Pre1, AspectCode::G,    "Один зеленый огонь - разрешается движение с установленной"},
    {SignalIndex::Pre1, AspectCode::FY,   "Один желтый мигающий огонь - разрешается движение"},
    {SignalIndex::Pre1, AspectCode::FG,   "Один зеленый мигающий огонь - разрешается движение"},
    {SignalIndex::Pre1, AspectCode::YY,   nullptr},
    {SignalIndex::N,    AspectCode::R,    "Один красный огонь - стой!"},
    {SignalIndex::N,    AspectCode::Y,    "Один желтый огонь - разрешается поезду следовать на"},
    {SignalIndex::N,    AspectCode::G,    "Один зеленый огонь - разрешается поезду следовать на"},
    {SignalIndex::N,    AspectCode::FY,   "Один желтый мигающий огонь - разрешается поезду"},
    {SignalIndex::N,    AspectCode::YY,   "Два желтых огня - разрешается поезду следовать на железнодорожную станцию с уменьшенной скоростью на боковой"},
    {SignalIndex::N,    AspectCode::FYY,  "Два желтых огня, из них верхний мигающий - разрешается поезду следовать"},
    {SignalIndex::N,    AspectCode::YYS,  "Два желтых огня и одна зеленая"},
    {SignalIndex::N,    AspectCode::FYYS, "Два желтых огня, из них верхний мигающий, и одна"},
    {SignalIndex::N,    AspectCode::FGYS, "Один зеленый мигающий и один желтый"},
    {SignalIndex::N,    AspectCode::FYW,  nullptr},
    {SignalIndex::ND,   AspectCode::R,    "Один красный огонь - стой!"},
    {SignalIndex::ND,   AspectCode::YY,   "Два желтых огня - разрешается поезду следовать на железнодорожную станцию с уменьшенной скоростью и готовностью"},
    {SignalIndex::ND,   AspectCode::Y,    nullptr},
    {SignalIndex::NII,  AspectCode::R,    "Один красный огонь - стой!"},
    {SignalIndex::NII,  AspectCode::FYY,  "Два желтых огня, из них верхний мигающий - разрешается поезду отправиться"},
    {SignalIndex::NII,  AspectCode::FYW,  "Один желтый мигающий и один лунно-белый"},
    {SignalIndex::NII,  AspectCode::G,    nullptr},
    {SignalIndex::NI,   AspectCode::R,    "Один красный огонь - стой!"},
    {SignalIndex::NI,   AspectCode::G,    "Один зеленый огонь - разрешается поезду отправиться"},
    {SignalIndex::NI,   AspectCode::FYY,  "Два желтых огня, из них верхний мигающий - разрешается поезду отправиться"},
    {SignalIndex::NI,   AspectCode::FYW,  "Один желтый мигающий и один лунно-белый"},
    {SignalIndex::NI,   AspectCode::Y,    nullptr},
    {SignalIndex::NIII, AspectCode::R,    "Один красный огонь - стой!"},
    {SignalIndex::NIII, AspectCode::G,    "Один зеленый огонь - разрешается поезду отправиться"},
    {SignalIndex::NIII, AspectCode::FYY,  "Два желтых огня, из них верхний мигающий - разрешается поезду отправиться"},
    {SignalIndex::NIII, AspectCode::FYW,  "Один желтый мигающий и один лунно-белый"},
    {SignalIndex::NIII, AspectCode::FGYS, nullptr},
};
// clang-format on

void PrintTo(const AspectCase& c, std::ostream* os) { *os << slot(c.signal) << " " << nameOf(c.code); }

// Holds no state of its own: each case builds a new session, so no text is carried over from one
// row to the next.
class AspectExplanation : public ::testing::TestWithParam<AspectCase> {};

TEST_P(AspectExplanation, WritesTheTextOfThatSignalOrNothing)
{
    const AspectCase& c = GetParam();
    Trainer session;
    session.route(1, 1);  // any state: the handler reads the stored code only
    // Writing the code directly reaches pairs that no route would set, such as two yellows on
    // Pre1.
    session.s.aspect(c.signal) = c.code;
    // Info already holds the text of the route at this point, so "nothing written" means that this
    // text stays, not that Info is empty.
    const std::string_view before = session.s.Info;
    State_Click(session.s, slot(c.signal));
    // The pointer has to be tested first, as `starts_with` must not be given a null one.
    if (c.beginning)
        EXPECT_TRUE(session.s.Info.starts_with(c.beginning)) << session.s.Info;
    else
        EXPECT_EQ(session.s.Info, before);
}

// The test name joins the slot number and the code's name, so a pair may stand in the table just
// once: a duplicate row would give two tests the same name.
INSTANTIATE_TEST_SUITE_P(Explanations, AspectExplanation, ::testing::ValuesIn(kAspectCases),
                         [](const auto& p) {
                             return "Signal" + std::to_string(slot(p.param.signal)) + "_" +
                                    std::string(nameOf(p.param.code));
                         });

TEST(Explanations, EveryTextOfTheTableIsReachableByItsKey)
{
    // Two rows with the same key but different texts would fail here, since a lookup by that key
    // can match one of them at most.
    for (const AspectText& row : kAspectTexts)
        EXPECT_EQ(aspectText(row.signal, row.code), row.text);
    // A pair without a row gives an empty text, not an error.
    EXPECT_EQ(aspectText(SignalIndex::NII, AspectCode::G), "");
}

TEST(Explanations, AFlashingAspectIsExplainedInBothPhases)
{
    Trainer session;
    // Reception onto track 2 without a departure sets flashing yellow on the first signal, the
    // aspect whose text is expected below.
    session.route(1, 2).lamps(0);
    const std::string_view lit = session.s.Info;
    EXPECT_EQ(lit, kPreEntrance_FY);
    // The tick moves the flashing lamp to its other phase. The explanation goes by the aspect's
    // code, which stays the same, and not by whether the lamp is lit at the moment of the click.
    session.tick(TimerId::Timer1).lamps(0);
    EXPECT_EQ(session.s.Info, lit);
}

TEST(Explanations, RightAfterStartUp)
{
    Trainer session;
    // No route is chosen yet: the first signal already shows yellow and the second red.
    session.lamps(0);
    EXPECT_EQ(session.s.Info, kPreEntrance_Y);
    session.lamps(1);
    EXPECT_EQ(session.s.Info, kMeaningRed);
}

TEST(Explanations, DesignationsExplainWhileShown)
{
    Trainer session;
    // The same index picks the signal and its text, so the table of designations must keep the
    // order of the signals.
    for (int i = 0; i < kSignalCount; ++i) {
        session.designation(i);
        EXPECT_EQ(session.s.Info, kDesignationTexts[i]);
    }
    // The loop compares Info with the table itself and could miss two texts swapped there; this
    // ties entry 3 to the words for its signal.
    EXPECT_TRUE(kDesignationTexts[3].starts_with("Выходной светофор НII для отправления со второго"));

    session.option(DisplayOption::Option2);
    // A copy, so that the session keeps the last text of the loop as the value to compare with.
    SchemeState s = session.s;
    EXPECT_FALSE(clickSignal(s, 0)) << "a hidden designation takes no click";
    Signal_Click(s, 0);  // even called directly, it writes nothing while the box is cleared
    EXPECT_EQ(s.Info, session.s.Info);

    // The second click on the option shows the designations again. Info still held the text of the
    // last signal, so finding the first one's text proves that this click was taken.
    session.option(DisplayOption::Option2).designation(0);
    EXPECT_EQ(session.s.Info, kDesignationTexts[0]);
}

TEST(Explanations, TheAboutTextAndNothingElseChanges)
{
    Trainer session;
    // A full route, so that an unwanted change to aspects, lamps or timers would show in the
    // comparison at the end.
    session.route(1, 3, 3);
    SchemeState before = session.s;
    ASSERT_TRUE(clickCommand1(session.s));
    EXPECT_TRUE(session.s.Info.starts_with("Учебный тренажер помогает понять"));
    EXPECT_TRUE(session.s.Info.find("пульта дежурного по станции. ") != std::string_view::npos);
    // Info is the one member allowed to differ. Once it is made equal, the whole states can be
    // compared, which also covers members added later if the state's comparison includes them.
    before.Info = session.s.Info;
    EXPECT_EQ(session.s, before);
}

TEST(Explanations, TheNextRouteStepReplacesAnExplanation)
{
    Trainer session;
    // The lamp click comes between two steps of the route: its explanation overwrites Info, and
    // the reception step must still work and write its own text.
    session.start(1).lamps(1).receive(0);
    EXPECT_TRUE(session.s.Info.starts_with("Прием"));
    // The reception text is also kept in a member of its own, and both must hold the same words
    // after the step.
    EXPECT_EQ(session.s.ReceptionText, session.s.Info);
}

}  // namespace
}  // namespace lumenar::testing
