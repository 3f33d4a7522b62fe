#pragma once
// Every text of the knowledge check, in one table. "{}" marks where a number, a name or another
// text is put in, in the order written.
#include <array>
#include <cstdint>
#include <string_view>

namespace lumenar {

enum class QuizText : std::uint8_t {
    // Captions of the check's controls.
    Toggle, Variant, Length, Exam, Student, Group, Check, Answer, Review, Next, Results, Again, Result,
    KindAspects, KindRoute, KindMeaning,
    // The lines of the check's panel.
    TaskLine, ScoreLine, RoundOverLine,
    // Tasks.
    PromptAspects, PromptRoute, PromptAspectsExam, PromptRouteExam, PromptMeaning, MeaningQuestion, RouteLabelLine, ChooseTooltip, NotChosen,
    // The check.
    RightAspects, WrongAspects, WrongSignal, RightRoute, WrongRoute, RightRouteLine, SameAspectsOne, SameAspectsMany,
    RightMeaning, WrongMeaning, MeaningAnswerLine, MeaningRightLine,
    // The end of the round; in an exam every task with its answer, the right answer and its mark.
    RoundOver, StudentLine, StudentGroupLine, AnswersRight, TasksRight, WrongRoutes, WrongMeanings, WrongMeaningItem,
    NoWrongRoutes, ExamLine, RestartsLine, ReviewHint, ExamTaskLine, ExamAspectsTask, ExamSignal, ExamRouteTask, ExamMeaningTask, ExamMeaning, MarkRight, MarkWrong,
    // The result sheet: its heading, the names of its lines, the modes, its buttons, the kinds.
    SheetTitle, SheetStudent, SheetGroup, SheetStart, SheetEnd, SheetMode, SheetLength, SheetKinds, SheetTasks, ModeExam, ModePractice,
    SheetPrint, SheetClose,
    // The sheet's score, verdict, tasks, the teacher's lines and every printed page's head.
    SheetScore, SheetScoreSoFar, SheetPassed, SheetFailed, SheetPassMark, SheetNotOver, SheetTaskLine, SheetMarkLine, SheetTeacherLine,
    SheetPageStudent, SheetPageStudentGroup, SheetPageNumber,
    // Route labels such as "1 → II → 3", and lists of them.
    ReceptionLabel, ThroughLabel, ListSeparator,
    // Before a round in progress is started anew: the question and its answers.
    NewRoundQuestion, LeaveQuestion, Yes, No,
    // The panel's notices: a round taken up again or not, a name wanted.
    ResumedLine, ResumedUndatedLine, NotRestoredLine, NameWantedLine,
    // Under a learning platform: the name's label, the way to try again, a look at an attempt.
    PlatformStudent, NewAttemptLine, AttemptReviewLine,
    // Practice that learns the student: the order's box, "Повторить ошибки" in the count's three
    // forms (1 задание, 2 задания, 5 заданий), the round of mistakes, what is mastered and not yet.
    Order, MistakesOne, MistakesFew, MistakesMany, MistakesRoundLine, ProgressLine, WeakRoutesLine, WeakAspectsLine,
};

// A row carries its own name only so that its position can be checked; the lookup itself never
// reads it.
struct QuizTextRow {
    QuizText id;
    // A view of a literal, so it may be kept for as long as the program runs.
    std::string_view text;
};

namespace tables {
using enum QuizText;
// clang-format off
inline constexpr std::array<QuizTextRow, 107> kQuizTexts = {{
    {Toggle,          "Проверка знаний"},
    {Variant,         "Вариант"},
    {Length,          "Заданий:"},
    {Exam,            "Зачёт"},
    {Student,         "Фамилия, имя:"},
    {Group,           "Группа:"},
    {Check,           "Проверить"},
    {Answer,          "Ответить"},
    {Review,          "Разбор"},
    {Next,            "Следующее задание"},
    {Results,         "Итоги"},
    {Again,           "Начать заново"},
    {Result,          "Результат"},
    {KindAspects,     "Какие показания?"},
    {KindRoute,       "Какой маршрут?"},
    {KindMeaning,     "Что означает показание?"},

    {TaskLine,        "Задание {} из {}"},
    {ScoreLine,       "Верно {} из {}"},
    {RoundOverLine,   "Проверка окончена"},

    {PromptAspects,   "Задайте показание каждого светофора для установленного маршрута: щелкните по светофору и выберите сигнал. Затем нажмите «Проверить»."},
    {PromptRoute,     "Укажите маршрут, при котором светофоры показывают эти сигналы: начало маршрута, путь приема и отправление. Затем нажмите «Проверить»."},
    {PromptAspectsExam, "Задайте показание каждого светофора для установленного маршрута: щелкните по светофору и выберите сигнал. Затем нажмите «Ответить»."},
    {PromptRouteExam, "Укажите маршрут, при котором светофоры показывают эти сигналы: начало маршрута, путь приема и отправление. Затем нажмите «Ответить»."},
    {PromptMeaning,   "Выберите в списке, что означает показание светофора."},
    {MeaningQuestion, "Что означает показание светофора {}? Выберите значение в списке."},
    {RouteLabelLine,  "Маршрут: {}."},
    {ChooseTooltip,   "Щелкните по светофору для выбора его показания"},
    {NotChosen,       "показание не задано"},

    {RightAspects,    "Верно. Показания всех светофоров заданы правильно."},
    {WrongAspects,    "Неверно. Ошибки отмечены на схеме красной рамкой; светофоры с ошибкой показывают правильный сигнал."},
    {WrongSignal,     "Светофор {} (ваш ответ: «{}»). Правильный сигнал: {}"},
    {RightRoute,      "Верно. Маршрут указан правильно."},
    {WrongRoute,      "Неверно. На схеме показан правильный маршрут; ошибки отмечены на нем красной рамкой."},
    {RightRouteLine,  "Правильный маршрут: {}."},
    {SameAspectsOne,  "Такие же показания светофоров дает маршрут {}."},
    {SameAspectsMany, "Такие же показания светофоров дают маршруты {}."},
    {RightMeaning,    "Верно. Значение показания выбрано правильно."},
    {WrongMeaning,    "Неверно. Светофор отмечен на схеме красной рамкой."},
    {MeaningAnswerLine, "Ваш ответ: «{}»."},
    {MeaningRightLine, "Светофор {}. {}"},

    {RoundOver,       "Проверка знаний окончена."},
    {StudentLine,     "Студент: {}."},
    {StudentGroupLine, "Студент: {}, группа {}."},
    {AnswersRight,    "Верных ответов: {} из {}."},
    {TasksRight,      "Заданий без ошибок: {} из {}."},
    {WrongRoutes,     "Ошибки в маршрутах: {}."},
    {WrongMeanings,   "Ошибки в значениях показаний: {}."},
    {WrongMeaningItem, "{} ({})"},
    {NoWrongRoutes,   "Все задания выполнены без ошибок."},
    {ExamLine,        "Зачёт."},
    {RestartsLine,    "Туров начато заново: {}."},
    {ReviewHint,      "«Разбор» открывает задания на схеме с отметками и пояснениями."},
    // A task of the summary: its number, what it asked and the answers, its mark.
    {ExamTaskLine,    "Задание {}. {}: {}."},
    {ExamAspectsTask, "Показания светофоров для маршрута {}"},
    {ExamSignal,      "Светофор {}: ваш ответ «{}», правильно «{}»."},
    {ExamRouteTask,   "Маршрут: ваш ответ {}, правильно {}"},
    {ExamMeaningTask, "Значение показания светофора {} ({})"},
    {ExamMeaning,     "Ваш ответ «{}», правильно «{}»."},
    {MarkRight,       "верно"},
    {MarkWrong,       "неверно"},

    {SheetTitle,      "Результат проверки знаний"},
    {SheetStudent,    "Фамилия, имя"},
    {SheetGroup,      "Группа"},
    {SheetStart,      "Начало"},
    {SheetEnd,        "Окончание"},
    {SheetMode,       "Вид тура"},
    {SheetLength,     "Заданий в туре"},
    {SheetKinds,      "Виды заданий"},
    {SheetTasks,      "Задания"},
    {ModeExam,        "зачёт"},
    {ModePractice,    "тренировка"},
    {SheetPrint,      "Печать"},
    {SheetClose,      "Закрыть"},
    {SheetScore,      "Верных ответов: {} из {} ({} %)"},
    {SheetScoreSoFar, "Верных ответов: {} из {}"},
    {SheetPassed,     "Зачтено"},
    {SheetFailed,     "Не зачтено"},
    {SheetPassMark,   "для зачёта нужно не менее {} % верных ответов"},
    {SheetNotOver,    "Тур не окончен: выполнено {} заданий из {}"},
    // On the sheet the mark stands before the task.
    {SheetTaskLine,   "Задание {}. {}."},
    {SheetMarkLine,   "Оценка: ______________________________"},
    {SheetTeacherLine, "Преподаватель: ______________________________ (подпись)"},
    {SheetPageStudent, "{}"},
    {SheetPageStudentGroup, "{}, группа {}"},
    {SheetPageNumber, "стр. {} из {}"},

    // No-break spaces: a route label never breaks across lines.
    {ReceptionLabel,  "{}\u00A0→\u00A0{}"},
    {ThroughLabel,    "{}\u00A0→\u00A0{}\u00A0→\u00A0{}"},
    {ListSeparator,   ", "},

    {NewRoundQuestion, "Начать новый тур? Результат текущего будет потерян."},
    {LeaveQuestion,   "Выйти из проверки знаний? Результат текущего тура будет потерян."},
    {Yes,             "Да"},
    {No,              "Нет"},

    {ResumedLine,     "Продолжается тур, начатый {}."},
    {ResumedUndatedLine, "Продолжается начатый тур."},
    {NotRestoredLine, "Начатый тур восстановить не удалось: тур начат заново."},
    {NameWantedLine,  "Укажите фамилию и имя"},

    // The platform gives the name in its own order ("Пётр Петров" as well as "Петров, Пётр").
    {PlatformStudent, "Студент:"},
    {NewAttemptLine,  "Чтобы пройти зачёт снова, начните новую попытку в системе обучения."},
    {AttemptReviewLine, "Просмотр попытки: результат сохранён в системе обучения и здесь не меняется."},

    {Order,           "По выбору тренажёра"},
    {MistakesOne,     "Повторить ошибки: {} задание"},
    {MistakesFew,     "Повторить ошибки: {} задания"},
    {MistakesMany,    "Повторить ошибки: {} заданий"},
    {MistakesRoundLine, "Работа над ошибками: задания, выполненные в прошлом туре с ошибками."},
    {ProgressLine,    "Освоено: {} из {} маршрутов, {} из {} показаний"},
    {WeakRoutesLine,  "Ещё не освоены маршруты: {}."},
    {WeakAspectsLine, "Ещё не освоены показания: {}."},
}};
// clang-format on
}  // namespace tables
using tables::kQuizTexts;

// Row i must carry the name whose value is i: Toggle is 0, Variant 1, Length 2. Two swapped rows
// stop the build here instead of showing the wrong caption. A missing row does too, because the
// array is then filled up with rows whose id is 0. The walk covers the table, not the enum, so a
// name added after No needs its row by hand.
static_assert([] {
    for (std::size_t i = 0; i < kQuizTexts.size(); ++i)
        if (static_cast<std::size_t>(kQuizTexts[i].id) != i)
            return false;
    // Reached only when no row is out of place.
    return true;
}(), "kQuizTexts is indexed by QuizText");

// A direct subscript with no search and no range check, so the id must be one of the named values.
// The gaps are still in the result: ScoreLine gives "Верно {} из {}", which the caller turns into
// "Верно 3 из 5" with 3 and 5.
constexpr std::string_view quizText(QuizText id) { return kQuizTexts[static_cast<std::size_t>(id)].text; }

}  // namespace lumenar
