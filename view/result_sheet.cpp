#include "view/result_sheet.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "quiz/quiz.h"
#include "texts/quiz_texts.h"
#include "view/control_state.h"
#include "view/html.h"
#include "view/lms_report.h"
#include "view/quiz_panel.h"

namespace lumenar {

namespace {

// A day, a month, an hour or a minute (0 to 99) as two digits.
std::string twoDigits(std::int64_t n)
{
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// How the sheet is laid out on A4 in portrait (210 × 297 mm, 15 mm margins) in 10-point type: a
// part's height is counted in lines of text, and a page takes what fits in fewer lines than its
// 65, so that neither face's type nor its line spacing can push a task onto the next page.
constexpr int kLinesPerPage = 58;
constexpr std::size_t kLettersPerLine = 90;   // across the page, of the 105 or so that fit
constexpr std::size_t kLettersPerTaskLine = 80;  // beside the mark's column, of the 90 or so

// The lines a text takes at that width: its letters counted, not its bytes.
int linesOf(std::string_view text, std::size_t letters)
{
    const auto count = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
    return static_cast<int>(std::max<std::size_t>(1, (count + letters - 1) / letters));
}

// A part of the sheet that is never split between pages, the lines it takes, and whether it is a
// row of the tasks' table.
struct Part {
    std::string html;
    int lines = 0;
    bool taskRow = false;
};

// A paragraph, bold where it is the point of the sheet.
Part paragraph(std::string_view text, bool bold = false, int spaceAbove = 0)
{
    const std::string escaped = escapeHtml(text);
    return {std::string(spaceAbove ? "<p class=\"sheet-gap\">" : "<p class=\"sheet-line\">") +
                (bold ? "<b>" + escaped + "</b>" : escaped) + "</p>\n",
            linesOf(text, kLettersPerLine) + spaceAbove};
}

// A line of the table at the top: its name and its value, the names in a column of their own.
std::string row(QuizText name, std::string_view value)
{
    return "<tr><td class=\"sheet-name\">" + escapeHtml(quizText(name)) + "</td><td>" + escapeHtml(value) + "</td></tr>\n";
}

bool roundOver(const QuizState& q) { return q.phase == QuizPhase::RoundOver; }

// What the sheet is of: the names and values, the score, the verdict or how far the round is.
Part heading(const QuizState& q, RoundTimes times)
{
    std::string kinds;
    // The kinds are questions, each ending in its own mark: a space is all they need between them.
    for (std::string_view name : kindNames(q))
        kinds.append(kinds.empty() ? "" : " ").append(name);
    Part part;
    part.html = "<table cellspacing=\"0\" cellpadding=\"1\">\n";
    part.html += row(QuizText::SheetStudent, q.student);
    part.html += row(QuizText::SheetGroup, q.group);
    part.html += row(QuizText::SheetStart, times.started ? localDateTime(times.started) : "");
    part.html += row(QuizText::SheetEnd, times.ended && roundOver(q) ? localDateTime(times.ended) : "");
    part.html += row(QuizText::SheetMode, quizText(q.exam ? QuizText::ModeExam : QuizText::ModePractice));
    part.html += row(QuizText::Variant, std::to_string(q.variant));
    part.html += row(QuizText::SheetLength, std::to_string(roundLength(q)));
    part.html += row(QuizText::SheetKinds, kinds);
    part.html += "</table>\n";
    part.lines = 8 + linesOf(kinds, kLettersPerLine) - 1;
    const auto add = [&part](const Part& p) {
        part.html += p.html;
        part.lines += p.lines;
    };
    if (q.mistakes)
        add(paragraph(quizText(QuizText::MistakesRoundLine)));
    if (!roundOver(q)) {
        add(paragraph(fillQuizText(QuizText::SheetNotOver, {std::to_string(tasksDone(q)), std::to_string(roundLength(q))}), true, 1));
        add(paragraph(fillQuizText(QuizText::SheetScoreSoFar, {std::to_string(q.round.answersRight), std::to_string(q.round.answersGiven)})));
    } else {
        add(paragraph(fillQuizText(QuizText::SheetScore, {std::to_string(q.round.answersRight), std::to_string(answersOfRound(q)),
                                                  std::to_string(scoreOfRound(q))}),
                      true, 1));
        if (q.exam) {
            const bool passed = lessonStatus(q, kDefaultMasteryScore) == "passed";
            add(paragraph(quizText(passed ? QuizText::SheetPassed : QuizText::SheetFailed), true));
            add(paragraph(fillQuizText(QuizText::SheetPassMark, {std::to_string(kDefaultMasteryScore)})));
        }
    }
    add(paragraph(quizSummaryLine(QuizText::TasksRight, q)));
    if (q.exam)
        add(paragraph(quizSummaryLine(QuizText::RestartsLine, q)));
    // What is mastered, and what not yet, in one paragraph: a page holds twelve tasks besides.
    const std::vector<std::string> lines = progressLines(q.knowledge);
    std::string progress = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i)
        progress.append(i == 1 ? ". " : " ").append(lines[i]);
    add(paragraph(progress));
    return part;
}

// A task as a row of the tasks' table: its mark first, a wrong one in bold on grey.
Part taskRow(const TaskReport& task)
{
    const std::string shade = task.right ? "" : " bgcolor=\"#e4e4e4\"";
    const std::string mark = escapeHtml(markText(task.right));
    const std::string asked = fillQuizText(QuizText::SheetTaskLine, {std::to_string(task.number), task.asked});
    Part part{"<tr class=\"sheet-task\"><td valign=\"top\" width=\"14%\"" + shade + ">" + (task.right ? mark : "<b>" + mark + "</b>") +
                  "</td><td valign=\"top\"" + shade + ">" + escapeHtml(asked),
              linesOf(asked, kLettersPerTaskLine), true};
    for (const std::string& line : task.details) {
        part.html += "<br>" + escapeHtml(line);
        part.lines += linesOf(line, kLettersPerTaskLine);
    }
    part.html += "</td></tr>\n";
    return part;
}

constexpr std::string_view kTasksTable = "<table cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">\n";

Part teacherLines()
{
    // Each below a gap of less than a line (.sheet-gap).
    Part part = paragraph(quizText(QuizText::SheetMarkLine), false, 1);
    const Part teacher = paragraph(quizText(QuizText::SheetTeacherLine), false, 1);
    return {part.html + teacher.html, part.lines + teacher.lines};
}

// The program's name and the sheet's title, which only paper needs: on screen the panel names it.
Part titles()
{
    return {"<h1 class=\"sheet-program\">" + escapeHtml(kWindowTitle) + "</h1>\n<h2 class=\"sheet-title\">" +
                escapeHtml(quizText(QuizText::SheetTitle)) +
                "</h2>\n",
            4};
}

// "Задания" under the sheet's title: on paper the title is the h2 under the program's name, on
// screen the panel's own h1 names the sheet.
std::string tasksHeading(int level)
{
    const std::string h = "h" + std::to_string(level);
    return "<" + h + " class=\"sheet-tasks\">" + escapeHtml(quizText(QuizText::SheetTasks)) + "</" + h + ">\n";
}

// The student and the page's number at the head of a printed page.
std::string pageHead(const QuizState& q, int page, int pages)
{
    const std::string who = q.group.empty() ? fillQuizText(QuizText::SheetPageStudent, {q.student})
                                            : fillQuizText(QuizText::SheetPageStudentGroup, {q.student, q.group});
    return std::string("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"") + (page > 1 ? " class=\"sheet-new-page\"" : "") +
           "><tr><td>" + escapeHtml(who) + "</td><td align=\"right\">" +
           escapeHtml(fillQuizText(QuizText::SheetPageNumber, {std::to_string(page), std::to_string(pages)})) + "</td></tr></table>\n<hr>\n";
}
constexpr int kPageHeadLines = 2;

}  // namespace

// Counts in years that begin on 1 March, so that a leap day falls at a year's end and needs no
// case of its own. Day 0 gives year 369 of era 4, day 306, mp 10, and so 01.01.1970.
std::string localDateTime(std::int64_t localSeconds)
{
    // The civil date of a day number (days since 1970-01-01), by H. Hinnant's algorithm.
    const std::int64_t days = localSeconds >= 0 ? localSeconds / 86400 : (localSeconds - 86399) / 86400;
    // Days are rounded down before 1970 too, which keeps this within 0 to 86399: for -1 the day is
    // -1 and the second 86399, or 23:59.
    const std::int64_t secondOfDay = localSeconds - days * 86400;
    const std::int64_t z = days + 719468;
    // An era is 400 years, after which the calendar repeats.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    // mp counts from March as 0, so 10 and 11 are January and February, which belong to the next
    // civil year.
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return twoDigits(day) + "." + twoDigits(month) + "." + std::to_string(year) + " " + twoDigits(secondOfDay / 3600) + ":" +
           twoDigits(secondOfDay / 60 % 60);
}

std::string resultSheetHtml(const SchemeState& s, RoundTimes times)
{
    const QuizState& q = s.quiz;
    std::string html = heading(q, times).html;
    const std::vector<TaskReport> tasks = quizTaskReports(q);
    if (!tasks.empty()) {
        html += tasksHeading(2);
        html += kTasksTable;
        for (const TaskReport& task : tasks)
            html += taskRow(task).html;
        html += "</table>\n";
    }
    return html + teacherLines().html;
}

std::string printedSheetHtml(const SchemeState& s, RoundTimes times)
{
    const QuizState& q = s.quiz;
    // The pages as lists of parts: the titles and the heading open the first, the teacher's lines
    // close the last, and the tasks fill the pages between in their order.
    const Part top = titles(), about = heading(q, times);
    const Part first{top.html + about.html + tasksHeading(3),
                     top.lines + about.lines + 2};
    std::vector<std::vector<Part>> pages(1);
    int used = kPageHeadLines + first.lines;
    const auto place = [&](Part part) {
        if (used + part.lines > kLinesPerPage && !pages.back().empty()) {
            pages.emplace_back();
            used = kPageHeadLines;
        }
        used += part.lines;
        pages.back().push_back(std::move(part));
    };
    for (const TaskReport& task : quizTaskReports(q))
        place(taskRow(task));
    place(teacherLines());
    const int count = static_cast<int>(pages.size());
    std::string html = "<div class=\"sheet-paper\">\n";
    for (int page = 1; page <= count; ++page) {
        html += pageHead(q, page, count);
        if (page == 1)
            html += first.html;
        std::string rows, after;
        for (const Part& part : pages[page - 1])
            (part.taskRow ? rows : after) += part.html;
        if (!rows.empty())
            html += std::string(kTasksTable) + rows + "</table>\n";
        html += after;
    }
    return html + "</div>\n";
}

std::string resultSheetFileName(const SchemeState& s, RoundTimes times)
{
    const QuizState& q = s.quiz;
    const std::int64_t day = times.ended ? times.ended : times.started;
    std::string name(quizText(QuizText::Result));
    if (!q.student.empty())
        name += " — " + q.student;
    if (day) {
        // "02.01.2027 14:05" turned round, so that a folder's files sort by their days.
        const std::string written = localDateTime(day);
        name += " — " + written.substr(6, written.find(' ') - 6) + "-" + written.substr(3, 2) + "-" + written.substr(0, 2);
    }
    // A name holds no folder's separator.
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '-';
    return name + ".pdf";
}

std::string_view resultSheetStyle()
{
    // What both faces read: Qt's rich text takes these properties and these simple selectors.
    return ".sheet-paper { font-family: 'Liberation Sans', Arial, sans-serif; font-size: 10pt; }\n"
           ".sheet-program { font-size: 14pt; margin-top: 0; margin-bottom: 2px; }\n"
           ".sheet-title { font-size: 12pt; margin-top: 0; margin-bottom: 8px; }\n"
           ".sheet-tasks { margin-top: 10px; margin-bottom: 2px; }\n"
           ".sheet-line { margin-top: 0; margin-bottom: 0; }\n"
           ".sheet-gap { margin-top: 12px; margin-bottom: 0; }\n"
           ".sheet-name { padding-right: 16px; }\n"
           ".sheet-task { page-break-inside: avoid; }\n"
           ".sheet-new-page { page-break-before: always; }\n";
}

std::string_view resultSheetTitle() { return quizText(QuizText::SheetTitle); }
std::string_view resultPrintCaption() { return quizText(QuizText::SheetPrint); }
std::string_view resultCloseCaption() { return quizText(QuizText::SheetClose); }

}  // namespace lumenar
