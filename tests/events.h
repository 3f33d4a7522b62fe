#pragma once
// Every event the window can deliver, as data: the exhaustive walk, the random walks and the
// fuzzer all drive the trainer through these.
#include <string>
#include <vector>

#include "model/scheme_state.h"

namespace lumenar::testing {

enum class EventKind : std::uint8_t { Route1, Route2, Route3, Option, Designation, Lamps, Command1, Tick };

struct Event {
    EventKind kind;
    std::uint8_t index;
};

// The state as the window starts: created, then Form_Load.
SchemeState startedUp();

// All events there are, deliverable or not, in a fixed order.
const std::vector<Event>& allEvents();

// Whether the window could deliver the event in this state: the element is enabled and shown,
// the timer runs.
bool deliverable(const SchemeState& s, Event e);

// The events the window could deliver in this state, in the order of allEvents().
std::vector<Event> deliverableEvents(const SchemeState& s);

// Delivers the event as the window does (designations and lamps by a click at their centre).
void apply(SchemeState& s, Event e);

std::string describe(Event e);

}  // namespace lumenar::testing
