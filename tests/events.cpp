#include "tests/events.h"

#include "actions/user_actions.h"
#include "model/geometry.h"
#include "model/hit_test.h"
#include "routes/dialogue.h"

namespace lumenar::testing {

namespace {
Point centre(const Rect& r) { return {r.left + r.width / 2, r.top + r.height / 2}; }
}  // namespace

SchemeState startedUp()
{
    SchemeState s;
    Form_Load(s);
    return s;
}

const std::vector<Event>& allEvents()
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

bool deliverable(const SchemeState& s, Event e)
{
    switch (e.kind) {
    case EventKind::Route1: return route1Clickable(s, e.index);
    case EventKind::Route2: return route2Clickable(s, e.index);
    case EventKind::Route3: return route3Clickable(s, e.index);
    case EventKind::Option: return true;
    case EventKind::Designation: return hitTest(s, centre(kDesignations[e.index].box)).has_value();
    case EventKind::Lamps: return hitTest(s, centre(kClickAreas[e.index])).has_value();
    case EventKind::Command1: return s.command1Enabled;
    case EventKind::Tick: return s.timers[e.index].on;
    }
    return false;
}

std::vector<Event> deliverableEvents(const SchemeState& s)
{
    std::vector<Event> events;
    for (const Event& e : allEvents())
        if (deliverable(s, e))
            events.push_back(e);
    return events;
}

void apply(SchemeState& s, Event e)
{
    switch (e.kind) {
    case EventKind::Route1: clickRoute1(s, e.index); break;
    case EventKind::Route2: clickRoute2(s, e.index); break;
    case EventKind::Route3: clickRoute3(s, e.index); break;
    case EventKind::Option: clickOption(s, static_cast<DisplayOption>(e.index)); break;
    case EventKind::Designation: clickScheme(s, centre(kDesignations[e.index].box)); break;
    case EventKind::Lamps: clickScheme(s, centre(kClickAreas[e.index])); break;
    case EventKind::Command1: clickCommand1(s); break;
    case EventKind::Tick: tickTimer(s, kTimers[e.index]); break;
    }
}

std::string describe(Event e)
{
    static const char* kKinds[] = {"Route1", "Route2", "Route3", "Option", "Signal", "State", "Command1", "Timer"};
    return std::string(kKinds[static_cast<int>(e.kind)]) + "(" + std::to_string(e.index + (e.kind == EventKind::Tick)) + ")";
}

}  // namespace lumenar::testing
