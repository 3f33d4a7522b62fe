#include "tests/events.h"

#include <stdexcept>

#include "actions/user_actions.h"
#include "model/geometry.h"
#include "model/hit_test.h"
#include "routes/dialogue.h"

namespace lumenar::testing {

namespace {
Point centre(const Rect& r) { return {r.left + r.width / 2, r.top + r.height / 2}; }

// While the check is on, a click on a signal chooses its aspect (an event of the check) and
// "Инфо" takes no click: the demonstration's explanations deliver nothing.
bool explanationsOpen(const SchemeState& s) { return !s.quiz.active; }
}  // namespace

SchemeState startedUp()
{
    SchemeState s;
    Form_Load(s);
    return s;
}

const std::vector<Event>& demonstrationEvents()
{
    static const std::vector<Event> kEvents = [] {
        std::vector<Event> all;
        const auto add = [&](EventKind kind, int count) {
            for (int i = 0; i < count; ++i)
                all.push_back({kind, static_cast<std::uint8_t>(i)});
        };
        add(EventKind::Route1, 3);
        add(EventKind::Route2, 3);
        add(EventKind::Route3, 4);
        add(EventKind::Option, 4);
        add(EventKind::Designation, kSignalCount);
        add(EventKind::Lamps, kSignalCount);
        add(EventKind::Command1, 1);
        add(EventKind::Tick, kTimerCount);
        return all;
    }();
    return kEvents;
}

const std::vector<Event>& allEvents()
{
    static const std::vector<Event> kEvents = [] {
        std::vector<Event> all = demonstrationEvents();
        for (std::size_t i = 0; i < allQuizEvents().size(); ++i)
            all.push_back({EventKind::Quiz, static_cast<std::uint8_t>(i)});
        if (all.size() - demonstrationEvents().size() != allQuizEvents().size())
            throw std::logic_error("every event of the check has an index of its own");
        return all;
    }();
    return kEvents;
}

QuizEvent quizEventOf(Event e) { return allQuizEvents().at(e.index); }

bool deliverable(const SchemeState& s, Event e)
{
    switch (e.kind) {
    case EventKind::Route1: return route1Clickable(s, e.index);
    case EventKind::Route2: return route2Clickable(s, e.index);
    case EventKind::Route3: return route3Clickable(s, e.index);
    case EventKind::Option: return true;
    case EventKind::Designation:
        return explanationsOpen(s) && hitTest(s, centre(kDesignations[e.index].box)).has_value();
    case EventKind::Lamps: return explanationsOpen(s) && hitTest(s, centre(kClickAreas[e.index])).has_value();
    case EventKind::Command1: return explanationsOpen(s) && s.command1Enabled;
    case EventKind::Tick: return s.timers[e.index].on;
    case EventKind::Quiz: return quizDeliverable(s, quizEventOf(e));
    }
    return false;
}

std::vector<Event> deliverableEvents(const SchemeState& s, const std::vector<Event>& from)
{
    std::vector<Event> events;
    for (const Event& e : from)
        if (deliverable(s, e))
            events.push_back(e);
    return events;
}

bool apply(SchemeState& s, Event e)
{
    switch (e.kind) {
    case EventKind::Route1: return clickRoute1(s, e.index);
    case EventKind::Route2: return clickRoute2(s, e.index);
    case EventKind::Route3: return clickRoute3(s, e.index);
    case EventKind::Option: return clickOption(s, static_cast<DisplayOption>(e.index));
    case EventKind::Designation: return clickScheme(s, centre(kDesignations[e.index].box));
    case EventKind::Lamps: return clickScheme(s, centre(kClickAreas[e.index]));
    case EventKind::Command1: return clickCommand1(s);
    case EventKind::Tick: return tickTimer(s, kTimers[e.index]);
    case EventKind::Quiz: return applyQuizEvent(s, quizEventOf(e));
    }
    return false;
}

std::string describe(Event e)
{
    if (e.kind == EventKind::Quiz)
        return lumenar::describe(quizEventOf(e));
    static const char* kKinds[] = {"Route1", "Route2", "Route3", "Option", "Signal", "State", "Command1", "Timer"};
    return std::string(kKinds[static_cast<int>(e.kind)]) + "(" + std::to_string(e.index + (e.kind == EventKind::Tick)) + ")";
}

}  // namespace lumenar::testing
