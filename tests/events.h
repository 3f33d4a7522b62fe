#pragma once
// Every event of the trainer as a list to walk: the exhaustive walks, the random walk and the
// fuzzer drive the trainer through these, in the faces' own vocabulary (actions/event.h).
#include <string>
#include <vector>

#include "actions/event.h"
#include "model/scheme_state.h"

namespace lumenar::testing {

// The state as the window starts: created, then Form_Load.
SchemeState startedUp();

// The demonstration's events, deliverable or not, in a fixed order: the option groups (the answers
// of a which-route task while the check is on), the check boxes, the designations, the lamps,
// "Инфо", the ticks.
const std::vector<Event>& demonstrationEvents();
// The knowledge check's own: the toggle; the variants 0, 1, 2, 99 and 100 (the first and last that
// exist, their neighbours outside); every code on every signal; the check; the next task; "Нет"
// and "Да" to the question before a new round.
const std::vector<Event>& quizEvents();
// All events there are: the demonstration's, then the check's.
const std::vector<Event>& allEvents();

// The events of the list the front door delivers in this state, in the list's order.
std::vector<Event> deliverableEvents(const SchemeState& s, const std::vector<Event>& from = allEvents());

// The places in a what-it-means task's list of its right meaning and of a wrong one (the first
// that is not right).
int rightMeaningPlace(const QuizState& q);
int wrongMeaningPlace(const QuizState& q);

// Delivers the event through the front door; returns whether it reached a handler. A name or a
// group is typed as another one than the field holds, so that a walk names students and unnames them.
bool apply(SchemeState& s, Event e);

}  // namespace lumenar::testing
