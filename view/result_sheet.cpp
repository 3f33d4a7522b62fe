#include "view/result_sheet.h"

#include "quiz/quiz.h"
#include "texts/quiz_texts.h"
#include "view/control_state.h"
#include "view/html.h"
#include "view/quiz_panel.h"

namespace lumenar {

namespace {

// A day, a month, an hour or a minute (0 to 99) as two digits.
std::string twoDigits(std::int64_t n)
{
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// A line of the sheet's table: its name and its value.
std::string row(QuizText name, std::string_view value)
{
    return "<tr><th>" + escapeHtml(quizText(name)) + "</th><td>" + escapeHtml(value) + "</td></tr>\n";
}

}  // namespace

std::string localDateTime(std::int64_t localSeconds)
{
    // The civil date of a day number (days since 1970-01-01), by H. Hinnant's algorithm.
    const std::int64_t days = localSeconds >= 0 ? localSeconds / 86400 : (localSeconds - 86399) / 86400;
    const std::int64_t secondOfDay = localSeconds - days * 86400;
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return twoDigits(day) + "." + twoDigits(month) + "." + std::to_string(year) + " " + twoDigits(secondOfDay / 3600) + ":" +
           twoDigits(secondOfDay / 60 % 60);
}

std::string resultSheetHtml(const SchemeState& s, RoundTimes times)
{
    const QuizState& q = s.quiz;
    std::string html = "<h1>" + escapeHtml(kWindowTitle) + "</h1>\n<h2>" + escapeHtml(quizText(QuizText::SheetTitle)) + "</h2>\n";
    html += "<table>\n";
    html += row(QuizText::SheetStudent, q.student);
    html += row(QuizText::SheetGroup, q.group);
    html += row(QuizText::SheetStart, times.started ? localDateTime(times.started) : "");
    html += row(QuizText::SheetEnd, times.ended ? localDateTime(times.ended) : "");
    html += row(QuizText::SheetMode, quizText(q.exam ? QuizText::ModeExam : QuizText::ModePractice));
    html += row(QuizText::Variant, std::to_string(q.variant));
    html += row(QuizText::SheetLength, std::to_string(q.length));
    std::string kinds;
    for (std::string_view name : kindNames(q))
        kinds.append(kinds.empty() ? "" : quizText(QuizText::ListSeparator)).append(name);
    html += row(QuizText::SheetKinds, kinds);
    html += "</table>\n";
    html += "<p>" + escapeHtml(quizSummaryLine(QuizText::AnswersRight, q)) + "</p>\n";
    html += "<p>" + escapeHtml(quizSummaryLine(QuizText::TasksRight, q)) + "</p>\n";
    if (q.exam)
        html += "<p>" + escapeHtml(quizSummaryLine(QuizText::RestartsLine, q)) + "</p>\n";
    html += "<h3>" + escapeHtml(quizText(QuizText::SheetTasks)) + "</h3>\n";
    for (const std::string& line : quizTaskLines(q))
        html += "<p class=\"task\">" + escapeHtml(line) + "</p>\n";
    return html;
}

std::string_view resultSheetTitle() { return quizText(QuizText::SheetTitle); }
std::string_view resultPrintCaption() { return quizText(QuizText::SheetPrint); }
std::string_view resultCloseCaption() { return quizText(QuizText::SheetClose); }

}  // namespace lumenar
