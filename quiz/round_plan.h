#pragma once
// Which tasks a round asks, chosen as it starts: in the variant's order, by the trainer from what
// the student knows, or again the tasks the round before answered wrong.
#include <vector>

#include "model/quiz_state.h"

namespace lumenar {

// The variant's round: the same variant, length and kinds always ask the same tasks in the same
// order (see taskOf). Exams take no other.
std::vector<QuizItem> variantPlan(int variant, int length, std::uint8_t kinds);
// "По выбору тренажёра": the kinds take turns as in the variant's round, and each kind's tasks
// are its items the student most needs: first those answered wrong last time and now due, then
// those never asked, then the others due (lower boxes first), then the rest (soonest due first).
// The variant breaks ties, so a class on one variant still starts alike. As in the variant's
// round, no route is asked twice (by its aspects and from them).
std::vector<QuizItem> trainerPlan(const Knowledge& k, int variant, int length, std::uint8_t kinds);
// "Работа над ошибками": the items of the tasks the round answered wrong, each once, in a fresh
// order (never the round's own, where there are two or more).
std::vector<QuizItem> mistakesPlan(const QuizState& q);
// The tasks the round answered wrong so far.
int mistakesCount(const QuizState& q);
// Whether no route is asked twice, by its aspects and from them.
bool eachRouteOnce(const std::vector<QuizItem>& plan);
// Whether a plan read back from what was kept is one a round can ask: one to kQuizTaskCount
// items the check knows, none twice.
bool validPlan(const std::vector<QuizItem>& plan);

}  // namespace lumenar
