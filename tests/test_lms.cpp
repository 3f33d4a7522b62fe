// What the knowledge check reports to a learning platform, and a round left unfinished taken up
// again in a new launch by delivering its events once more.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "quiz/quiz.h"
#include "quiz/round_plan.h"
#include "texts/quiz_texts.h"
#include "view/control_state.h"
#include "view/lms_report.h"
#include "view/quiz_panel.h"
#include "view/round_log.h"
#include "tests/session_steps.h"
#include "view/session.h"

namespace lumenar {
namespace {

using testing::answer;
using testing::check;
using testing::next;


Session launched(std::string_view student, std::string_view launchData, std::string_view resume = {},
                 PlatformAttempt attempt = PlatformAttempt::Counted)
{
    Session s;
    s.start();
    s.launchFromPlatform(student, launchData, resume, attempt);
    return s;
}

TEST(LmsReport, TheRoundAsksForSixAnswersAnAspectsTaskThreeARouteTaskAndOneAMeaning)
{
    constexpr std::uint8_t kRoutes = kindBit(QuizKind::Aspects) | kindBit(QuizKind::Route);
    struct Row {
        int length;
        std::uint8_t kinds;
        int answers;
    };
    // In turns: 8 tasks of three kinds are 3 × 6 + 3 × 3 + 2 × 1.
    for (const Row& r : {Row{8, kAllQuizKinds, 29}, Row{12, kAllQuizKinds, 40}, Row{24, kAllQuizKinds, 80}, Row{8, kRoutes, 36},
                         Row{24, kRoutes, 108}, Row{24, kindBit(QuizKind::Meaning), 24}, Row{12, kindBit(QuizKind::Route), 36}}) {
        QuizState q;
        q.length = static_cast<std::uint8_t>(r.length);
        q.kinds = r.kinds;
        q.plan = variantPlan(q.variant, r.length, r.kinds);
        EXPECT_EQ(answersOfRound(q), r.answers) << r.length << " tasks, kinds " << int(r.kinds);
    }
}

// The score counts against the whole round, so a round half done has half the score at most.
TEST(LmsReport, TheScoreIsOfTheWholeRoundAndTheStatusIncompleteUntilItsEnd)
{
    Session s = launched("Иванов Иван", "length=8;kinds=aspects,route");
    ASSERT_EQ(s.state().quiz.length, 8);
    ASSERT_TRUE(s.state().quiz.exam) << "an exam unless the launch data says practice";
    // aspects, route, aspects, route, ...: the first two all right (6 and 3 answers of the 36)
    const std::array<bool, 8> right = {true, true, false, true, true, false, false, true};
    const std::array<int, 2> firstScores = {17, 25};
    for (std::size_t t = 0; t < right.size(); ++t) {
        answer(s, right[t]);
        check(s);
        const QuizState& q = s.state().quiz;
        EXPECT_EQ(scoreOfRound(q), static_cast<int>(std::lround(100.0 * q.round.answersRight / 36))) << "task " << t + 1;
        if (t < firstScores.size()) {
            EXPECT_EQ(scoreOfRound(q), firstScores[t]) << "task " << t + 1;
        }
        EXPECT_EQ(tasksDone(q), static_cast<int>(t + 1));
        if (t + 1 < right.size()) {
            EXPECT_EQ(lessonStatus(q, -1), "incomplete");
        }
    }
    const QuizState& q = s.state().quiz;
    ASSERT_EQ(q.phase, QuizPhase::RoundOver);
    const int score = scoreOfRound(q);
    ASSERT_GT(score, 0);
    ASSERT_LT(score, 80);
    struct Mastery {
        int score;
        std::string_view status;
    };
    for (const Mastery& m : {Mastery{-1, "failed"}, Mastery{80, "failed"}, Mastery{score + 1, "failed"}, Mastery{score, "passed"},
                             Mastery{0, "passed"}})
        EXPECT_EQ(lessonStatus(q, m.score), m.status) << "mastery " << m.score;
}

TEST(LmsReport, OneInteractionForEachTaskDoneInAsciiWithTheRightResult)
{
    Session s;
    std::int64_t now = 1000;
    s.setClock([&now] { return now; });
    s.start();
    s.launchFromPlatform("", "mode=practice;length=8;variant=3", "");
    ASSERT_FALSE(s.state().quiz.exam);
    ASSERT_EQ(s.state().quiz.variant, 3);
    const std::regex id("task0[1-8]_([12]-(I|II|III)(-[123])?|(1|N|ND|NII|NI|NIII)-[A-Z]+)");
    const std::regex meaning("R|Y|G|YY|FY|FG|YYS|FYY|FYYS|FYW|FGYS");
    const std::regex aspects("(R|Y|G|YY|FY|FG|YYS|FYY|FYYS|FYW|FGYS)(,(R|Y|G|YY|FY|FG|YYS|FYY|FYYS|FYW|FGYS)){5}");
    const std::regex route("[12]-(I|II|III)(-[123])?");
    for (int t = 0; t < 8; ++t) {
        EXPECT_FALSE(interactionOf(s.state().quiz, t, s.taskMoments())) << "task " << t + 1 << " is not done yet";
        now = 1000 + 100 * t;
        if (t > 0)
            next(s);
        const bool right = t != 1 && t != 5;  // a route and a meaning answered wrong
        answer(s, right);
        now = 1000 + 100 * t + 7 + t;
        check(s);
        const std::optional<Interaction> i = interactionOf(s.state().quiz, t, s.taskMoments());
        ASSERT_TRUE(i) << "task " << t + 1;
        EXPECT_TRUE(std::regex_match(i->id, id)) << i->id;
        EXPECT_EQ(i->id.substr(0, 7), "task0" + std::to_string(t + 1) + "_");
        constexpr std::array<QuizKind, 3> kTurn = {QuizKind::Aspects, QuizKind::Route, QuizKind::Meaning};
        const QuizKind kind = kTurn[t % 3];
        const std::regex& answers = kind == QuizKind::Aspects ? aspects : kind == QuizKind::Route ? route : meaning;
        EXPECT_EQ(i->type, kind == QuizKind::Aspects ? "performance" : "choice");
        EXPECT_TRUE(std::regex_match(i->response, answers)) << i->response;
        EXPECT_TRUE(std::regex_match(i->pattern, answers)) << i->pattern;
        EXPECT_EQ(i->result, right ? "correct" : "wrong");
        EXPECT_EQ(i->response == i->pattern, right) << i->response << " against " << i->pattern;
        EXPECT_EQ(i->latency, (t < 3 ? "0000:00:0" : "0000:00:") + std::to_string(7 + t) + ".00");
    }
}

TEST(LmsReport, TimespansAsScorm12WritesThem)
{
    struct Row {
        double seconds;
        std::string_view text;
    };
    // The rows cover rounding to hundredths (1.006 gives 01.01), hours beyond a day, a negative
    // span held at zero, and 1e9 seconds, about 277,778 hours, held at the largest value that four
    // hour digits can write.
    for (const Row& r : {Row{0, "0000:00:00.00"}, Row{65.25, "0000:01:05.25"}, Row{3600 * 12 + 1.006, "0012:00:01.01"},
                         Row{-3, "0000:00:00.00"}, Row{1e9, "9999:59:59.99"}})
        EXPECT_EQ(timespanOf(r.seconds), r.text) << r.seconds;
}

TEST(LmsReport, TheLaunchDataSetsTheModeTheLengthTheVariantAndTheKinds)
{
    struct Row {
        std::string_view data;
        LaunchSettings settings;
    };
    constexpr std::uint8_t kRoutes = kindBit(QuizKind::Aspects) | kindBit(QuizKind::Route);
    // An empty field means that the data gave no usable value for it. A bad value empties its own
    // field only, as the last row shows, where length=8 holds beside a bad list of kinds. Pairs
    // may be parted by semicolons, ampersands or line breaks, and blanks around names and values
    // do not count.
    const std::array<Row, 10> rows = {{
        {"", {}},
        {"mode=practice", {false, {}, {}, {}}},
        {"mode=exam;length=12;variant=5", {true, 12, 5, {}}},
        {"variant=99&length=8", {{}, 8, 99, {}}},
        {" mode = practice \n length=24\r\n", {false, 24, {}, {}}},
        {"mode=test;length=10;variant=100", {}},
        {"length=08x;variant=0;colour=red;mode", {}},
        {"kinds=aspects,route", {{}, {}, {}, kRoutes}},
        {"kinds=meaning;mode=practice", {false, {}, {}, kindBit(QuizKind::Meaning)}},
        {"kinds=aspects,signs;length=8", {{}, 8, {}, {}}},  // a kind there is not: the box settings stay
    }};
    for (const Row& r : rows)
        EXPECT_EQ(launchSettingsOf(r.data), r.settings) << r.data;
}

TEST(LmsReport, ThePlatformsNameIsShownAndTheFieldTakesNoOther)
{
    Session s = launched("Петров, Пётр", "");
    EXPECT_TRUE(s.state().quiz.active) << "straight into the check";
    EXPECT_EQ(controlText(s.state(), ControlId::QuizStudent), "Петров, Пётр");
    EXPECT_FALSE(controlEnabled(s.state(), ControlId::QuizStudent));
    EXPECT_TRUE(controlEnabled(s.state(), ControlId::QuizGroup)) << "the group is the student's to type";
    EXPECT_FALSE(s.enter(ControlId::QuizStudent, "Иванов").delivered);
    s.deliver({EventKind::QuizToggle});
    s.deliver({EventKind::QuizToggle});
    EXPECT_FALSE(controlEnabled(s.state(), ControlId::QuizStudent)) << "not after leaving the check and coming back";
    Session open = launched("", "");
    EXPECT_TRUE(controlEnabled(open.state(), ControlId::QuizStudent)) << "a platform that names nobody";
}

// --- Resume -----------------------------------------------------------------------------------

struct Left {
    const char* name;
    const char* launch;
    int tasksDone;        // checked before leaving
    bool answerPending;   // and the next task answered but not checked
    bool askedAndKept;    // a new variant asked for and refused in the middle
    int changes;          // every aspect and step answered this many times over
};
class Resume : public ::testing::TestWithParam<Left> {};

// A round left where it was, delivered again in a fresh trainer: the same task, score, answers
// and marks, the same picture.
TEST_P(Resume, TheRoundGoesOnWhereItWasLeft)
{
    const Left& p = GetParam();
    // An attempt that counts takes no other variant; a preview does, and its round is kept alike.
    Session s = launched("Петров, Пётр", p.launch, {}, p.askedAndKept ? PlatformAttempt::Browse : PlatformAttempt::Counted);
    s.enter(ControlId::QuizGroup, "ПС-21");
    std::int64_t now = 5000;
    s.setClock([&now] { return now; });
    for (int t = 0; t < p.tasksDone; ++t) {
        for (int c = 0; c < p.changes; ++c)
            answer(s, c % 2 == 1);
        answer(s, t % 3 == 0);
        check(s);
        if (p.askedAndKept && t == 1) {
            ASSERT_TRUE(s.deliver({EventKind::QuizVariant, 42}).delivered);
            ASSERT_TRUE(questionOf(s.state()));
            ASSERT_TRUE(s.deliver({EventKind::QuizAnswer, 0}).delivered);
        }
        if (!s.state().quiz.exam)
            next(s);
    }
    if (p.answerPending)
        answer(s, false);
    const std::string text = s.keptText();
    EXPECT_LE(text.size(), kRoundLogCapacity);
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 127; })) << text;
    ASSERT_TRUE(parseRoundText(text)) << text;

    Session again = launched("Петров, Пётр", p.launch, text);
    EXPECT_TRUE(sameRound(again.state().quiz, s.state().quiz)) << text;
    EXPECT_EQ(again.state().quiz.notice, p.tasksDone + p.answerPending > 0 ? QuizNotice::Resumed : QuizNotice::None)
        << "the panel says the round goes on";
    EXPECT_EQ(again.state().quiz.task, s.state().quiz.task);
    EXPECT_EQ(again.picture(), s.picture());
    EXPECT_EQ(again.roundTimes().started, s.roundTimes().started);
    EXPECT_EQ(again.keptText(), text) << "and it goes on being kept";
}

INSTANTIATE_TEST_SUITE_P(LmsReport, Resume,
                         ::testing::Values(Left{"ExamLeftAtTask5", "", 4, true, false, 0},
                                           Left{"ExamOf8LeftAtItsLastTask", "length=8", 7, false, false, 0},
                                           Left{"PracticeWithAQuestionRefused", "mode=practice;variant=9", 5, true, true, 0},
                                           Left{"EveryAnswerChangedOftenAllRound", "", 23, true, false, 6},
                                           Left{"NothingDoneYet", "length=12", 0, true, false, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

// The kinds the student chose in practice (in a preview: an attempt that counts takes the
// launch's) come back with the round, not the launch's.
TEST(LmsReport, TheKindsChosenComeBackWithTheRound)
{
    Session s = launched("", "mode=practice", {}, PlatformAttempt::Browse);
    ASSERT_TRUE(s.deliver({EventKind::QuizKinds, static_cast<int>(QuizKind::Aspects)}).delivered);
    ASSERT_EQ(s.state().quiz.kinds, kindBit(QuizKind::Route) | kindBit(QuizKind::Meaning));
    for (int t = 0; t < 3; ++t) {
        answer(s, t != 1);
        check(s);
        next(s);
    }
    const std::string text = s.keptText();
    Session again = launched("", "mode=practice", text);
    EXPECT_TRUE(sameRound(again.state().quiz, s.state().quiz)) << text;
}

TEST(LmsReport, ATextThatLeadsNowhereStartsTheRoundAtItsFirstTask)
{
    Session fresh = launched("", "length=12");
    for (std::string_view damaged : {"", "L1;v7", "L2;v1;l24;x1;k7;r0;t0;g;e", "L1;v1;l24;x1;k7;r0;t0;g;ec,c",
                                     "L1;v1;l10;x1;k7;r0;t0;g;e", "L1;v1;l24;x1;k7;r0;t0;g%Z1;e", "L1;v1;l24;x1;k7;r0;t0;g;eq",
                                     "L1;v1;l24;x1;k0;r0;t0;g;e", "L1;v1;l24;x1;k8;r0;t0;g;e", "L1;v1;l24;x1;r0;t0;g;e", "garbage"}) {
        Session s = launched("", "length=12", damaged);
        EXPECT_TRUE(sameRound(s.state().quiz, fresh.state().quiz)) << damaged;
        // Nothing kept is nothing to say; a text that cannot be taken up is said so.
        EXPECT_EQ(s.state().quiz.notice, damaged.empty() ? QuizNotice::None : QuizNotice::NotRestored) << damaged;
    }
}

// --- The attempt a platform launches ------------------------------------------------------------

// What would leave an attempt's round or start another: the check left, each setting, the
// question's "Да".
struct Leaving {
    const char* name;
    Event event;
};
constexpr std::array<Leaving, 5> kLeavings = {{
    {"leaving the check", {EventKind::QuizToggle}},
    {"another variant", {EventKind::QuizVariant, 42}},
    {"another length", {EventKind::QuizLength, 1}},
    {"practice", {EventKind::QuizExam}},
    {"a kind off", {EventKind::QuizKinds, 0}},
}};

std::string panel(const Session& s) { return infoPanelText(s.state()); }

// An attempt that counts is its one round, from the launch to the summary: nothing leaves it or
// starts another, and the summary says how to try again; a preview keeps the check free.
TEST(LmsReport, AnAttemptThatCountsIsOneRoundAPreviewIsFree)
{
    for (const PlatformAttempt attempt : {PlatformAttempt::Counted, PlatformAttempt::Browse}) {
        const bool counted = attempt == PlatformAttempt::Counted;
        for (const bool started : {false, true})
            for (const Leaving& l : kLeavings) {
                Session s = launched("Петров, Пётр", "length=8", {}, attempt);
                if (started) {
                    answer(s, true);
                    check(s);
                }
                const Update u = s.deliver(l.event);
                // Where a round is in progress a preview asks first: "Да" takes the step.
                if (u.delivered && questionOf(s.state())) {
                    EXPECT_TRUE(s.deliver({EventKind::QuizAnswer, 1}).delivered) << l.name;
                }
                EXPECT_EQ(u.delivered, !counted) << l.name << (started ? ", a task done" : ", at the launch") << (counted ? "" : ", a preview");
                EXPECT_EQ(s.state().quiz.round.answersGiven > 0, started && counted) << l.name;
            }
        Session s = launched("Петров, Пётр", "length=8", {}, attempt);
        for (int t = 0; t < 8; ++t) {
            answer(s, t % 2 == 0);
            check(s);
        }
        ASSERT_EQ(s.state().quiz.phase, QuizPhase::RoundOver);
        const bool saysHow = panel(s).find(quizText(QuizText::NewAttemptLine)) != std::string::npos;
        EXPECT_EQ(saysHow, counted) << "the summary says how to try again";
        EXPECT_EQ(controlEnabled(s.state(), ControlId::QuizNext), !counted) << "\"Начать заново\"";
        // Some tasks were wrong: a preview offers their round, an attempt that counts does not.
        EXPECT_EQ(controlVisible(s.state(), ControlId::QuizMistakes), !counted) << "\"Повторить ошибки\"";
        EXPECT_EQ(controlText(s.state(), ControlId::QuizMistakes).empty(), counted);
        EXPECT_FALSE(controlEnabled(s.state(), ControlId::QuizOrder)) << "an exam takes the variant's order";
        EXPECT_EQ(s.deliver({EventKind::QuizNext}).delivered, !counted);
        if (counted) {
            EXPECT_EQ(s.state().quiz.phase, QuizPhase::RoundOver) << "the round stays done";
            check(s);  // "Разбор" goes through the round done
            EXPECT_TRUE(s.state().quiz.reviewing);
            for (int t = 0; t < 8; ++t)
                next(s);
            EXPECT_EQ(s.state().quiz.phase, QuizPhase::RoundOver);
            EXPECT_FALSE(s.deliver({EventKind::QuizNext}).delivered) << "nor after the review";
        }
    }
}

// The platform holds "incomplete" from the launch and no score before the round is over, with the
// exit "suspend" all along; a preview is "browsed", a review tells nothing.
// A round kept while its question waited (by an earlier program, which let an attempt ask it):
// an attempt takes no answer to it, so it goes on without the question, never stuck behind it.
TEST(LmsReport, AnAttemptTakenUpWhileAQuestionWaitedGoesOnWithoutIt)
{
    Session before = launched("Петров Пётр", "mode=practice", {}, PlatformAttempt::Browse);
    answer(before, true);
    check(before);
    next(before);
    const QuizState answered = before.state().quiz;
    ASSERT_TRUE(before.deliver({EventKind::QuizVariant, 42}).delivered);
    ASSERT_TRUE(questionOf(before.state()));
    for (const PlatformAttempt attempt : {PlatformAttempt::Counted, PlatformAttempt::Review}) {
        Session s = launched("Петров Пётр", "mode=practice", before.keptText(), attempt);
        EXPECT_FALSE(questionOf(s.state())) << int(attempt);
        EXPECT_EQ(s.state().quiz.round, answered.round);
        EXPECT_EQ(s.state().quiz.task, answered.task);
    }
    Session counted = launched("Петров Пётр", "mode=practice", before.keptText());
    answer(counted, true);
    EXPECT_TRUE(counted.deliver({EventKind::QuizCheck}).delivered) << "the round goes on";
}

TEST(LmsReport, TheStatusScoreAndExitAnAttemptReports)
{
    Session s = launched("Петров, Пётр", "length=8");
    const auto report = [&] {
        const QuizState& q = s.state().quiz;
        return std::string(lessonStatus(q, 50)) + " " + reportedScore(q) + " " + std::string(exitOf(q));
    };
    EXPECT_EQ(report(), "incomplete  suspend") << "at the launch";
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(report(), "incomplete  suspend") << "before task " << t + 1;
        answer(s, true);
        check(s);
    }
    EXPECT_EQ(report(), "passed 100 ");
    check(s);  // "Разбор"
    EXPECT_EQ(report(), "passed 100 ") << "in its review";
    EXPECT_EQ(lessonStatus(launched("", "", {}, PlatformAttempt::Browse).state().quiz, -1), "browsed");
    EXPECT_EQ(lessonStatus(launched("", "", s.keptText(), PlatformAttempt::Review).state().quiz, -1), "");
    struct Mode {
        std::string_view text;
        PlatformAttempt attempt;
    };
    for (const Mode& m : {Mode{"normal", PlatformAttempt::Counted}, Mode{"", PlatformAttempt::Counted}, Mode{"browse", PlatformAttempt::Browse},
                          Mode{"review", PlatformAttempt::Review}, Mode{" review ", PlatformAttempt::Review}})
        EXPECT_EQ(attemptOfMode(m.text), m.attempt) << m.text;
}

// A look at a finished attempt shows its summary as it ended, says it is a look, and takes nothing.
TEST(LmsReport, AReviewShowsTheAttemptsResultAndChangesNothing)
{
    Session done = launched("Петров, Пётр", "length=8");
    for (int t = 0; t < 8; ++t) {
        answer(done, t < 3);
        check(done);
    }
    Session s = launched("Петров, Пётр", "length=8", done.keptText(), PlatformAttempt::Review);
    EXPECT_EQ(s.state().quiz.phase, QuizPhase::RoundOver);
    EXPECT_EQ(s.state().quiz.round, done.state().quiz.round) << "the attempt's result";
    const std::string text = panel(s);
    EXPECT_EQ(text.find(quizText(QuizText::AttemptReviewLine)), text.find('\n') + 1) << text;
    EXPECT_EQ(text.find("Продолжается"), std::string::npos) << "no round goes on";
    EXPECT_EQ(text.find(quizText(QuizText::NewAttemptLine)), std::string::npos);
    for (const Leaving& l : kLeavings)
        EXPECT_FALSE(s.deliver(l.event).delivered) << l.name;
    EXPECT_FALSE(s.deliver({EventKind::QuizNext}).delivered);
    check(s);  // "Разбор": its tasks one by one, their answers as given
    ASSERT_TRUE(s.state().quiz.reviewing);
    EXPECT_FALSE(s.deliver({EventKind::Route1, 1}).delivered) << "no answer taken";
    EXPECT_FALSE(s.deliver({EventKind::QuizMeaning, 0}).delivered);
    EXPECT_EQ(s.state().quiz.round, done.state().quiz.round);

    // An unfinished round looked at takes no answer nor check either.
    Session half = launched("Петров, Пётр", "length=8");
    answer(half, true);
    Session look = launched("Петров, Пётр", "length=8", half.keptText(), PlatformAttempt::Review);
    EXPECT_FALSE(look.deliver({EventKind::QuizCheck}).delivered);
    EXPECT_FALSE(look.deliver({EventKind::QuizAspect, 0, static_cast<int>(AspectCode::R)}).delivered);
}

// The platform's name in its own order, under a label that fits any order.
TEST(LmsReport, ThePlatformsNameStandsUnderStudent)
{
    EXPECT_EQ(controlText(launched("Пётр Петров", "").state(), ControlId::QuizStudentLabel), "Студент:");
    EXPECT_EQ(controlText(launched("", "").state(), ControlId::QuizStudentLabel), "Фамилия, имя:") << "a name the student types";
}

}  // namespace
}  // namespace lumenar
