#pragma once
// The knowledge check's handlers. Each assumes what the front door (actions/event.h) has made sure of:
// the check is on (but for enterQuiz), the task is of the right kind and in the right phase, and the
// answer is one that the head or the option group offers.
#include <vector>

#include "model/scheme_state.h"

namespace lumenar {

// From the demonstration: the scheme back to its start-up state, then "Задание 1" of the variant shown.
void enterQuiz(SchemeState& s);
// Back to the demonstration as after start-up (Form_Load). The display options stay as the student
// set them, the variant stays for the next round, and the timers keep counting their starts.
void leaveQuiz(SchemeState& s);
RoundSettings roundSettings(const QuizState& q);
// "Зачёт" as the teacher set it: the round's mode, or the exam a round of its mistakes follows.
constexpr bool examSet(const QuizState& q) { return q.exam || q.examAfter; }

// Takes the settings; while the check is on, the round starts again from "Задание 1" in its order.
// An exam round started anew, or left, once answers were given is counted in restarts.
void setRound(SchemeState& s, const RoundSettings& round);
void setVariant(SchemeState& s, int variant);
// "Повторить ошибки" after a round: the question before its summary is lost, "Да" then starting
// "Работа над ошибками", a practice round of exactly the tasks it answered wrong.
void askMistakesRound(SchemeState& s);
// A round of these tasks, as it was kept, in place of the round just started: false, and nothing
// changed, where the plan is none a round can ask or the check is off.
bool planRound(SchemeState& s, const std::vector<QuizItem>& plan, bool mistakes, bool examAfter);
// The variant field's number, the length chosen ("Заданий"), "Зачёт" or a kind's box: the same
// settings change nothing; a round in progress (one of its tasks checked) is not started anew
// before the question is answered; otherwise setRound.
void chooseRound(SchemeState& s, const RoundSettings& round);
// Whether the task at hand holds an answer not yet checked (one signal's aspect, one step, a meaning).
bool pendingAnswers(const QuizState& q);
// Whether the check holds answers that starting anew or leaving would lose: some checked, or the
// task at hand partly answered.
bool roundInProgress(const QuizState& q);
// "Проверка знаний": into the check; out of it, once the question is answered "Да" where a round
// is in progress.
void toggleQuiz(SchemeState& s);
// Whether a round in progress waits for the answer to "Начать новый тур?" (or, leaving, to
// "Выйти из проверки знаний?").
constexpr bool newRoundAsked(const QuizState& q) { return q.asked.has_value(); }
// The answer: "Да" starts the round of the variant and length asked for, or leaves the check;
// "Нет" keeps the round as it is.
void answerNewRound(SchemeState& s, bool yes);

// Which-aspects task: the student's aspect for one signal, shown on its head, flashing included.
void chooseAspect(SchemeState& s, SignalIndex signal, AspectCode code);
// Which-route task: selects the option and records it as the answer for that step; nothing else
// changes. The index is the option group's: Route1(1) line track 1, Route2(0) track I, Route3(0) "Нет ".
void recordRoute(SchemeState& s, RouteStep step, int index);

// What-it-means task: the meaning picked from the list, by its place in the list.
void chooseMeaning(SchemeState& s, int index);

// Marks every signal or step right or wrong, shows what was right and counts the score; in an
// exam ("Ответить") it only takes the answer and moves on to the next task or the summary, and
// with no student named takes nothing and asks for the name (QuizNotice::NameWanted). After
// an exam round ("Разбор") it opens the round's first task again, checked as practice shows it.
void checkTask(SchemeState& s);
// After a check: the next task, or after the last one the summary of the round; after the summary,
// the question before the round starts again from "Задание 1". In a review, the next task
// reviewed, and after the last one the summary again.
void nextTask(SchemeState& s);

// Whether the round has a result to show: once it is done, or in practice once a task is checked.
constexpr bool quizResultReady(const QuizState& q)
{
    return q.active && (roundDone(q) || (!q.exam && q.round.answersGiven > 0));
}

// Whether every answer of the task at hand is given.
bool taskAnswered(const QuizState& q);
// The single answers a task of the kind asks: one aspect per signal, one option per step, one meaning.
int answersAsked(QuizKind kind);
// The meanings the task at hand offers.
int meaningsCount(const QuizState& q);

// The routes whose six aspects are those of this route, itself included, in the order of kQuizRoutes.
// From the aspects alone, the three receptions from line track 2 cannot be told apart, nor the
// departures onto line tracks 1 and 3 from main track II.
std::vector<QuizRoute> routesWithSameAspects(QuizRoute route);

}  // namespace lumenar
