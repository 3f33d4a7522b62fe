#pragma once
// Every event of the knowledge check as data, deliverable or not, for walks and fuzzers to drive
// the check as the demonstration's events drive the dialogue. The demonstration's own events (the
// option groups, the check boxes, the signals, the ticks) stay as they are; while the check is on,
// the option groups reach it through clickRoute1 to clickRoute3.
#include <cstdint>
#include <string>
#include <vector>

#include "model/scheme_state.h"

namespace lumenar {

enum class QuizEventKind : std::uint8_t { Toggle, Variant, Aspect, Route, Check, Next };

// Variant: the number set. Aspect: the SignalIndex and the AspectCode. Route: the RouteStep and the
// option's index.
struct QuizEvent {
    QuizEventKind kind;
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(QuizEvent, QuizEvent) = default;
};

// All events, in a fixed order: the toggle; the variants 0, 1, 2, 99 and 100 (the first and last
// that exist, their neighbours outside); every code on every signal; every option of the three
// groups; the check; the next task.
const std::vector<QuizEvent>& allQuizEvents();

// Whether the event reaches its handler in this state.
bool quizDeliverable(const SchemeState& s, QuizEvent e);

// Delivers the event through its action in quiz_actions.h; returns whether it was delivered.
bool applyQuizEvent(SchemeState& s, QuizEvent e);

std::string describe(QuizEvent e);

}  // namespace lumenar
