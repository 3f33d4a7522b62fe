// The check kept by a face's own store (the page's browser storage, the window's data folder) and
// taken up again at the next start: what is kept reads back to the same round, whatever the
// round saw; a text that cannot be read back is said so.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "quiz/quiz.h"
#include "quiz/route_demonstration.h"
#include "tests/invariants.h"
#include "tests/session_steps.h"
#include "texts/quiz_texts.h"
#include "view/control_state.h"
#include "view/quiz_panel.h"
#include "view/round_log.h"
#include "view/session.h"

namespace lumenar {
namespace {

using testing::answer;
using testing::check;
using testing::next;

constexpr std::int64_t kMorning = 1798884000;  // 02.01.2027 10:00, local

struct Started {
    Session s;
    std::int64_t now = kMorning;
    Started()
    {
        s.setClock([this] { return now; });
        s.start();
    }
};

// The task at hand answered (right, or every answer wrong) and taken: checked and, in practice,
// on to the next.
void takeOne(Session& s, bool right = true)
{
    answer(s, right);
    check(s);
    if (!s.state().quiz.exam)
        next(s);
}

// A session started afresh at another moment, handed what was kept.
Session resumed(std::string_view kept)
{
    Session s;
    s.setClock([] { return kMorning + 86400; });
    s.start();
    s.resume(kept);
    return s;
}

struct KeptCase {
    const char* name;
    std::function<void(Session&)> play;
};

const KeptCase kKeptCases[] = {
    {"practice_named_three_done_the_fourth_begun",
     [](Session& s) {
         s.deliver({EventKind::QuizToggle});
         s.enter(ControlId::QuizStudent, "Петрова Анна");
         s.enter(ControlId::QuizGroup, "ПС-21");
         s.deliver({EventKind::QuizVariant, 17});
         for (int t = 0; t < 3; ++t)
             takeOne(s);
         s.deliver({EventKind::QuizAspect, 0, static_cast<int>(AspectCode::R)});
     }},
    // A step that changes nothing (the variant field confirmed as it was, the length already
    // chosen clicked) in the middle of a task's answers does not begin the round's log anew.
    {"exam_with_unchanged_settings_confirmed_mid_task",
     [](Session& s) {
         s.deliver({EventKind::QuizToggle});
         s.enter(ControlId::QuizStudent, "Петрова Анна");
         s.deliver({EventKind::QuizExam});
         const SchemeState right = demonstrate(s.state().quiz.route);
         const auto give = [&](int signal) {
             s.deliver({EventKind::QuizAspect, signal, static_cast<int>(right.aspect(static_cast<SignalIndex>(signal)))});
         };
         for (int signal = 0; signal < 3; ++signal)
             give(signal);
         s.deliver({EventKind::QuizVariant, 1});
         s.deliver({EventKind::QuizLength, 2});
         for (int signal = 3; signal < kSignalCount; ++signal)
             give(signal);
         check(s);
         for (int t = 0; t < 3; ++t)
             takeOne(s);
     }},
    {"exam_of_eight_over",
     [](Session& s) {
         s.deliver({EventKind::QuizToggle});
         s.enter(ControlId::QuizStudent, "Петрова Анна");
         s.deliver({EventKind::QuizLength, 0});
         s.deliver({EventKind::QuizExam});
         for (int t = 0; t < 8; ++t)
             takeOne(s);
     }},
    {"leaving_asked_and_waiting",
     [](Session& s) {
         s.deliver({EventKind::QuizToggle});
         takeOne(s);
         s.deliver({EventKind::QuizToggle});
     }},
    // What the trainer chose from what the student knew: the round comes back with the same tasks,
    // though what the student knows has moved since it began.
    {"practice_chosen_by_the_trainer_half_done",
     [](Session& s) {
         s.deliver({EventKind::QuizToggle});
         s.enter(ControlId::QuizStudent, "Петрова Анна");
         s.deliver({EventKind::QuizLength, 0});
         for (int t = 0; t < 8; ++t)
             takeOne(s, t % 3 != 0);
         next(s);
         ASSERT_TRUE(s.deliver({EventKind::QuizAnswer, 1}).delivered);
         ASSERT_TRUE(s.deliver({EventKind::QuizOrder}).delivered);
         ASSERT_EQ(s.state().quiz.order, RoundOrder::Trainer);
         for (int t = 0; t < 4; ++t)
             takeOne(s, t % 2 == 0);
     }},
    {"a_round_of_mistakes_begun_after_an_exam",
     [](Session& s) {
         s.deliver({EventKind::QuizToggle});
         s.enter(ControlId::QuizStudent, "Петрова Анна");
         s.deliver({EventKind::QuizLength, 0});
         s.deliver({EventKind::QuizExam});
         for (int t = 0; t < 8; ++t)
             takeOne(s, t % 2 == 0);
         ASSERT_TRUE(s.deliver({EventKind::QuizMistakes}).delivered);
         ASSERT_TRUE(s.deliver({EventKind::QuizAnswer, 1}).delivered);
         ASSERT_TRUE(s.state().quiz.mistakes);
         takeOne(s, false);
     }},
    // Two students at one computer: each one's knowledge with their name, the one named last's in
    // the round, and a question waiting before the round of mistakes.
    {"two_students_and_the_mistakes_asked",
     [](Session& s) {
         s.deliver({EventKind::QuizToggle});
         s.enter(ControlId::QuizStudent, "Петрова Анна");
         s.deliver({EventKind::QuizLength, 0});
         for (int t = 0; t < 8; ++t)
             takeOne(s);
         s.enter(ControlId::QuizStudent, "Сидоров Иван");
         next(s);
         s.deliver({EventKind::QuizAnswer, 1});
         for (int t = 0; t < 8; ++t)
             takeOne(s, t != 5);
         ASSERT_TRUE(s.deliver({EventKind::QuizMistakes}).delivered);
     }},
    {"the_check_left_with_its_settings",
     [](Session& s) {
         s.deliver({EventKind::QuizToggle});
         s.enter(ControlId::QuizStudent, "Петрова Анна");
         s.deliver({EventKind::QuizLength, 1});
         s.deliver({EventKind::QuizVariant, 42});
         s.deliver({EventKind::QuizToggle});
     }},
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptRound : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptRound, ComesBackAsItWasLeft)
{
    Started a;
    GetParam().play(a.s);
    const Session& s = a.s;
    const std::string kept = s.keptText();
    const Session again = resumed(kept);
    EXPECT_TRUE(sameRound(again.state().quiz, s.state().quiz)) << kept;
    EXPECT_EQ(again.roundTimes(), s.roundTimes()) << "the round's own moments, not the moment it was taken up";
    EXPECT_EQ(again.keptText(), kept) << "and it goes on being kept";
    EXPECT_EQ(questionOf(again.state()).has_value(), questionOf(s.state()).has_value());
    // The panel says so where a round goes on with answers in it.
    const std::string panel = infoPanelText(again.state());
    const bool goesOn = s.state().quiz.active && roundInProgress(s.state().quiz);
    EXPECT_EQ(panel.find("Продолжается тур, начатый " + localDateTime(s.roundTimes().started) + ".") != std::string::npos ||
                  panel.find("Продолжается начатый тур.") != std::string::npos,
              goesOn)
        << panel;
}

INSTANTIATE_TEST_SUITE_P(Rounds, KeptRound, ::testing::ValuesIn(kKeptCases), [](const auto& row) { return std::string(row.param.name); });

TEST(KeptRoundText, TheRoundAfterAnUnchangedSettingGoesOnAtTheTaskItReached)
{
    Started a;
    kKeptCases[1].play(a.s);
    ASSERT_EQ(a.s.state().quiz.task, 4);
    ASSERT_EQ(a.s.state().quiz.round.answersRight, a.s.state().quiz.round.answersGiven) << "every answer right";
    const Session again = resumed(a.s.keptText());
    EXPECT_EQ(controlText(again.state(), ControlId::QuizStatus), "Задание 5 из 24");
    EXPECT_EQ(again.state().quiz.round, a.s.state().quiz.round);
}

TEST(KeptRoundText, ATextThatCannotBeTakenUpIsSaidSoAndTheRoundStartsAnew)
{
    Started a;
    takeOne((a.s.deliver({EventKind::QuizToggle}), a.s));
    const std::string good = a.s.keptText();
    for (const std::string& damaged : {std::string("garbage"), good.substr(0, good.size() / 2), good + ",c,c,c", std::string("L2;v1")}) {
        const Session s = resumed(damaged);
        EXPECT_TRUE(s.state().quiz.active) << damaged;
        EXPECT_EQ(s.state().quiz.task, 0) << damaged;
        EXPECT_EQ(s.state().quiz.round, QuizRound{}) << damaged;
        EXPECT_NE(infoPanelText(s.state()).find("Начатый тур восстановить не удалось: тур начат заново."), std::string::npos) << damaged;
    }
    const Session nothing = resumed("");
    EXPECT_FALSE(nothing.state().quiz.active) << "nothing kept: the demonstration as ever";
}

// A kept text changed by hand (the page's storage is the student's to edit) gives no round the
// settings could not have chosen: an exam of other tasks than its variant's, a round in the
// variant's order asking others, a round by the trainer of another length or kinds or asking a
// route twice, a round of mistakes that is an exam. It is said so, and the round starts anew.
std::string withField(std::string text, char letter, std::string_view value)
{
    const std::size_t at = text.find(std::string(";") + letter);
    return text.replace(at + 2, text.find(';', at + 1) - at - 2, value);
}
std::string hexOf(const std::vector<QuizItem>& plan)
{
    std::string out;
    for (QuizItem item : plan)
        out.append(1, "0123456789ABCDEF"[item >> 4]).append(1, "0123456789ABCDEF"[item & 15]);
    return out;
}

TEST(KeptRoundText, AnAlteredTextGivesNoRoundTheSettingsCouldNotChoose)
{
    Started a;
    a.s.deliver({EventKind::QuizToggle});
    a.s.enter(ControlId::QuizStudent, "Петрова Анна");
    a.s.deliver({EventKind::QuizLength, 0});
    const std::string practice = a.s.keptText();
    std::vector<QuizItem> swapped = a.s.state().quiz.plan;
    std::swap(swapped[0], swapped[3]);  // two which-aspects tasks: the kinds keep their turns
    // Route 0 by its aspects and from them, with the turns of the kinds kept.
    std::vector<QuizItem> twice = a.s.state().quiz.plan;
    twice[0] = 0;
    twice[1] = kQuizTaskCount;
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"an exam of other tasks", withField(withField(practice, 'x', "1"), 'p', hexOf(swapped))},
        {"the variant's order asking others", withField(practice, 'p', hexOf(swapped))},
        {"the trainer's round of four", withField(withField(practice, 'o', "1"), 'p', hexOf({swapped.begin(), swapped.begin() + 4}))},
        {"the trainer's round of one kind", withField(withField(withField(practice, 'o', "1"), 'k', "1"), 'p', hexOf(swapped))},
        {"the trainer's round asking a route twice", withField(withField(practice, 'o', "1"), 'p', hexOf(twice))},
        {"a round of mistakes in an exam", withField(withField(withField(practice, 'x', "1"), 'm', "1"), 'p', "0102")},
    };
    for (const auto& c : cases) {
        const Session s = resumed(c.text);
        EXPECT_EQ(s.state().quiz.notice, QuizNotice::NotRestored) << c.name << ": " << c.text;
        EXPECT_EQ(testing::stateFault(s.state()), "") << c.name;
    }
    // Unaltered, or as the trainer could have chosen it, it is taken up.
    EXPECT_EQ(resumed(practice).state().quiz.plan, a.s.state().quiz.plan);
    EXPECT_EQ(resumed(withField(withField(practice, 'o', "1"), 'p', hexOf(swapped))).state().quiz.plan, swapped);
}

TEST(KeptRoundText, AnEarlierProgramsTextIsTakenUp)
{
    // Variant 7, 8 tasks, practice, every kind, group ПС-21; the first task's six aspects, checked.
    Started a;
    a.s.deliver({EventKind::QuizToggle});
    a.s.deliver({EventKind::QuizVariant, 7});
    a.s.deliver({EventKind::QuizLength, 0});
    a.s.enter(ControlId::QuizGroup, "ПС-21");
    answer(a.s, true);
    check(a.s);
    const std::string now = a.s.keptText();
    const std::string events = now.substr(now.find(";e") + 2);
    const Session again = resumed("L1;v7;l8;x0;k7;r0;t" + std::to_string(kMorning) + ";g%D0%9F%D0%A1-21;e" + events);
    EXPECT_TRUE(sameRound(again.state().quiz, a.s.state().quiz));
}

TEST(KeptRoundText, EachStudentsCountOfRoundsStartedAnewIsKept)
{
    Started a;
    Session& s = a.s;
    s.deliver({EventKind::QuizToggle});
    s.enter(ControlId::QuizStudent, "Петрова Анна");
    s.deliver({EventKind::QuizExam});
    for (int restart = 0; restart < 3; ++restart) {
        takeOne(s);
        s.deliver({EventKind::QuizVariant, restart + 2});
        s.deliver({EventKind::QuizAnswer, 1});
    }
    ASSERT_EQ(s.state().quiz.restarts, 3);
    s.enter(ControlId::QuizGroup, "ПС-22");
    ASSERT_EQ(s.state().quiz.restarts, 0);
    Session again = resumed(s.keptText());
    again.enter(ControlId::QuizGroup, "");
    EXPECT_EQ(again.state().quiz.restarts, 3) << "Петрова Анна's own count, after a restart of the face too";
}

// A classroom's computer: more students than are kept, each with the longest name and group of
// four-byte characters and a round started anew. The oldest go; what is kept fits what a face
// hands back, and reads back whole.
TEST(KeptRoundText, TheCountsOfAClassFitWhatIsKept)
{
    Started a;
    Session& s = a.s;
    s.deliver({EventKind::QuizToggle});
    s.deliver({EventKind::QuizExam});
    std::string longest;
    for (std::size_t i = 0; i < kStudentTextLength; ++i)
        longest += "\xF0\x9F\x9A\x82";  // a locomotive, four bytes
    for (std::size_t student = 0; student < kKeptStudents + 8; ++student) {
        const std::string name = std::to_string(student) + longest;
        s.enter(ControlId::QuizStudent, name);
        s.enter(ControlId::QuizGroup, longest);
        takeOne(s);
        s.deliver({EventKind::QuizVariant, s.state().quiz.variant % kLastVariant + 1});
        ASSERT_TRUE(s.deliver({EventKind::QuizAnswer, 1}).delivered);
        ASSERT_EQ(s.state().quiz.restarts, 1);
    }
    EXPECT_EQ(s.state().quiz.otherStudents.size(), kKeptStudents);
    const std::string kept = s.keptText();
    EXPECT_LE(kept.size(), kKeptTextCapacity);
    const Session again = resumed(kept);
    EXPECT_TRUE(sameRound(again.state().quiz, s.state().quiz));
}

TEST(KeptRoundText, AnExamAsksForTheNameBeforeItsFirstAnswer)
{
    Started a;
    Session& s = a.s;
    s.deliver({EventKind::QuizToggle});
    s.deliver({EventKind::QuizExam});
    answer(s, true);
    const QuizState before = s.state().quiz;
    const Update u = s.deliver({EventKind::QuizCheck});
    EXPECT_EQ(u.focusTo, ControlId::QuizStudent) << "to the name's field";
    EXPECT_TRUE(sameRound(s.state().quiz, before)) << "nothing taken";
    EXPECT_NE(infoPanelText(s.state()).find("\nУкажите фамилию и имя"), std::string::npos) << infoPanelText(s.state());
    EXPECT_FALSE(s.deliver({EventKind::Tick, 0}).focusTo) << "a lamp's tick moves no focus";
    ASSERT_TRUE(s.enter(ControlId::QuizStudent, "Петрова Анна").delivered);
    EXPECT_EQ(infoPanelText(s.state()).find("Укажите фамилию и имя"), std::string::npos) << "said until the next step";
    const Update taken = s.deliver({EventKind::QuizCheck});
    EXPECT_FALSE(taken.focusTo);
    EXPECT_EQ(s.state().quiz.task, 1);
    // Nor does the result lose its name afterwards.
    for (int t = 1; t < kQuizTaskCount; ++t)
        takeOne(s);
    ASSERT_EQ(s.state().quiz.phase, QuizPhase::RoundOver);
    EXPECT_FALSE(s.enter(ControlId::QuizStudent, "  ").delivered);
    EXPECT_EQ(s.state().quiz.student, "Петрова Анна");
    EXPECT_TRUE(s.enter(ControlId::QuizStudent, "Петрова Анна Сергеевна").delivered) << "corrected, not emptied";
}

}  // namespace
}  // namespace lumenar
