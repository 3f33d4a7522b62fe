// The session a face keeps: what it answers after each event of the window or the page, what to
// repaint, which timers to start or stop, when the controls show something new, and the press and
// release that make a click on the scheme.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/geometry.h"
#include "quiz/aspect_names.h"
#include "view/control_state.h"
#include "view/lms_report.h"
#include "view/quiz_panel.h"
#include "view/result_sheet.h"
#include "view/session.h"
#include "tests/session_steps.h"

namespace lumenar {
namespace {

// A point in the middle of the rectangle, so that a press there falls on the element itself and
// not on its edge.
Point centre(const Rect& r) { return {r.left + r.width / 2, r.top + r.height / 2}; }

// The numbers of the timers that got the command c in this update, in the order of kTimers, so a
// test can compare the whole list at once. In spite of the name, c may also be Stop or Keep.
std::vector<int> started(const Update& u, TimerCommand c)
{
    std::vector<int> timers;
    // The command is looked up by the timer's slot, while the number handed back is the
    // enumerator's own value. The lists expected in the tests, such as {1, 4, 5}, are such values
    // and not slots.
    for (TimerId t : kTimers)
        if (u.timers[slot(t)] == c)
            timers.push_back(static_cast<int>(t));
    return timers;
}

// The task at hand answered, right or not, whatever its kind: the first aspect of every head, the
// first start, track and departure the options take (from the last option back), the first meaning.
void answerAny(Session& s)
{
    switch (s.state().quiz.kind) {
    case QuizKind::Aspects:
        // A QuizAspect event carries the signal's slot and then the aspect's code, not the
        // position of the choice in its list.
        for (SignalIndex signal : kSignals)
            s.deliver({EventKind::QuizAspect, slot(signal), static_cast<int>(aspectChoices(signal).front().code)});
        break;
    case QuizKind::Route:
        // The order start, track, departure matters: the track is refused while no start is
        // chosen. The loop has an empty body because its condition does the delivering: for Route1
        // it tries 2, then 1, then 0, and stops at the first one taken. If all are refused, it
        // goes on to the next kind.
        for (const auto& [kind, n] : {std::pair{EventKind::Route1, 3}, {EventKind::Route2, 3}, {EventKind::Route3, 4}})
            for (int a = n - 1; a >= 0 && !s.deliver({kind, a}).delivered; --a) {
            }
        break;
    case QuizKind::Meaning: s.deliver({EventKind::QuizMeaning, 0}); break;
    }
}

// The area of the picture a lamp takes.
BoxF lampBounds(const Session& s, LampId lamp) { return boundsOf(s.picture(), {Layer::Lamp, lamp.slot}); }

TEST(Session, StartUpShowsEverythingAnewAndRunsNoTimer)
{
    Session s;
    const Update u = s.start();
    EXPECT_TRUE(u.delivered);
    EXPECT_TRUE(u.controlsChanged);
    EXPECT_FALSE(u.changed.empty()) << "the signals light their closed aspects";
    EXPECT_EQ(started(u, TimerCommand::Start), std::vector<int>{});
    // The prompt for the first step is there before any event. The click test below relies on this
    // text to see that a click has replaced it.
    EXPECT_EQ(s.state().Info, std::string_view("Укажите начало маршрута"));
}

TEST(Session, TimersStartWhenSwitchedOnRestartWhenSetAgainAndStopWhenSwitchedOff)
{
    Session s;
    s.start();
    // A start alone lights nothing that flashes. The track chosen next is what sets timer 1 going.
    EXPECT_EQ(started(s.deliver({EventKind::Route1, 1}), TimerCommand::Start), std::vector<int>{});
    EXPECT_EQ(started(s.deliver({EventKind::Route2, 1}), TimerCommand::Start), std::vector<int>{1}) << "1 flashes yellow";
    // The same reception again lights 1 anew: its period counts from now.
    EXPECT_EQ(started(s.deliver({EventKind::Route2, 1}), TimerCommand::Start), std::vector<int>{1});
    // The departure adds timers 4 and 5 to the running timer 1, which is neither started again nor
    // stopped. That is why all three turn up in the Stop list once the start is taken back.
    const Update through = s.deliver({EventKind::Route3, 1});
    EXPECT_EQ(started(through, TimerCommand::Start), (std::vector<int>{4, 5}));
    EXPECT_EQ(started(through, TimerCommand::Stop), std::vector<int>{});
    // Option 0 of Route1 takes the start back, and with it the whole route: one event must stop
    // each timer the earlier ones started.
    const Update reset = s.deliver({EventKind::Route1, 0});
    EXPECT_EQ(started(reset, TimerCommand::Stop), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(started(reset, TimerCommand::Start), std::vector<int>{});
}

TEST(Session, ATickRepaintsItsLampAndNoControl)
{
    Session s;
    s.start();
    // The two choices set timer 1 running. Without them its tick would be refused, like the one of
    // Timer7 at the end.
    s.deliver({EventKind::Route1, 1});
    s.deliver({EventKind::Route2, 1});
    const Update tick = s.deliver({EventKind::Tick, slot(TimerId::Timer1)});
    EXPECT_TRUE(tick.delivered);
    EXPECT_FALSE(tick.controlsChanged);
    // The whole list is compared, so a second box repainted along with the lamp would fail the
    // test as well.
    EXPECT_EQ(tick.changed, std::vector<BoxF>{lampBounds(s, Light0(0))});
    // Each timer is told to keep on as it was: a tick does not start its own timer again.
    EXPECT_EQ(started(tick, TimerCommand::Keep).size(), std::size_t(kTimerCount));
    // A timer that is off delivers nothing.
    EXPECT_FALSE(s.deliver({EventKind::Tick, slot(TimerId::Timer7)}).delivered);
}

// The face's clock may be dear to read (the window's reads the time zone): a lamp's tick never
// asks for it, in the demonstration or in a round, only a moment the round notes does.
TEST(Session, ReadsTheClockOnlyForTheRoundsMoments)
{
    Session s;
    int reads = 0;
    // The clock counts its readings through a reference and gives the same moment each time. The
    // test is about how often it is asked, not about what it says.
    s.setClock([&reads] {
        ++reads;
        return std::int64_t{1000};
    });
    s.start();
    s.deliver({EventKind::Route1, 1});
    s.deliver({EventKind::Route2, 1});
    // Ticks go to each timer whether it runs or not, five times over, so refused ticks are also
    // held to leave the clock alone.
    const auto tickAll = [&s] {
        for (int round = 0; round < 5; ++round)
            for (TimerId t : kTimers)
                s.deliver({EventKind::Tick, slot(t)});
    };
    tickAll();
    EXPECT_EQ(reads, 0) << "the demonstration notes no moment";
    ASSERT_TRUE(s.deliver({EventKind::QuizToggle}).delivered);
    answerAny(s);
    // Counted after the toggle and the answers, so that the difference below belongs to the check
    // alone, whatever was read before it.
    const int beforeCheck = reads;
    ASSERT_TRUE(s.deliver({EventKind::QuizCheck}).delivered);
    const int noted = reads;
    EXPECT_EQ(noted - beforeCheck, 1) << "the first answer checked (the round's start, its task done): one moment, read once";
    tickAll();
    EXPECT_EQ(reads, noted) << "a tick in the round";
}

TEST(Session, ARefusedEventRepaintsNothingButShowsTheControlsAgain)
{
    Session s;
    s.start();
    // A copy, taken before the event, to compare with the state after it.
    const SchemeState before = s.state();
    const Update u = s.deliver({EventKind::Route2, 0});  // no start chosen: the reception is disabled
    EXPECT_FALSE(u.delivered);
    EXPECT_TRUE(u.controlsChanged) << "the face's radio button may show itself checked";
    EXPECT_TRUE(u.changed.empty());
    EXPECT_EQ(s.state(), before);
}

TEST(Session, AClickOnTheSchemeIsAPressAndAReleaseOnOneElement)
{
    Session s;
    s.start();
    const Point lamps = centre(kClickAreas[slot(SignalIndex::NII)]);
    const Point designation = centre(kDesignations[slot(SignalIndex::NII)].box);

    // The press and the release each hit an element of the same signal, yet not the same element,
    // so no click comes of it. The refused release still uses up the press: the next release, on
    // the same spot, finds none to pair with.
    s.press(designation);
    EXPECT_FALSE(s.release(lamps).delivered) << "pressed on the designation, released on the lamps";
    EXPECT_FALSE(s.release(lamps).delivered) << "a release without a press";
    s.press(lamps);
    s.cancelPress();
    EXPECT_FALSE(s.release(lamps).delivered) << "another button pressed in between";

    s.press(lamps);
    // Released 15 to the right of where it was pressed, but still within the lamps' area. The pair
    // must agree on the element, not on the exact point.
    const Update u = s.release({lamps.x + 15, lamps.y});
    EXPECT_TRUE(u.delivered);
    EXPECT_TRUE(u.controlsChanged);
    EXPECT_NE(s.state().Info, std::string_view("Укажите начало маршрута")) << "the aspect of НII explained";
}

TEST(Session, InTheCheckAClickOnASignalOpensItsListAndDeliversNothing)
{
    Session s;
    s.start();
    ASSERT_TRUE(s.deliver({EventKind::QuizToggle}).delivered);
    const SchemeState before = s.state();
    const Point lamps = centre(kClickAreas[slot(SignalIndex::N)]);
    s.press(lamps);
    const Update u = s.release(lamps);
    // The click is answered through openAspectsOf alone: the list is for the face to open, and the
    // state changes only when an aspect is chosen from it.
    EXPECT_FALSE(u.delivered);
    EXPECT_EQ(u.openAspectsOf, SignalIndex::N);
    EXPECT_EQ(s.state(), before);
}

// "Итоги" turns into "Начать заново" under the pointer: the second click of a double click finds
// a button of another meaning and is refused; a click after the interval is taken (and asks first).
TEST(Session, AButtonThatChangedItsMeaningUnderItsOwnClickWaitsADoubleClickInterval)
{
    Session s;
    s.start();
    s.deliver({EventKind::QuizToggle});
    // Goes through the round task by task until the button offers the results. The label is looked
    // at again after the check because the check of the last task is what changes it. Going on
    // regardless would deliver QuizNext there and leave no "Итоги" for the timed click below.
    while (controlText(s.state(), ControlId::QuizNext) != "Итоги") {
        answerAny(s);  // any answer will do
        ASSERT_TRUE(s.deliver({EventKind::QuizCheck}).delivered);
        if (controlText(s.state(), ControlId::QuizNext) != "Итоги") {
            ASSERT_TRUE(s.deliver({EventKind::QuizNext}).delivered);
        }
    }
    constexpr double kInterval = 400;
    EXPECT_TRUE(s.click(ControlId::QuizNext, 0, 10'000, kInterval).delivered) << "a click right after the check";
    EXPECT_EQ(controlText(s.state(), ControlId::QuizNext), "Начать заново");
    // 10'200 is 200 after the click that changed the label, less than the interval of 400, so it
    // is refused and no question comes up.
    EXPECT_FALSE(s.click(ControlId::QuizNext, 0, 10'200, kInterval).delivered);
    EXPECT_FALSE(questionOf(s.state()));
    // 10'450 is 450 after the change and so is taken. It is only 250 after the refused click,
    // which shows that the interval runs from the change and is not begun anew by a refusal.
    EXPECT_TRUE(s.click(ControlId::QuizNext, 0, 10'450, kInterval).delivered);
    EXPECT_TRUE(questionOf(s.state()));
}


// --- The round's result sheet --------------------------------------------------------------------

TEST(ResultSheet, WritesAMomentAsDayMonthYearHoursMinutes)
{
    // The seconds are taken as local time already, with no zone added. The cases sit where
    // calendar sums go astray: 2000 is a leap year and 2100 is not, 1767225599 is the last second
    // of a year, and -1 must round down to the day before 1970, not towards zero. Seconds left
    // over are dropped.
    const struct {
        std::int64_t seconds;
        const char* written;
    } cases[] = {
        {0, "01.01.1970 00:00"},         {951782400, "29.02.2000 00:00"}, {1767225599, "31.12.2025 23:59"},
        {-1, "31.12.1969 23:59"},        {4107542400, "01.03.2100 00:00"}, {1798029900 + 3 * 3600, "23.12.2026 15:45"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(localDateTime(c.seconds), c.written) << c.seconds;
}

// The session notes when a round's first answer is checked and when its last task is done, by the
// face's clock; a round started anew has neither yet.
TEST(ResultSheet, TheSessionNotesTheRoundsStartAndEnd)
{
    Session s;
    std::int64_t now = 1000;
    // The clock reads the variable by reference, so the test moves time by assigning to it.
    s.setClock([&now] { return now; });
    s.start();
    ASSERT_TRUE(s.deliver({EventKind::QuizToggle}).delivered);
    ASSERT_TRUE(s.deliver({EventKind::QuizLength, 0}).delivered);
    EXPECT_EQ(s.roundTimes(), RoundTimes{});
    bool started = false;
    // Each task takes 65 seconds: 60 up to its check and 5 more to the next. The first check falls
    // at 2060, and after the 8 tasks of this length the last QuizNext comes at 2000 + 8 * 65 =
    // 2520, which is the end expected below.
    std::int64_t clock = 2000;
    while (s.state().quiz.phase != QuizPhase::RoundOver) {
        answerAny(s);
        now = (clock += 60);
        ASSERT_TRUE(s.deliver({EventKind::QuizCheck}).delivered);
        if (!started) {
            EXPECT_EQ(s.roundTimes().started, 2060) << "the first answer checked";
            started = true;
        }
        now = (clock += 5);
        ASSERT_TRUE(s.deliver({EventKind::QuizNext}).delivered);
    }
    EXPECT_EQ(s.roundTimes(), (RoundTimes{2060, clock})) << "the last task done";
    const std::string html = resultSheetHtml(s.state(), s.roundTimes());
    // 2060 seconds are 34 minutes and 20 seconds after the epoch's midnight.
    EXPECT_NE(html.find(">Начало</td><td>01.01.1970 00:34</td>"), std::string::npos) << html;
    ASSERT_TRUE(s.deliver({EventKind::QuizNext}).delivered);  // "Начать заново"
    // QuizNext at the end of a round only asks. The answer 1 confirms, and with it the noted times
    // are cleared.
    ASSERT_TRUE(s.deliver({EventKind::QuizAnswer, 1}).delivered);
    EXPECT_EQ(s.roundTimes(), RoundTimes{}) << "a new round";
}

// An exam's review goes through the round done: coming back to its summary ends it no later.
TEST(ResultSheet, AReviewLeavesTheRoundsEndAsItWas)
{
    Session s;
    std::int64_t now = 1000;
    s.setClock([&now] { return now; });
    s.start();
    ASSERT_TRUE(s.deliver({EventKind::QuizToggle}).delivered);
    ASSERT_TRUE(s.deliver({EventKind::QuizLength, 0}).delivered);
    ASSERT_TRUE(s.enter(ControlId::QuizStudent, "Иванов Иван").delivered);
    ASSERT_TRUE(s.deliver({EventKind::QuizExam}).delivered);
    // In an exam the check itself leads on to the next task, so no QuizNext is needed between
    // them. The eighth check falls at 1000 + 60 * 8 = 1480, and that is the end noted.
    for (int task = 0; task < 8; ++task) {
        answerAny(s);
        now = 1000 + 60 * (task + 1);
        ASSERT_TRUE(s.deliver({EventKind::QuizCheck}).delivered) << "task " << task + 1;
    }
    ASSERT_EQ(s.state().quiz.phase, QuizPhase::RoundOver);
    const RoundTimes done = s.roundTimes();
    EXPECT_EQ(done.ended, 1480);
    // Far from 1480, so that an end noted a second time would show.
    now = 5000;
    // Once an exam is over, the same QuizCheck opens the review. Eight QuizNext then lead through
    // its tasks and back to the summary.
    ASSERT_TRUE(s.deliver({EventKind::QuizCheck}).delivered);  // "Разбор"
    for (int task = 0; task < 8; ++task)
        ASSERT_TRUE(s.deliver({EventKind::QuizNext}).delivered);
    ASSERT_EQ(s.state().quiz.phase, QuizPhase::RoundOver);
    EXPECT_EQ(s.roundTimes(), done);
}

TEST(ResultSheet, HoldsTheStudentEscapedTheModeTheScoreAndEveryTaskDone)
{
    Session s;
    s.start();
    ASSERT_TRUE(s.deliver({EventKind::QuizToggle}).delivered);
    // The name holds all three characters that must be escaped for the text to show as typed and
    // not act as markup.
    ASSERT_TRUE(s.enter(ControlId::QuizStudent, "Иванов <b>&").delivered);
    std::string html = resultSheetHtml(s.state(), {});
    EXPECT_NE(html.find("<td>Иванов &lt;b&gt;&amp;</td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>тренировка</td>"), std::string::npos);
    EXPECT_EQ(html.find("Задание 1."), std::string::npos) << "no task done yet";
    EXPECT_FALSE(deliverable(s.state(), {EventKind::QuizResult, 1})) << "nothing to show";
    for (SignalIndex signal : kSignals)
        s.deliver({EventKind::QuizAspect, slot(signal), static_cast<int>(aspectChoices(signal).front().code)});
    ASSERT_TRUE(s.deliver({EventKind::QuizCheck}).delivered);
    html = resultSheetHtml(s.state(), {});
    EXPECT_NE(html.find(">Задание 1. Показания светофоров для маршрута "), std::string::npos) << html;
    const QuizState& q = s.state().quiz;
    EXPECT_NE(html.find("Тур не окончен: выполнено 1 заданий из " + std::to_string(q.length)), std::string::npos) << html;
    EXPECT_NE(html.find("Верных ответов: " + std::to_string(q.round.answersRight) + " из " + std::to_string(q.round.answersGiven) + "<"),
              std::string::npos)
        << html;
    EXPECT_NE(controlText(s.state(), ControlId::QuizStatus).find(quizScoreLine(s.state().quiz)), std::string::npos)
        << "the sheet's score is the score line's";
    // 1 opens the sheet and 0 closes it. While it is open, QuizNext is refused, though the task
    // has been checked.
    ASSERT_TRUE(s.deliver({EventKind::QuizResult, 1}).delivered) << "in practice after a check";
    EXPECT_FALSE(s.deliver({EventKind::QuizNext}).delivered) << "nothing else behind the sheet";
    ASSERT_TRUE(s.deliver({EventKind::QuizResult, 0}).delivered);
}

// An exam played to its end, every answer of every fourth task wrong (from the second on), or of all.
struct PlayedExam {
    Session s;
    std::int64_t now = 1798848000;  // 02.01.2027 00:00
    explicit PlayedExam(int lengthOption, std::string_view group = "ПС-21", int wrongEvery = 4)
    {
        // The clock keeps this object's address, so a PlayedExam has to stay where it was built: a
        // copy's session would go on reading the time of the first.
        s.setClock([this] { return now; });
        s.start();
        s.deliver({EventKind::QuizToggle});
        s.deliver({EventKind::QuizLength, lengthOption});
        s.enter(ControlId::QuizStudent, "Петрова Анна");
        s.enter(ControlId::QuizGroup, group);
        s.deliver({EventKind::QuizExam});
        for (int task = 0; s.state().quiz.phase != QuizPhase::RoundOver; ++task) {
            // With wrongEvery 4 the wrong tasks are those where task % 4 is 1, that is the second
            // and the sixth of eight. With 1 both sides are 0 for each task, so all are answered
            // wrong.
            testing::answer(s, task % wrongEvery != wrongEvery / 4);
            now += 50;
            s.deliver({EventKind::QuizCheck});
        }
    }
    std::string printed() const { return printedSheetHtml(s.state(), s.roundTimes()); }
};

// The printed pages, cut where a page break begins the next.
std::vector<std::string> pagesOf(const std::string& html)
{
    std::vector<std::string> pages;
    // The whole attribute is looked for, so the bare class name elsewhere, as in a style rule,
    // cuts nothing. The cut falls inside the tag, whose beginning stays with the page before. That
    // does no harm to the searches for text made here.
    const std::string_view brk = "class=\"sheet-new-page\"";
    std::size_t from = 0;
    // One break gives two pages, and none gives a single page with the whole text. The search goes
    // on from at + 1 so as not to find the same break again.
    for (std::size_t at = html.find(brk); at != std::string::npos; from = at, at = html.find(brk, at + 1))
        pages.push_back(html.substr(from, at - from));
    pages.push_back(html.substr(from));
    return pages;
}

TEST(ResultSheet, APrintedPageNamesTheStudentAndItsNumberAndHoldsItsTasksWhole)
{
    // A wrong task takes more room than a right one: the same 24 tasks fill two pages with every
    // fourth wrong and four pages with all wrong.
    const struct {
        const char* name;
        int lengthOption, length, pages;
        int wrongEvery;
    } cases[] = {{"8 tasks", 0, 8, 1, 4}, {"12 tasks", 1, 12, 1, 4}, {"24 tasks", 2, 24, 2, 4}, {"24 tasks all wrong", 2, 24, 4, 1}};
    for (const auto& c : cases) {
        const PlayedExam exam(c.lengthOption, "ПС-21", c.wrongEvery);
        ASSERT_EQ(exam.s.state().quiz.length, c.length) << c.name;
        const std::vector<std::string> pages = pagesOf(exam.printed());
        EXPECT_EQ(int(pages.size()), c.pages) << c.name << exam.printed();
        for (int page = 1; page <= int(pages.size()); ++page) {
            const std::string& text = pages[page - 1];
            const std::string number = "стр. " + std::to_string(page) + " из " + std::to_string(pages.size());
            EXPECT_NE(text.find("Петрова Анна, группа ПС-21"), std::string::npos) << c.name << ", page " << page;
            EXPECT_NE(text.find(number), std::string::npos) << c.name << ", page " << page;
            // A row split by a page break would be the last one opened on its page, with no
            // closing tag after it there.
            for (std::size_t at = text.find("<tr class=\"sheet-task\""); at != std::string::npos; at = text.find("<tr class=\"sheet-task\"", at + 1))
                EXPECT_NE(text.find("</tr>", at), std::string::npos) << c.name << ", page " << page;
        }
        for (int task = 1; task <= c.length; ++task) {
            // The bracket before and the full stop after keep task 1 from being found in tasks 10
            // to 19. Each task must be on exactly one page, neither lost nor repeated.
            const std::string name = ">Задание " + std::to_string(task) + ". ";
            const auto holding = std::count_if(pages.begin(), pages.end(), [&](const std::string& p) { return p.find(name) != std::string::npos; });
            EXPECT_EQ(holding, 1) << c.name << name;
        }
        EXPECT_NE(pages.back().find("Преподаватель: "), std::string::npos) << "the teacher signs the last page";
    }
}

TEST(ResultSheet, AnExamsSheetGivesTheShareInPerCentAndTheVerdictAgainstThePassMark)
{
    const PlayedExam exam(0, "", 1);
    const QuizState& q = exam.s.state().quiz;
    const std::string html = resultSheetHtml(exam.s.state(), exam.s.roundTimes());
    const std::string score = "Верных ответов: " + std::to_string(q.round.answersRight) + " из " + std::to_string(q.round.answersGiven) +
                              " (" + std::to_string(scoreOfRound(q)) + " %)";
    EXPECT_NE(html.find(score), std::string::npos) << html;
    EXPECT_NE(html.find("<b>Не зачтено</b>"), std::string::npos) << html;
    // Six tasks of eight are 75 %, below the 80 % needed, and still this exam passes: the share is
    // reckoned from single answers, as in the score above, and not from whole tasks.
    const PlayedExam passed(0);
    EXPECT_NE(resultSheetHtml(passed.s.state(), passed.s.roundTimes()).find("<b>Зачтено</b>"), std::string::npos) << "6 of 8 right";
    EXPECT_NE(html.find("для зачёта нужно не менее 80 % верных ответов"), std::string::npos) << html;
    EXPECT_NE(html.find("<b>неверно</b></td><td valign=\"top\" bgcolor"), std::string::npos) << "a wrong task's mark first, set apart";
    EXPECT_NE(html.find("Какие показания? Какой маршрут? Что означает показание?"), std::string::npos) << html;
    EXPECT_NE(exam.printed().find(">Петрова Анна<"), std::string::npos) << "no group: the name alone";
}

TEST(ResultSheet, ARoundNotOverSaysHowFarItIsAndGivesNoVerdict)
{
    Session s;
    s.start();
    s.deliver({EventKind::QuizToggle});
    s.deliver({EventKind::QuizLength, 0});
    for (int task = 0; task < 3; ++task) {
        answerAny(s);
        s.deliver({EventKind::QuizCheck});
        s.deliver({EventKind::QuizNext});
    }
    // The sheet on the screen and the printed one are held to the same three rules.
    for (const std::string& html : {resultSheetHtml(s.state(), s.roundTimes()), printedSheetHtml(s.state(), s.roundTimes())}) {
        EXPECT_NE(html.find("Тур не окончен: выполнено 3 заданий из 8"), std::string::npos) << html;
        EXPECT_EQ(html.find("зачтено"), std::string::npos) << html;
        EXPECT_EQ(html.find(" %)"), std::string::npos) << html;
    }
}

TEST(ResultSheet, IsOfferedUnderTheStudentsNameAndTheDay)
{
    const PlayedExam exam(0);
    // The day comes from the round's times, written year first. The eight tasks take only 400
    // seconds from midnight, so the date is still the one the exam began on.
    EXPECT_EQ(resultSheetFileName(exam.s.state(), exam.s.roundTimes()), "Результат — Петрова Анна — 2027-01-02.pdf");
    Session s;
    s.start();
    // With no name entered and no round played, both parts are left out along with their dashes.
    EXPECT_EQ(resultSheetFileName(s.state(), s.roundTimes()), "Результат.pdf");
}

// A what-it-means answer quoted as its explanation writes it, from a capital letter, the
// sentence's own full stop after the quotes.
TEST(ResultSheet, QuotesAMeaningAsASentence)
{
    const std::string quoted = quotedMeaning(SignalIndex::N, AspectCode::R);
    // The text comes without quotes and without a closing full stop, which are left to the
    // sentence around it.
    EXPECT_EQ(quoted, "Стой! Запрещается проезжать сигнал") << quoted;
}

}  // namespace
}  // namespace lumenar
