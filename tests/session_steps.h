#pragma once
// A round of the knowledge check driven through a session as a student drives it.
#include <gtest/gtest.h>

#include <algorithm>

#include "quiz/quiz.h"
#include "quiz/route_demonstration.h"
#include "view/control_state.h"
#include "view/session.h"

namespace lumenar::testing {

// The task at hand answered through the session: every single answer right, or every one wrong.
inline void answer(Session& s, bool right)
{
    const QuizState& q = s.state().quiz;
    const SchemeState shown = demonstrate(q.route);
    switch (q.kind) {
    case QuizKind::Aspects:
        for (SignalIndex signal : kSignals) {
            const AspectCode want = shown.aspect(signal);
            AspectCode pick = want;
            for (const AspectOption& o : aspectOptions(s.state(), signal))
                if (!right && o.code != want)
                    pick = o.code;
            ASSERT_TRUE(s.deliver({EventKind::QuizAspect, slot(signal), static_cast<int>(pick)}).delivered);
        }
        break;
    case QuizKind::Route: {
        // Wrong on every step: another start, another track, another departure.
        const QuizRoute r = q.route;
        const int start = static_cast<int>(r.start), track = static_cast<int>(r.track) - 1, departure = static_cast<int>(r.departure);
        ASSERT_TRUE(s.deliver({EventKind::Route1, right ? start : 3 - start}).delivered);
        ASSERT_TRUE(s.deliver({EventKind::Route2, right ? track : (track + 1) % 3}).delivered);
        ASSERT_TRUE(s.deliver({EventKind::Route3, right ? departure : (departure + 1) % 4}).delivered);
        break;
    }
    case QuizKind::Meaning: {
        const int rightPlace = static_cast<int>(std::find(q.meanings.begin(), q.meanings.end(), q.shown) - q.meanings.begin());
        ASSERT_TRUE(s.deliver({EventKind::QuizMeaning, right ? rightPlace : (rightPlace + 1) % meaningsCount(q)}).delivered);
        break;
    }
    }
}

inline void check(Session& s) { ASSERT_TRUE(s.deliver({EventKind::QuizCheck}).delivered); }
inline void next(Session& s) { ASSERT_TRUE(s.deliver({EventKind::QuizNext}).delivered); }

}  // namespace lumenar::testing
