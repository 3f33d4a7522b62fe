/*
 * Composes the text of the quiz from its state, without changing that state: the details under the
 * scheme's information, the task and score lines, captions, and the reports on finished tasks.
 * quizDetails is the centre: it puts the notices first and then picks the lines by phase, calling
 * the check for the task's kind or the summary of the round. An exam's summary goes through
 * quizTaskLines, which flattens the structured reports of quizTaskReports. Wording comes from the
 * quizText patterns, filled by fillQuizText, so a pattern's placeholders and the parts passed here
 * must be changed together.
 */
#include "view/quiz_panel.h"

#include <algorithm>
#include <initializer_list>

#include "model/controls.h"
#include "quiz/aspect_names.h"
#include "quiz/knowledge.h"
#include "quiz/quiz.h"
#include "quiz/quiz_order.h"
#include "quiz/round_plan.h"
#include "quiz/route_demonstration.h"
#include "texts/quiz_texts.h"
#include "view/result_sheet.h"

namespace lumenar {

// Puts the parts into the pattern's "{}" from left to right, so their order is the pattern's. The
// pattern must hold a "{}" for each part. The search goes on in the pattern and not in the output,
// so a "{}" inside a part, such as a typed name, is kept as plain text.
std::string fillQuizText(QuizText pattern, std::initializer_list<std::string_view> parts)
{
    const std::string_view text = quizText(pattern);
    std::string out;
    std::size_t from = 0;
    for (std::string_view part : parts) {
        const std::size_t at = text.find("{}", from);
        out.append(text.substr(from, at - from)).append(part);
        from = at + 2;
    }
    out.append(text.substr(from));
    return out;
}

namespace {

// For a caption of nothing but spaces the search gives npos, and npos + 1 wraps to 0, which makes
// the result empty. Spaces in front are kept.
std::string_view trimmed(std::string_view caption) { return caption.substr(0, caption.find_last_not_of(' ') + 1); }

std::string joined(const std::vector<std::string>& items, std::string_view separator)
{
    std::string out;
    for (const std::string& item : items)
        out.append(out.empty() ? "" : separator).append(item);
    return out;
}

// Taken from the Info of the demonstrated route, so the check describes a route in the same words
// as its demonstration.
std::string description(QuizRoute route) { return std::string(demonstrate(route).Info); }

void addAspectsCheck(const QuizState& q, std::vector<std::string>& lines)
{
    lines.push_back(description(q.route));
    for (SignalIndex signal : kSignals) {
        const int i = slot(signal);
        // Signals answered rightly get no line. A wrong one gets its designation, the aspect
        // chosen and the explanation of the right aspect, so the student sees both side by side.
        if (q.signalMarks[i] == QuizMark::Wrong)
            lines.push_back(fillQuizText(QuizText::WrongSignal, {kDesignations[i].caption, aspectName(signal, q.chosen[i]),
                                                         explanationOf(signal, q.rightAspects[i])}));
    }
}

void addRouteCheck(const QuizState& q, std::vector<std::string>& lines)
{
    // After a right answer the student has named the route already, so only a wrong one is told
    // it; the description below follows in both cases.
    if (q.round.taskMarks[q.task] == QuizMark::Wrong)
        lines.push_back(fillQuizText(QuizText::RightRouteLine, {routeLabel(q.rightRoute)}));
    lines.push_back(description(q.rightRoute));
    std::vector<std::string> others;
    // Several routes can give the same aspects, so the signals alone need not settle which one was
    // meant. The others are listed for the student, without the right route, which the lines above
    // have covered.
    for (QuizRoute other : routesWithSameAspects(q.route))
        if (other != q.rightRoute)
            others.push_back(routeLabel(other));
    // The pattern differs for one route and for several, as the sentence around the list changes
    // with the number.
    if (!others.empty())
        lines.push_back(fillQuizText(others.size() == 1 ? QuizText::SameAspectsOne : QuizText::SameAspectsMany,
                             {joined(others, quizText(QuizText::ListSeparator))}));
}

// The signal and its aspect: "НI (Два желтых огня, из них верхний мигающий)".
std::string signalAndAspect(SignalIndex signal, AspectCode code)
{
    return fillQuizText(QuizText::WrongMeaningItem, {kDesignations[slot(signal)].caption, aspectName(signal, code)});
}

void addMeaningCheck(const QuizState& q, std::vector<std::string>& lines)
{
    if (q.round.taskMarks[q.task] == QuizMark::Wrong)
        lines.push_back(fillQuizText(QuizText::MeaningAnswerLine, {quotedMeaning(q.signal, q.meaning)}));
    // The explanation is shown after a right answer too, so the student can check the reasoning
    // and not just the mark.
    lines.push_back(fillQuizText(QuizText::MeaningRightLine, {kDesignations[slot(q.signal)].caption, explanationOf(q.signal, q.shown)}));
}

void addSummary(const QuizState& q, std::vector<std::string>& lines)
{
    std::vector<std::string> wrongRoutes, wrongMeanings;
    for (int task = 0; task < roundLength(q); ++task) {
        // Tasks marked wrong go into two lists: meaning tasks by signal and aspect, the other two
        // kinds together by the route the check named as right.
        if (q.round.taskMarks[task] != QuizMark::Wrong)
            continue;
        const TaskRecord& r = q.round.records[task];
        if (r.kind == QuizKind::Meaning)
            wrongMeanings.push_back(signalAndAspect(r.signal, r.shown));
        else
            wrongRoutes.push_back(routeLabel(q.round.namedRoutes[task]));
    }
    // At the end every task of the round is done, so the tasks done are the round's length.
    lines.push_back(quizSummaryLine(QuizText::AnswersRight, q));
    lines.push_back(quizSummaryLine(QuizText::TasksRight, q));
    const std::string_view separator = quizText(QuizText::ListSeparator);
    if (!wrongRoutes.empty())
        lines.push_back(fillQuizText(QuizText::WrongRoutes, {joined(wrongRoutes, separator)}));
    if (!wrongMeanings.empty())
        lines.push_back(fillQuizText(QuizText::WrongMeanings, {joined(wrongMeanings, separator)}));
    // Written only when both lists are empty, so it cannot stand beside a list of mistakes.
    if (wrongRoutes.empty() && wrongMeanings.empty())
        lines.push_back(std::string(quizText(QuizText::NoWrongRoutes)));
    // These lines come from the knowledge the state carries and not from the marks of this round,
    // so they may name routes and aspects the round did not ask.
    const std::vector<std::string> progress = progressLines(q.knowledge);
    lines.insert(lines.end(), progress.begin(), progress.end());
}

// An exam's summary goes on with the count of rounds started anew and every task: what it asked,
// the answer, the right answer and the mark, each wrong signal of a which-aspects task on a line.
void addExamTasks(const QuizState& q, std::vector<std::string>& lines)
{
    lines.push_back(quizSummaryLine(QuizText::RestartsLine, q));
    lines.push_back(std::string(quizText(QuizText::ReviewHint)));
    const std::vector<std::string> tasks = quizTaskLines(q);
    lines.insert(lines.end(), tasks.begin(), tasks.end());
}
}  // namespace

std::vector<TaskReport> quizTaskReports(const QuizState& q)
{
    std::vector<TaskReport> reports;
    for (int task = 0; task < roundLength(q); ++task) {
        // Tasks not done are left out, but the number reported is the task's place in the round
        // and not in the list: with tasks 0 and 2 done, the reports are numbered 1 and 3.
        if (q.round.taskMarks[task] == QuizMark::None)
            continue;
        const TaskRecord& r = q.round.records[task];
        TaskReport report{task + 1, q.round.taskMarks[task] == QuizMark::Right, {}, {}};
        switch (r.kind) {
        case QuizKind::Aspects:
            report.asked = fillQuizText(QuizText::ExamAspectsTask, {routeLabel(r.route)});
            for (SignalIndex signal : kSignals) {
                const int i = slot(signal);
                // Compares the record's own aspects, as signalMarks holds no task index and could
                // not serve for earlier tasks. Each differing signal adds one detail, so a task
                // done rightly has none.
                if (r.chosen[i] != r.right[i])
                    report.details.push_back(fillQuizText(QuizText::ExamSignal, {kDesignations[i].caption, aspectName(signal, r.chosen[i]),
                                                                         aspectName(signal, r.right[i])}));
            }
            break;
        case QuizKind::Route: {
            // A departure left out of the answer becomes None, which routeLabel words as a
            // reception.
            const QuizRoute given{r.answer.start, r.answer.track, r.answer.departure.value_or(Departure::None)};
            // Holds both the route answered and the right one, so this kind adds no details.
            report.asked = fillQuizText(QuizText::ExamRouteTask, {routeLabel(given), routeLabel(q.round.namedRoutes[task])});
            break;
        }
        case QuizKind::Meaning:
            report.asked = fillQuizText(QuizText::ExamMeaningTask, {kDesignations[slot(r.signal)].caption, aspectName(r.signal, r.shown)});
            // The detail quotes the meaning picked and then the right one; a right answer needs
            // neither.
            if (r.meaning != r.shown)
                report.details.push_back(fillQuizText(QuizText::ExamMeaning, {quotedMeaning(r.signal, r.meaning), quotedMeaning(r.signal, r.shown)}));
            break;
        }
        reports.push_back(std::move(report));
    }
    return reports;
}

std::vector<std::string> quizTaskLines(const QuizState& q)
{
    std::vector<std::string> lines;
    for (const TaskReport& task : quizTaskReports(q)) {
        // The details follow their task's line directly, so the flat list still reads task by
        // task.
        lines.push_back(fillQuizText(QuizText::ExamTaskLine, {std::to_string(task.number), task.asked, markText(task.right)}));
        lines.insert(lines.end(), task.details.begin(), task.details.end());
    }
    return lines;
}

std::string_view markText(bool right) { return quizText(right ? QuizText::MarkRight : QuizText::MarkWrong); }

std::string quotedMeaning(SignalIndex signal, AspectCode code)
{
    std::string text(aspectMeaning(signal, code));
    // The explanations write the meaning after a dash, from a small letter to a full stop; quoted
    // on its own it begins as a sentence, and the sentence around the quotes ends it.
    if (text.ends_with('.'))
        text.pop_back();
    // Where char is signed, a byte such as 0xD0 reads as a negative number and would not equal the
    // constants below; the cast prevents that.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // In UTF-8 these small letters and their capitals share the first byte, and the capital's
    // second byte is 0x20 lower: п is D0 BF, П is D0 9F. A text that begins with anything but a
    // small Russian letter passes all three branches unchanged.
    if (text.size() >= 2 && byte(0) == 0xD0 && byte(1) >= 0xB0 && byte(1) <= 0xBF) {  // а to п
        text[1] = static_cast<char>(byte(1) - 0x20);
    } else if (text.size() >= 2 && byte(0) == 0xD1 && byte(1) >= 0x80 && byte(1) <= 0x8F) {  // р to я
        // Here the capital lies under another first byte, so both bytes change: р is D1 80, Р is
        // D0 A0.
        text[0] = static_cast<char>(0xD0);
        text[1] = static_cast<char>(byte(1) + 0x20);
    } else if (text.size() >= 2 && byte(0) == 0xD1 && byte(1) == 0x91) {  // ё
        // This letter stands apart from the alphabet's run and needs its own pair: D1 91 becomes
        // D0 81.
        text[0] = static_cast<char>(0xD0);
        text[1] = static_cast<char>(0x81);
    }
    return text;
}

// Counts against what has been answered or done so far and not against the whole round, so the
// lines hold mid-round as well. A pattern other than the three handled comes back unfilled, so one
// with placeholders needs a case of its own here.
std::string quizSummaryLine(QuizText pattern, const QuizState& q)
{
    const auto tasksRight = std::count(q.round.taskMarks.begin(), q.round.taskMarks.end(), QuizMark::Right);
    const auto tasksDone = std::count_if(q.round.taskMarks.begin(), q.round.taskMarks.end(),
                                         [](QuizMark m) { return m != QuizMark::None; });
    switch (pattern) {
    case QuizText::AnswersRight: return fillQuizText(pattern, {std::to_string(q.round.answersRight), std::to_string(q.round.answersGiven)});
    case QuizText::TasksRight: return fillQuizText(pattern, {std::to_string(tasksRight), std::to_string(tasksDone)});
    case QuizText::RestartsLine: return fillQuizText(pattern, {std::to_string(q.restarts)});
    default: return std::string(quizText(pattern));
    }
}

std::vector<std::string> progressLines(const Knowledge& k)
{
    const Progress p = progressOf(k);
    std::vector<std::string> lines{fillQuizText(QuizText::ProgressLine, {std::to_string(p.routesMastered), std::to_string(kQuizTaskCount),
                                                                         std::to_string(p.aspectsMastered), std::to_string(kQuizAspectCount)})};
    const std::string_view separator = quizText(QuizText::ListSeparator);
    std::vector<std::string> routes, aspects;
    for (QuizRoute route : p.weakRoutes)
        routes.push_back(routeLabel(route));
    // A weak aspect is an index into kAspectRules, whose row gives both the signal and the
    // aspect's code.
    for (int a : p.weakAspects)
        aspects.push_back(signalAndAspect(kAspectRules[static_cast<std::size_t>(a)].signal, kAspectRules[static_cast<std::size_t>(a)].code));
    if (!routes.empty())
        lines.push_back(fillQuizText(QuizText::WeakRoutesLine, {joined(routes, separator)}));
    if (!aspects.empty())
        lines.push_back(fillQuizText(QuizText::WeakAspectsLine, {joined(aspects, separator)}));
    return lines;
}

std::string mistakesCaption(const QuizState& q)
{
    // Russian counts: 1, 21, 31 … задание; 2–4, 22–24 … задания; the rest, 11–14 too, заданий.
    const int n = mistakesCount(q);
    // The teens are tested on the last two digits, so 112 counts as one and takes the form for
    // many, although it ends in 2. With no mistakes n is 0, which takes that form too.
    const bool teen = n % 100 >= 11 && n % 100 <= 14;
    const QuizText form = !teen && n % 10 == 1 ? QuizText::MistakesOne
                          : !teen && n % 10 >= 2 && n % 10 <= 4 ? QuizText::MistakesFew
                                                                 : QuizText::MistakesMany;
    return fillQuizText(form, {std::to_string(n)});
}

std::string routeLabel(QuizRoute route)
{
    // The labels reuse the captions of the route buttons, so a route reads as it does on the
    // controls. Padding at the end of a caption is cut, or it would show within the label.
    const std::string_view start = trimmed(control(kRoute1Buttons[static_cast<int>(route.start)]).caption);
    // The track buttons are indexed from 0 and the track's values from 1, hence the minus one; a
    // route passed here must have a track. Start and departure index their tables directly.
    const std::string_view track = trimmed(control(kRoute2Buttons[static_cast<int>(route.track) - 1]).caption);
    if (route.departure == Departure::None)
        return fillQuizText(QuizText::ReceptionLabel, {start, track});
    // "2 (непр.)" holds a space of its own, which must not break the label either.
    std::string departure(trimmed(control(kRoute3Buttons[static_cast<int>(route.departure)]).caption));
    // Searching on from the same place is enough: the two bytes of the no-break space contain no
    // ordinary space, so a replaced one is not found again.
    for (std::size_t at = departure.find(' '); at != std::string::npos; at = departure.find(' ', at))
        departure.replace(at, 1, "\u00A0");
    return fillQuizText(QuizText::ThroughLabel, {start, track, departure});
}

std::vector<std::string> quizDetails(const SchemeState& s)
{
    const QuizState& q = s.quiz;
    std::vector<std::string> lines;
    // Without an active quiz there are no lines at all, which leaves infoPanelText with the
    // scheme's information alone.
    if (!q.active)
        return lines;
    if (q.attempt == PlatformAttempt::Review)
        lines.push_back(std::string(quizText(QuizText::AttemptReviewLine)));
    if (q.mistakes)
        lines.push_back(std::string(quizText(QuizText::MistakesRoundLine)));
    switch (q.notice) {
    case QuizNotice::None: break;
    case QuizNotice::Resumed:
        // A resumedFrom of 0 means the moment is not known, and the line without a date is used.
        lines.push_back(q.resumedFrom != 0 ? fillQuizText(QuizText::ResumedLine, {localDateTime(q.resumedFrom)})
                                           : std::string(quizText(QuizText::ResumedUndatedLine)));
        break;
    case QuizNotice::NotRestored: lines.push_back(std::string(quizText(QuizText::NotRestoredLine))); break;
    case QuizNotice::NameWanted: lines.push_back(std::string(quizText(QuizText::NameWantedLine))); break;
    }
    switch (q.phase) {
    case QuizPhase::Answering:
        // Only a which-aspects task may name its route while it is being answered; in a
        // which-route task the route is what the student has to find.
        if (q.kind == QuizKind::Aspects)
            lines.push_back(fillQuizText(QuizText::RouteLabelLine, {routeLabel(q.route)}));
        break;
    case QuizPhase::Checked:
        switch (q.kind) {
        case QuizKind::Aspects: addAspectsCheck(q, lines); break;
        case QuizKind::Route: addRouteCheck(q, lines); break;
        case QuizKind::Meaning: addMeaningCheck(q, lines); break;
        }
        break;
    case QuizPhase::RoundOver:
        // The group appears only together with a name; a group entered alone adds no line.
        if (!q.student.empty())
            lines.push_back(q.group.empty() ? fillQuizText(QuizText::StudentLine, {q.student})
                                            : fillQuizText(QuizText::StudentGroupLine, {q.student, q.group}));
        if (q.exam)
            lines.push_back(std::string(quizText(QuizText::ExamLine)));
        addSummary(q, lines);
        if (q.attempt == PlatformAttempt::Counted)
            lines.push_back(std::string(quizText(QuizText::NewAttemptLine)));
        // The task list stands last, as it is the longest part and would push the summary out of
        // sight if it came before.
        if (q.exam)
            addExamTasks(q, lines);
        break;
    }
    return lines;
}

std::string infoPanelText(const SchemeState& s)
{
    std::string text(s.Info);
    // The line break goes before each detail, so the text has no empty line at its end.
    for (const std::string& line : quizDetails(s))
        text.append("\n").append(line);
    return text;
}

std::string meaningQuestion(const QuizState& q)
{
    return fillQuizText(QuizText::MeaningQuestion, {kDesignations[slot(q.signal)].caption});
}

std::vector<std::string_view> kindNames(const QuizState& q)
{
    std::vector<std::string_view> names;
    // Walks the bits in the order of QuizKind, so the names come in that order however the kinds
    // were chosen; kKindCaptions must follow it too.
    for (int k = 0; k < kQuizKindCount; ++k)
        if (q.kinds & kindBit(static_cast<QuizKind>(k)))
            names.push_back(quizText(kKindCaptions[k]));
    return names;
}

std::string quizTaskLine(const QuizState& q)
{
    if (q.phase == QuizPhase::RoundOver)
        return std::string(quizText(QuizText::RoundOverLine));
    // The task is counted from 0 in the state and shown from 1.
    return fillQuizText(QuizText::TaskLine, {std::to_string(q.task + 1), std::to_string(roundLength(q))});
}

std::string quizScoreLine(const QuizState& q)
{
    // The second number is the answers given so far, so the line starts at zero of zero and grows
    // with each check.
    return fillQuizText(QuizText::ScoreLine, {std::to_string(q.round.answersRight), std::to_string(q.round.answersGiven)});
}

std::string_view quizNextCaption(const QuizState& q)
{
    if (q.phase == QuizPhase::RoundOver)
        return quizText(QuizText::Again);
    // The results are offered only once the last task has been checked: in a round of 8, task 7 in
    // the Checked phase gives 7 + 1 == 8. While that task is still being answered the caption
    // stays at Next.
    return quizText(q.phase == QuizPhase::Checked && q.task + 1 == roundLength(q) ? QuizText::Results : QuizText::Next);
}

}  // namespace lumenar
