#pragma once
// What the knowledge check offers at this moment: which answers it takes, whether it can be checked
// or moved on. The front door (actions/) delivers an event of the check only where these allow it,
// and the view enables the check's controls by the same answers.
#include <optional>

#include "model/aspects.h"
#include "model/geometry.h"
#include "model/scheme_state.h"

namespace lumenar {

// Whether the signals offer their aspects now: a which-aspects task before its check.
bool quizAspectChoiceOpen(const SchemeState& s);
// Whether the signal (by SignalIndex) takes the aspect now: the choice is open and its head can show it.
bool quizAspectClickable(const SchemeState& s, int signal, AspectCode code);
// Whether an option of Route1, Route2 or Route3 records an answer now: a which-route task before
// its check, the option and its frame enabled.
bool quizRouteClickable(const SchemeState& s, RouteStep step, int index);
// Whether the list of a what-it-means task offers its meanings: before the check.
bool quizMeaningChoiceOpen(const SchemeState& s);
// Whether the list of a what-it-means task takes a pick now, by its place: before the check, a
// place that holds a meaning.
bool quizMeaningClickable(const SchemeState& s, int index);
// Whether a kind's box can be switched: any but the last kind asked, which stays on.
bool quizKindSwitchable(const QuizState& q, int kind);
// "Разбор": an exam round is over, and its tasks can be opened again.
bool quizReviewable(const QuizState& q);
// "Повторить ошибки": the summary of a round with tasks answered wrong (not in its review, nor in
// a learning platform's attempt).
bool quizMistakesOffered(const QuizState& q);
// "Проверить": every answer of the task is given and it is not checked yet; or "Разбор".
bool quizCheckable(const SchemeState& s);
// "Следующее задание" (or "Итоги", "Начать заново"): the task is checked.
bool quizNextClickable(const SchemeState& s);

// The signal whose aspects a click at a point of the scheme (layout units) offers: its lamp click
// area, or its designation while designations are shown. Empty unless the aspect choice is open.
// The display options do not take the signals' clicks away in the check, as they do not in the
// demonstration's route dialogue.
std::optional<SignalIndex> quizSignalAt(const SchemeState& s, Point p);

}  // namespace lumenar
