#pragma once
// Every event the window can deliver, as data: the exhaustive walks, the random walk and the
// fuzzer all drive the trainer through these. The demonstration's events are listed here; the
// knowledge check's are those of quiz/quiz_events.h, each reached through one event of kind Quiz.
#include <string>
#include <vector>

#include "model/scheme_state.h"
#include "quiz/quiz_events.h"

namespace lumenar::testing {

enum class EventKind : std::uint8_t { Route1, Route2, Route3, Option, Designation, Lamps, Command1, Tick, Quiz };

// For Quiz, the index is the event's position in allQuizEvents().
struct Event {
    EventKind kind;
    std::uint8_t index;
    friend constexpr bool operator==(Event, Event) = default;
};

// The state as the window starts: created, then Form_Load.
SchemeState startedUp();

// The demonstration's events, deliverable or not, in a fixed order: the option groups, the check
// boxes, the designations, the lamps, "Инфо", the ticks.
const std::vector<Event>& demonstrationEvents();

// All events there are: the demonstration's, then the knowledge check's in the order of allQuizEvents().
const std::vector<Event>& allEvents();

// The knowledge check's event that an event of kind Quiz stands for.
QuizEvent quizEventOf(Event e);

// Whether the window could deliver the event in this state: the element is enabled and shown,
// the timer runs, the check offers the answer.
bool deliverable(const SchemeState& s, Event e);

// The events of the list the window could deliver in this state, in the list's order.
std::vector<Event> deliverableEvents(const SchemeState& s, const std::vector<Event>& from = allEvents());

// Delivers the event as the window does (designations and lamps by a click at their centre);
// returns whether it reached a handler.
bool apply(SchemeState& s, Event e);

std::string describe(Event e);

}  // namespace lumenar::testing
