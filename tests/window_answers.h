#pragma once
// A task of the knowledge check answered in the window by the events of its front door, every
// answer right or every one wrong, for the window's tests that need a round played and not how.
#include <algorithm>

#include "actions/event.h"
#include "model/signals.h"
#include "quiz/aspect_names.h"
#include "quiz/quiz.h"
#include "quiz/route_demonstration.h"
#include "ui/trainer_window.h"

namespace lumenar::testing {

// The row of the right meaning in a what-it-means task's list.
inline int rightMeaningRow(const QuizState& q)
{
    return static_cast<int>(std::find(q.meanings.begin(), q.meanings.end(), q.shown) - q.meanings.begin());
}

// Every answer of the task at hand right, as events of the front door.
inline void answerRight(ui::TrainerWindow& window)
{
    const QuizState& q = window.state().quiz;
    if (q.kind == QuizKind::Meaning) {
        window.deliver({EventKind::QuizMeaning, rightMeaningRow(q)});
        return;
    }
    if (q.kind == QuizKind::Aspects) {
        const SchemeState right = demonstrate(q.route);
        for (SignalIndex signal : kSignals)
            window.deliver({EventKind::QuizAspect, slot(signal), static_cast<int>(right.aspect(signal))});
        return;
    }
    window.deliver({EventKind::Route1, static_cast<int>(q.route.start)});
    window.deliver({EventKind::Route2, static_cast<int>(q.route.track) - 1});
    window.deliver({EventKind::Route3, static_cast<int>(q.route.departure)});
}

// Every answer of the task at hand wrong: the closed aspect of every head (a route's entrance
// signal is never closed), another start, another meaning.
inline void answerWrong(ui::TrainerWindow& window)
{
    const QuizState& q = window.state().quiz;
    if (q.kind == QuizKind::Meaning) {
        window.deliver({EventKind::QuizMeaning, (rightMeaningRow(q) + 1) % meaningsCount(q)});
        return;
    }
    if (q.kind == QuizKind::Aspects) {
        for (SignalIndex signal : kSignals)
            window.deliver({EventKind::QuizAspect, slot(signal), static_cast<int>(aspectChoices(signal).front().code)});
        return;
    }
    window.deliver({EventKind::Route1, 3 - static_cast<int>(q.route.start)});
    window.deliver({EventKind::Route2, static_cast<int>(q.route.track) % 3});
    window.deliver({EventKind::Route3, (static_cast<int>(q.route.departure) + 1) % 4});
}

}  // namespace lumenar::testing
