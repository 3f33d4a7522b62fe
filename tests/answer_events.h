#pragma once
// The right answer of the task at hand as the events a student's clicks would give, for the tests,
// the page's test module and the benchmarks alike.
#include <vector>

#include "actions/event.h"
#include "quiz/quiz.h"
#include "quiz/route_demonstration.h"

namespace lumenar::testing {

// Each signal's aspect as the route shows it, the route's start, track and departure, or the
// meaning of the aspect shown.
inline std::vector<Event> rightAnswerEvents(const QuizState& q)
{
    std::vector<Event> events;
    switch (q.kind) {
    case QuizKind::Aspects: {
        const SchemeState shown = demonstrate(q.route);
        for (SignalIndex signal : kSignals)
            events.push_back({EventKind::QuizAspect, slot(signal), static_cast<int>(shown.aspect(signal))});
        break;
    }
    case QuizKind::Route:
        events.push_back({EventKind::Route1, static_cast<int>(q.route.start)});
        events.push_back({EventKind::Route2, static_cast<int>(q.route.track) - 1});
        events.push_back({EventKind::Route3, static_cast<int>(q.route.departure)});
        break;
    case QuizKind::Meaning:
        for (int i = 0; i < meaningsCount(q); ++i)
            if (q.meanings[i] == q.shown)
                events.push_back({EventKind::QuizMeaning, i});
        break;
    }
    return events;
}

}  // namespace lumenar::testing
