#pragma once
// A round of the knowledge check driven through a session (or the state itself) as a student drives it.
#include <gtest/gtest.h>

#include <algorithm>

#include "quiz/quiz.h"
#include "quiz/route_demonstration.h"
#include "tests/answer_events.h"
#include "view/control_state.h"
#include "view/session.h"

namespace lumenar::testing {

// The task at hand of the state answered by the events handed to `deliver`: every single answer
// right, or every one wrong.
template <class Deliver>
void answerBy(const SchemeState& state, bool right, Deliver deliver)
{
    const QuizState& q = state.quiz;
    if (right) {
        for (Event e : rightAnswerEvents(q))
            ASSERT_TRUE(deliver(e));
        return;
    }
    switch (q.kind) {
    case QuizKind::Aspects: {
        // Each signal the last aspect of its list that is not its right one.
        const SchemeState shown = demonstrate(q.route);
        for (SignalIndex signal : kSignals) {
            const AspectCode want = shown.aspect(signal);
            AspectCode pick = want;
            for (const AspectOption& o : aspectOptions(state, signal))
                if (o.code != want)
                    pick = o.code;
            ASSERT_TRUE(deliver({EventKind::QuizAspect, slot(signal), static_cast<int>(pick)}));
        }
        break;
    }
    case QuizKind::Route: {
        // Wrong on every step: another start, another track, another departure.
        const QuizRoute r = q.route;
        ASSERT_TRUE(deliver({EventKind::Route1, 3 - static_cast<int>(r.start)}));
        ASSERT_TRUE(deliver({EventKind::Route2, static_cast<int>(r.track) % 3}));
        ASSERT_TRUE(deliver({EventKind::Route3, (static_cast<int>(r.departure) + 1) % 4}));
        break;
    }
    case QuizKind::Meaning: {
        const int rightPlace = static_cast<int>(std::find(q.meanings.begin(), q.meanings.end(), q.shown) - q.meanings.begin());
        ASSERT_TRUE(deliver({EventKind::QuizMeaning, (rightPlace + 1) % meaningsCount(q)}));
        break;
    }
    }
}

inline void answer(Session& s, bool right)
{
    answerBy(s.state(), right, [&s](Event e) { return s.deliver(e).delivered; });
}
inline void answer(SchemeState& s, bool right)
{
    answerBy(s, right, [&s](Event e) { return deliver(s, e); });
}

inline void check(Session& s) { ASSERT_TRUE(s.deliver({EventKind::QuizCheck}).delivered); }
inline void next(Session& s) { ASSERT_TRUE(s.deliver({EventKind::QuizNext}).delivered); }

}  // namespace lumenar::testing
