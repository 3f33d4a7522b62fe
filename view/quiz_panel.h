#pragma once
// The texts the faces show for the knowledge check, composed from the check's text table, the route
// descriptions and the aspect explanations. The faces only draw these.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/scheme_state.h"
#include "texts/quiz_texts.h"

namespace lumenar {

// A pattern of the check's text table with each "{}" replaced by the next part, in order.
std::string fillQuizText(QuizText pattern, std::initializer_list<std::string_view> parts);

// What the information panel shows: Info, and while the check is on the lines that follow it,
// each on a line of its own.
std::string infoPanelText(const SchemeState& s);
// The lines below Info: the route of a which-aspects task; after a check the route's description,
// the right route and, for each wrong signal, the explanation of its right aspect; the summary.
std::vector<std::string> quizDetails(const SchemeState& s);

// Each task of the round answered so far, with its answer, the right answer and its mark
// ("Задание 2. Маршрут: ваш ответ 1 → I → 3, правильно 1 → II → 3: неверно."), a wrong signal of
// a which-aspects task on a line of its own.
std::vector<std::string> quizTaskLines(const QuizState& q);
// The same tasks one by one: the number, the mark, what was asked with the answer and the right
// answer ("Маршрут: ваш ответ 1 → I → 3, правильно 1 → II → 3"), and a line for each wrong signal
// or the meanings of a wrong what-it-means task.
struct TaskReport {
    int number = 0;
    bool right = false;
    std::string asked;
    std::vector<std::string> details;
};
std::vector<TaskReport> quizTaskReports(const QuizState& q);
std::string_view markText(bool right);  // "верно", "неверно"
// An answer of a what-it-means task as it is quoted: «Стой! Запрещается проезжать сигнал».
std::string quotedMeaning(SignalIndex signal, AspectCode code);
// One line of the summary as the round stands: "Верных ответов: 41 из 45.", "Заданий без ошибок:
// 20 из 24." (of the tasks done so far), "Туров начато заново: 1.".
std::string quizSummaryLine(QuizText pattern, const QuizState& q);

// What the student has mastered and what is still weak: "Освоено: 18 из 24 маршрутов, 20 из 26
// показаний", then the routes and the aspects answered wrong last time, each list on a line.
std::vector<std::string> progressLines(const Knowledge& k);
// "Повторить ошибки: 5 заданий", the count in its Russian form.
std::string mistakesCaption(const QuizState& q);

// The question of a what-it-means task: "Что означает показание светофора НI? ...".
std::string meaningQuestion(const QuizState& q);
// The kinds' captions, by QuizKind: the kinds' boxes and the result sheet name them so.
inline constexpr std::array<QuizText, kQuizKindCount> kKindCaptions = {QuizText::KindAspects, QuizText::KindRoute,
                                                                       QuizText::KindMeaning};
// The captions of the kinds of task the round asks, in their order: "Какие показания?", ...
std::vector<std::string_view> kindNames(const QuizState& q);

std::string quizTaskLine(const QuizState& q);   // "Задание 5 из 24", "Проверка окончена"
std::string quizScoreLine(const QuizState& q);  // "Верно 17 из 21": single answers right out of those given
std::string_view quizNextCaption(const QuizState& q);  // "Следующее задание", "Итоги", "Начать заново"

// A route by the captions of its options: "1 → II", "1 → I → 2 (непр.)".
std::string routeLabel(QuizRoute route);

}  // namespace lumenar
