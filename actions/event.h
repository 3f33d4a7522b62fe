#pragma once
// Everything a user or a timer can do, in the demonstration and in the knowledge check, as one
// small value. Both faces turn their toolkit's clicks, keys and ticks into these and hand them to
// deliver(); the walks, the fuzzer and the tests drive the trainer with the same values.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/scheme_state.h"

namespace lumenar {

enum class EventKind : std::uint8_t {
    // The demonstration: an option of Route1 … Route3 (while the check is on, the answer of a
    // which-route task), a check box, a signal's designation or lamps, "Инфо", a timer's tick.
    Route1, Route2, Route3, Option, Designation, Lamps, Command1, Tick,
    // The knowledge check: its toggle, the variant, a signal's aspect, "Проверить", the next task,
    // and the answer to the question asked before a round in progress starts anew.
    QuizToggle, QuizVariant, QuizAspect, QuizCheck, QuizNext, QuizAnswer,
    // The round's length, by its option's index into kQuizLengths; "Зачёт" switched; the student's
    // name (0) or group (1), with the text typed (deliverText).
    QuizLength, QuizExam, QuizStudent,
    // The round's result sheet: opened (1) by "Результат", closed (0) by its panel.
    QuizResult,
    // The guide: opened (1) by its button or F1, closed (0) by its panel.
    Guide,
    // A meaning picked from the list of a what-it-means task, by its place; a kind of task
    // switched on or off for the next rounds, by QuizKind.
    QuizMeaning, QuizKinds,
    // "По выбору тренажёра" switched; "Повторить ошибки" after a round.
    QuizOrder, QuizMistakes,
};
inline constexpr int kEventKindCount = static_cast<int>(EventKind::QuizMistakes) + 1;

// a: the option's index (Route1 … Route3, QuizLength), the check box (Option), the SignalIndex
// (Designation, Lamps, QuizAspect), the timer's slot, Timer1 at 0 (Tick), the variant's number
// (QuizVariant), 1 for "Да" and 0 for "Нет" (QuizAnswer), 0 for the name and 1 for the group
// (QuizStudent), 1 to open and 0 to close (Guide), the meaning's place in the list (QuizMeaning),
// the QuizKind (QuizKinds).
// b: the AspectCode (QuizAspect). Values out of range are events that deliver nothing.
struct Event {
    EventKind kind = EventKind::Route1;
    int a = 0;
    int b = 0;
    friend constexpr bool operator==(Event, Event) = default;
};

// The events that may start a round: entering the check, a setting of the round (variant, length,
// mode, kinds, order), "Да" to the question before one. ("Повторить ошибки" only asks.)
constexpr bool mayStartRound(EventKind kind)
{
    switch (kind) {
    case EventKind::QuizToggle:
    case EventKind::QuizVariant:
    case EventKind::QuizLength:
    case EventKind::QuizExam:
    case EventKind::QuizKinds:
    case EventKind::QuizOrder:
    case EventKind::QuizAnswer: return true;
    default: return false;
    }
}

// Whether the event reaches its handler in this state. The one rule for both faces: a disabled or
// hidden element, a stopped timer, an answer the check does not take now deliver nothing.
bool deliverable(const SchemeState& s, Event e);

// Does what the toolkit does before the handler (selects the option, toggles the box), then runs
// the handler; returns whether the event was delivered.
bool deliver(SchemeState& s, Event e);
// The same with the text a field took (QuizStudent); deliver() hands such an event an empty text.
bool deliverText(SchemeState& s, Event e, std::string_view text);

// The event as the railway drawing names its element: "Route2(1)", "Timer5", "QuizAspect(3, \"FYY\")".
std::string describe(Event e);

}  // namespace lumenar
