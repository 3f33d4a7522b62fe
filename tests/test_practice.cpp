// Practice that learns the student: the schedule each item keeps, the rounds the trainer chooses
// from it, the round of the mistakes, and what the summary says is mastered; then a class of
// simulated students, some always right, some always wrong on one route, over many rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "actions/event.h"
#include "actions/user_actions.h"
#include "quiz/knowledge.h"
#include "quiz/quiz.h"
#include "quiz/quiz_order.h"
#include "quiz/round_plan.h"
#include "tests/events.h"
#include "tests/invariants.h"
#include "tests/session_steps.h"
#include "tests/vocabulary.h"
#include "view/control_state.h"
#include "view/quiz_panel.h"
#include "view/result_sheet.h"

namespace lumenar {
namespace {

using testing::answer;
using testing::startedUp;
using testing::stateFault;

constexpr QuizItem aspectsOf(int route) { return static_cast<QuizItem>(route); }
constexpr QuizItem routeOf(int route) { return static_cast<QuizItem>(kQuizTaskCount + route); }
constexpr QuizItem meaningOf(int aspect) { return static_cast<QuizItem>(2 * kQuizTaskCount + aspect); }

// "Да" or "Нет" to the question the state asks.
void answerQuestion(SchemeState& s, bool yes)
{
    const std::optional<Question> question = questionOf(s);
    ASSERT_TRUE(question);
    ASSERT_TRUE(deliver(s, yes ? question->yesEvent : question->noEvent));
}

// ---- The schedule ----------------------------------------------------------------------------

// An item's answers, each in a round of its own, and where they leave it.
TEST(Schedule, RightMovesAnItemUpABoxAndWrongBackToTheFirst)
{
    const struct {
        const char* answers;  // "r" right, "w" wrong, one round each
        int box;
    } cases[] = {
        {"", 0},     {"r", 2},     {"w", 1},      {"rr", 3},      {"rrr", 4},    {"rrrr", 5},
        {"rrrrrr", 5},  // the last box is the last
        {"rrrw", 1}, {"rrrwr", 2}, {"wwr", 2},    {"rwrr", 3},
    };
    for (const auto& c : cases) {
        Knowledge k;
        for (const char* a = c.answers; *a; ++a) {
            beginRound(k);
            noteAnswer(k, routeOf(3), *a == 'r');
        }
        EXPECT_EQ(int(k.items[routeOf(3)].box), c.box) << c.answers;
        EXPECT_EQ(k.items[routeOf(3)].roundsSince, 0) << "asked in the round just begun";
        EXPECT_EQ(k.items[routeOf(4)].box, 0) << "another item is never asked still";
    }
}

// After an answer, the rounds the item waits before it is due again: the box's wait.
TEST(Schedule, AnItemIsDueAgainOnceItsBoxsWaitIsOver)
{
    for (const BoxRow& row : kBoxes) {
        if (row.box == 0)
            continue;
        Knowledge k;
        k.items[meaningOf(5)] = {row.box, 0};  // asked in the round just over
        int rounds = 1;
        while (!itemDue(k, meaningOf(5))) {
            beginRound(k);
            ++rounds;
        }
        EXPECT_EQ(rounds, row.wait) << "box " << int(row.box);
    }
    EXPECT_TRUE(itemDue(Knowledge{}, meaningOf(5))) << "an item never asked is wanted at once";
    Knowledge old;
    old.items[aspectsOf(0)] = {kLastBox, 0};
    for (int r = 0; r < 3 * kLongestWait; ++r)
        beginRound(old);
    EXPECT_EQ(old.items[aspectsOf(0)].roundsSince, kLongestWait) << "counted up to the longest wait";
    EXPECT_TRUE(itemDue(old, aspectsOf(0)));
}

// A round ages the schedule once, however many tasks it asks: what it asked was asked now, the
// rest one round ago.
TEST(Schedule, ARoundAgesWhatTheStudentKnowsByOneRound)
{
    SchemeState s = startedUp();
    ASSERT_TRUE(clickQuizToggle(s));
    ASSERT_TRUE(deliver(s, {EventKind::QuizLength, 0}));
    std::map<QuizItem, int> lastAsked;
    for (int round = 0; round < 3; ++round) {
        for (int t = 0; t < 8; ++t) {
            answer(s, true);
            ASSERT_TRUE(clickQuizCheck(s));
            ASSERT_TRUE(clickQuizNext(s));
        }
        for (QuizItem item : s.quiz.plan)
            lastAsked[item] = round;
        for (QuizItem item = 0; item < kQuizItemCount; ++item)
            EXPECT_EQ(int(s.quiz.knowledge.items[item].roundsSince), lastAsked.contains(item) ? round - lastAsked[item] : round + 1)
                << "item " << int(item) << " after round " << round + 1;
        ASSERT_TRUE(clickQuizNext(s));
        answerQuestion(s, true);
        ASSERT_TRUE(setQuizVariant(s, 40 + round));
    }
}

// ---- The rounds the trainer chooses ----------------------------------------------------------

TEST(TrainerRound, AsksFirstWhatWasWrongAndIsDueThenWhatWasNeverAskedThenTheRest)
{
    Knowledge k;
    // Every item of the which-route kind known well and not due for long, but three: two answered
    // wrong last round, one never asked.
    for (int r = 0; r < kQuizTaskCount; ++r)
        k.items[routeOf(r)] = {4, 0};
    k.items[routeOf(7)] = {1, 0};
    k.items[routeOf(19)] = {1, 0};
    k.items[routeOf(11)] = {};
    const std::vector<QuizItem> plan = trainerPlan(k, 5, 8, kindBit(QuizKind::Route));
    ASSERT_EQ(plan.size(), 8u);
    EXPECT_EQ((std::set<QuizItem>{plan[0], plan[1]}), (std::set<QuizItem>{routeOf(7), routeOf(19)}));
    EXPECT_EQ(plan[2], routeOf(11));
    EXPECT_TRUE(validPlan(plan)) << "each item once";
    EXPECT_EQ(plan, trainerPlan(k, 5, 8, kindBit(QuizKind::Route))) << "the same knowledge, the same round";

    // With every kind, the kinds take their turns as in the variant's round.
    const std::vector<QuizItem> mixed = trainerPlan(k, 5, 12, kAllQuizKinds);
    for (int t = 0; t < 12; ++t)
        EXPECT_EQ(kindOfItem(mixed[t]), kindOfTask(t, kAllQuizKinds)) << "task " << t + 1;
    // The two answered wrong come first again; route 7 and 19 are not asked by their aspects too,
    // which would answer the same route from them.
    EXPECT_EQ((std::set<QuizItem>{mixed[1], mixed[4]}), (std::set<QuizItem>{routeOf(7), routeOf(19)}));
    EXPECT_TRUE(eachRouteOnce(mixed));
}

TEST(TrainerRound, IsChosenOnlyInPracticeAndTheVariantsRoundStaysForAClass)
{
    SchemeState s = startedUp();
    ASSERT_TRUE(clickQuizToggle(s));
    ASSERT_TRUE(setQuizVariant(s, 12));
    EXPECT_EQ(s.quiz.plan, variantPlan(12, kQuizTaskCount, kAllQuizKinds));
    EXPECT_FALSE(controlSelected(s, ControlId::QuizOrder));
    // A student who got the first task wrong, then starts "по выбору тренажёра".
    answer(s, false);
    ASSERT_TRUE(clickQuizCheck(s));
    const QuizItem missed = s.quiz.plan[0];
    ASSERT_EQ(kindOfItem(missed), QuizKind::Aspects);
    ASSERT_TRUE(deliver(s, {EventKind::QuizOrder}));
    ASSERT_TRUE(questionOf(s)) << "a round in progress asks first";
    ASSERT_TRUE(deliver(s, {EventKind::QuizAnswer, 1}));
    EXPECT_TRUE(controlSelected(s, ControlId::QuizOrder));
    EXPECT_EQ(s.quiz.plan, trainerPlan(s.quiz.knowledge, 12, kQuizTaskCount, kAllQuizKinds));
    EXPECT_EQ(s.quiz.plan[0], missed) << "what went wrong comes first";
    // An exam never adapts: the box shows it off and takes no click.
    ASSERT_TRUE(deliver(s, {EventKind::QuizExam}));
    EXPECT_EQ(s.quiz.plan, variantPlan(12, kQuizTaskCount, kAllQuizKinds));
    EXPECT_FALSE(controlSelected(s, ControlId::QuizOrder));
    EXPECT_FALSE(controlEnabled(s, ControlId::QuizOrder));
    EXPECT_FALSE(deliver(s, {EventKind::QuizOrder}));
    // Back to practice, the order set before.
    ASSERT_TRUE(deliver(s, {EventKind::QuizExam}));
    EXPECT_TRUE(controlSelected(s, ControlId::QuizOrder));
    EXPECT_EQ(stateFault(s), "");
}

// ---- "Работа над ошибками" -------------------------------------------------------------------

// A practice round (or an exam) of eight with the tasks at these places wrong, over.
SchemeState roundOver(const std::set<int>& wrong, bool exam = false)
{
    SchemeState s = startedUp();
    EXPECT_TRUE(clickQuizToggle(s));
    EXPECT_TRUE(setQuizVariant(s, 31));
    EXPECT_TRUE(deliver(s, {EventKind::QuizLength, 0}));
    if (exam) {
        EXPECT_TRUE(deliverText(s, {EventKind::QuizStudent, 0}, "Петрова Анна"));
        EXPECT_TRUE(deliver(s, {EventKind::QuizExam}));
    }
    for (int t = 0; t < 8; ++t) {
        answer(s, !wrong.contains(t));
        EXPECT_TRUE(clickQuizCheck(s));
        if (!exam) {
            EXPECT_TRUE(clickQuizNext(s));
        }
    }
    EXPECT_EQ(s.quiz.phase, QuizPhase::RoundOver);
    return s;
}

void startMistakes(SchemeState& s)
{
    ASSERT_TRUE(controlVisible(s, ControlId::QuizMistakes));
    ASSERT_TRUE(deliver(s, {EventKind::QuizMistakes}));
    ASSERT_TRUE(questionOf(s)) << "the summary would be lost: it asks first";
    answerQuestion(s, true);
}

TEST(MistakesRound, AsksExactlyTheTasksAnsweredWrongInAFreshOrderUntilNoneIsWrong)
{
    for (const bool exam : {false, true}) {
        SCOPED_TRACE(exam ? "after an exam" : "after practice");
        SchemeState s = roundOver({1, 4, 6}, exam);
        const std::vector<QuizItem> wrong = {s.quiz.plan[1], s.quiz.plan[4], s.quiz.plan[6]};
        EXPECT_EQ(controlText(s, ControlId::QuizMistakes), "Повторить ошибки: 3 задания");
        // "Нет" keeps the summary as it was.
        const SchemeState summary = s;
        ASSERT_TRUE(deliver(s, {EventKind::QuizMistakes}));
        answerQuestion(s, false);
        EXPECT_EQ(s, summary);

        startMistakes(s);
        EXPECT_TRUE(s.quiz.mistakes);
        EXPECT_FALSE(s.quiz.exam) << "a round of mistakes is practice";
        EXPECT_EQ(controlSelected(s, ControlId::QuizExam), exam) << "\"Зачёт\" shows what the teacher set";
        EXPECT_EQ(std::multiset<QuizItem>(s.quiz.plan.begin(), s.quiz.plan.end()),
                  std::multiset<QuizItem>(wrong.begin(), wrong.end()));
        EXPECT_NE(s.quiz.plan, wrong) << "in a fresh order";
        EXPECT_EQ(quizTaskLine(s.quiz), "Задание 1 из 3");
        EXPECT_NE(infoPanelText(s).find("Работа над ошибками"), std::string::npos);
        EXPECT_EQ(stateFault(s), "");
        // One wrong again: the next round of mistakes asks that one alone.
        const QuizItem again = s.quiz.plan[2];
        for (int t = 0; t < 3; ++t) {
            answer(s, t != 2);
            ASSERT_TRUE(clickQuizCheck(s));
            ASSERT_TRUE(clickQuizNext(s));
        }
        EXPECT_EQ(controlText(s, ControlId::QuizMistakes), "Повторить ошибки: 1 задание");
        startMistakes(s);
        EXPECT_EQ(s.quiz.plan, std::vector<QuizItem>{again});
        answer(s, true);
        ASSERT_TRUE(clickQuizCheck(s));
        ASSERT_TRUE(clickQuizNext(s));
        EXPECT_FALSE(controlVisible(s, ControlId::QuizMistakes)) << "none wrong: nothing to repeat";
        EXPECT_FALSE(deliver(s, {EventKind::QuizMistakes}));
        // "Начать заново" gives the round of the settings again.
        ASSERT_TRUE(clickQuizNext(s));
        answerQuestion(s, true);
        EXPECT_FALSE(s.quiz.mistakes);
        EXPECT_EQ(s.quiz.exam, exam) << "an exam's mistakes worked on, the exam is set again";
        EXPECT_EQ(s.quiz.plan, variantPlan(31, 8, kAllQuizKinds));
    }
}

TEST(MistakesRound, IsOfferedOnlyAtTheSummaryOfARoundWithMistakes)
{
    SchemeState s = roundOver({});
    EXPECT_FALSE(controlVisible(s, ControlId::QuizMistakes));
    EXPECT_EQ(controlText(s, ControlId::QuizMistakes), "");
    s = roundOver({0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(controlText(s, ControlId::QuizMistakes), "Повторить ошибки: 8 заданий");
    // Not in the middle of a round, nor in an exam's review.
    SchemeState midway = startedUp();
    ASSERT_TRUE(clickQuizToggle(midway));
    answer(midway, false);
    ASSERT_TRUE(clickQuizCheck(midway));
    EXPECT_FALSE(controlVisible(midway, ControlId::QuizMistakes));
    EXPECT_FALSE(deliver(midway, {EventKind::QuizMistakes}));
    SchemeState exam = roundOver({2}, true);
    ASSERT_TRUE(clickQuizCheck(exam));  // "Разбор"
    EXPECT_FALSE(controlVisible(exam, ControlId::QuizMistakes));
}

TEST(MistakesRound, TheButtonCountsInRussian)
{
    const struct {
        int n;
        const char* caption;
    } cases[] = {{1, "Повторить ошибки: 1 задание"},   {2, "Повторить ошибки: 2 задания"},  {4, "Повторить ошибки: 4 задания"},
                 {5, "Повторить ошибки: 5 заданий"},   {11, "Повторить ошибки: 11 заданий"}, {12, "Повторить ошибки: 12 заданий"},
                 {14, "Повторить ошибки: 14 заданий"}, {21, "Повторить ошибки: 21 задание"}, {22, "Повторить ошибки: 22 задания"},
                 {24, "Повторить ошибки: 24 задания"}};
    for (const auto& c : cases) {
        QuizState q;
        std::fill_n(q.round.taskMarks.begin(), c.n, QuizMark::Wrong);
        EXPECT_EQ(mistakesCaption(q), c.caption);
    }
}

// ---- What is mastered ------------------------------------------------------------------------

TEST(Progress, CountsRoutesWhoseBothItemsAndAspectsWhoseMeaningAreMasteredAndNamesTheWeak)
{
    Knowledge k;
    for (int r = 0; r < 18; ++r)
        k.items[aspectsOf(r)] = k.items[routeOf(r)] = {kMasteredBox, 0};
    k.items[aspectsOf(18)] = {kLastBox, 0};  // its route from its aspects not yet: not mastered
    k.items[routeOf(20)] = {1, 0};           // wrong last time: weak
    for (int a = 0; a < 20; ++a)
        k.items[meaningOf(a)] = {static_cast<std::uint8_t>(kMasteredBox + a % 3), 0};
    k.items[meaningOf(20)] = {2, 0};  // right once: neither mastered nor weak
    k.items[meaningOf(25)] = {1, 0};
    const Progress p = progressOf(k);
    EXPECT_EQ(p.routesMastered, 18);
    EXPECT_EQ(p.aspectsMastered, 20);
    EXPECT_EQ(p.weakRoutes, std::vector<QuizRoute>{kQuizRoutes[20]});
    EXPECT_EQ(p.weakAspects, std::vector<int>{25});
    const std::vector<std::string> lines = progressLines(k);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Освоено: 18 из 24 маршрутов, 20 из 26 показаний");
    EXPECT_EQ(lines[1], "Ещё не освоены маршруты: " + routeLabel(kQuizRoutes[20]) + ".");
    EXPECT_EQ(lines[2].rfind("Ещё не освоены показания: ", 0), 0u) << lines[2];
    EXPECT_EQ(progressLines(Knowledge{}), std::vector<std::string>{"Освоено: 0 из 24 маршрутов, 0 из 26 показаний"});
}

TEST(Progress, TheSummaryAndTheSheetGiveTheSameFigures)
{
    SchemeState s = roundOver({3});
    const std::string panel = infoPanelText(s);
    const std::string sheet = resultSheetHtml(s, {});
    for (const std::string& line : progressLines(s.quiz.knowledge)) {
        EXPECT_NE(panel.find(line), std::string::npos) << line;
        EXPECT_NE(sheet.find(line.substr(0, line.size() - 1)), std::string::npos) << line;
    }
    EXPECT_NE(panel.find("Ещё не освоены"), std::string::npos) << "the task answered wrong is named";
}

// What a student knows is theirs: another name or group is another student, whose own comes
// back with their name; a round answered unnamed is nobody's but the unnamed student's.
TEST(Progress, IsKeptForEachStudentByNameAndGroup)
{
    SchemeState s = roundOver({3});
    const Knowledge unnamed = s.quiz.knowledge;
    ASSERT_FALSE(knowsNothing(unnamed));
    ASSERT_TRUE(deliverText(s, {EventKind::QuizStudent, 0}, "Петров Пётр"));
    EXPECT_TRUE(knowsNothing(s.quiz.knowledge));
    ASSERT_TRUE(clickQuizNext(s));
    answerQuestion(s, true);
    answer(s, false);
    ASSERT_TRUE(clickQuizCheck(s));
    const Knowledge petrov = s.quiz.knowledge;
    // The name and group change only between rounds: a new round first.
    ASSERT_TRUE(deliver(s, {EventKind::QuizLength, 2}));
    answerQuestion(s, true);
    ASSERT_TRUE(deliverText(s, {EventKind::QuizStudent, 1}, "ПС-21"));
    EXPECT_TRUE(knowsNothing(s.quiz.knowledge)) << "Петров Пётр of ПС-21 is another student";
    ASSERT_TRUE(deliverText(s, {EventKind::QuizStudent, 1}, ""));
    EXPECT_EQ(s.quiz.knowledge, petrov);
    ASSERT_TRUE(deliverText(s, {EventKind::QuizStudent, 0}, ""));
    EXPECT_EQ(s.quiz.knowledge, unnamed);
}

// ---- A class of simulated students -----------------------------------------------------------

// One student's rounds "по выбору тренажёра", each of 12 tasks of every kind: the rounds in which
// each item was asked, and what the student knows at the end. `wrongOn`: the route (by its place
// in kQuizRoutes) the student always gets wrong, both from its aspects and its aspects from it;
// none for a student who is always right.
struct Studied {
    std::map<QuizItem, std::vector<int>> askedIn;
    Knowledge knowledge;
};
Studied study(int variant, std::optional<int> wrongOn, int rounds)
{
    SchemeState s = startedUp();
    EXPECT_TRUE(clickQuizToggle(s));
    EXPECT_TRUE(setQuizVariant(s, variant));
    EXPECT_TRUE(deliver(s, {EventKind::QuizLength, 1}));
    EXPECT_TRUE(deliver(s, {EventKind::QuizOrder}));
    Studied out;
    for (int round = 0; round < rounds; ++round) {
        for (int t = 0; t < roundLength(s.quiz); ++t) {
            const QuizItem item = s.quiz.plan[t];
            out.askedIn[item].push_back(round);
            const bool weak = wrongOn && kindOfItem(item) != QuizKind::Meaning && placeOfItem(item) == *wrongOn;
            answer(s, !weak);
            EXPECT_TRUE(clickQuizCheck(s));
            EXPECT_TRUE(clickQuizNext(s));
        }
        EXPECT_TRUE(clickQuizNext(s));  // "Начать заново"
        EXPECT_TRUE(deliver(s, {EventKind::QuizAnswer, 1}));
    }
    out.knowledge = s.quiz.knowledge;
    return out;
}

// The rounds between one asking of an item and the next.
std::vector<int> gaps(const std::vector<int>& rounds)
{
    std::vector<int> out;
    for (std::size_t i = 1; i < rounds.size(); ++i)
        out.push_back(rounds[i] - rounds[i - 1]);
    return out;
}

TEST(SimulatedClass, WeakItemsComeBackSoonerAndStrongOnesLater)
{
    constexpr int kRounds = 30;
    double strongGapSum = 0;
    int strongGaps = 0;
    for (int student = 0; student < 24; ++student) {
        const int variant = 1 + student * 4;
        // Half the class always right, half always wrong on a route of its own.
        const std::optional<int> wrongOn = student % 2 ? std::optional<int>(student) : std::nullopt;
        const Studied st = study(variant, wrongOn, kRounds);
        SCOPED_TRACE("student " + std::to_string(student));
        const Progress p = progressOf(st.knowledge);
        if (wrongOn) {
            // Once asked and got wrong, the route comes back in every round after, by the item
            // that went wrong (a round asks a route once, or one task would answer the other).
            std::set<int> rounds;
            bool everyRound = false;
            for (const QuizItem item : {aspectsOf(*wrongOn), routeOf(*wrongOn)}) {
                if (!st.askedIn.contains(item))
                    continue;
                const std::vector<int>& asked = st.askedIn.at(item);
                EXPECT_LE(asked.front(), 12) << "a route never asked is asked within the first rounds";
                const std::vector<int> g = gaps(asked);
                everyRound |= asked.back() == kRounds - 1 && std::all_of(g.begin(), g.end(), [](int gap) { return gap == 1; });
                rounds.insert(asked.begin(), asked.end());
            }
            EXPECT_TRUE(everyRound) << "the item answered wrong is asked in every round after";
            ASSERT_FALSE(rounds.empty()) << "the weak route is asked";
            for (int gap : gaps(std::vector<int>(rounds.begin(), rounds.end())))
                EXPECT_EQ(gap, 1) << "the weak route, asked in rounds " << ::testing::PrintToString(rounds);
            EXPECT_EQ(p.weakRoutes, std::vector<QuizRoute>{kQuizRoutes[*wrongOn]});
            EXPECT_EQ(p.routesMastered, kQuizTaskCount - 1) << "every route but its own";
        } else {
            EXPECT_EQ(p.routesMastered, kQuizTaskCount);
            EXPECT_EQ(p.aspectsMastered, kQuizAspectCount);
            EXPECT_TRUE(p.weakRoutes.empty() && p.weakAspects.empty());
        }
        // An item answered right is not asked in the round right after: it waits at least the
        // second box's rounds (and, with the other items due or new, often the whole turn of its kind).
        for (const auto& [item, asked] : st.askedIn) {
            if (wrongOn && kindOfItem(item) != QuizKind::Meaning && placeOfItem(item) == *wrongOn)
                continue;
            const std::vector<int> g = gaps(asked);
            for (int gap : g)
                EXPECT_GE(gap, kBoxes[2].wait) << "item " << int(item) << " asked in rounds " << ::testing::PrintToString(asked);
            strongGapSum += std::accumulate(g.begin(), g.end(), 0);
            strongGaps += static_cast<int>(g.size());
        }
    }
    ASSERT_GT(strongGaps, 0);
    EXPECT_GT(strongGapSum / strongGaps, 4.0) << "an item known well is asked far less often than one not known";
}

}  // namespace
}  // namespace lumenar
