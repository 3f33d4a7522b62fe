// For the page's tests, in the tests' build of the page's module (lumenar_web_test): the task at
// hand answered through the module's session. Here, among the tests, since the answers are the
// quiz's own, which the page's layer does not reach.
#include "quiz/aspect_names.h"
#include "quiz/quiz.h"
#include "quiz/route_demonstration.h"
#include "web/page_session.h"
#include "web/records.h"

using namespace lumenar;
using namespace lumenar::web;

namespace {

// Every single answer right or every one wrong, through the session's front door as the page's
// events would give them; the page's next call shows it. Wrong as the window's test answers wrong:
// the closed aspect of every head, another start, track and departure, the next meaning; so both
// faces' sheets of a round are of the same answers.
void answer(bool right)
{
    const QuizState q = session.state().quiz;
    if (!right) {
        switch (q.kind) {
        case QuizKind::Aspects:
            for (SignalIndex signal : kSignals)
                session.deliver({EventKind::QuizAspect, slot(signal), static_cast<int>(aspectChoices(signal).front().code)});
            break;
        case QuizKind::Route:
            session.deliver({EventKind::Route1, 3 - static_cast<int>(q.route.start)});
            session.deliver({EventKind::Route2, static_cast<int>(q.route.track) % 3});
            session.deliver({EventKind::Route3, (static_cast<int>(q.route.departure) + 1) % 4});
            break;
        case QuizKind::Meaning:
            for (int i = 0; i < meaningsCount(q); ++i)
                if (q.meanings[i] == q.shown)
                    session.deliver({EventKind::QuizMeaning, (i + 1) % meaningsCount(q)});
            break;
        }
        return;
    }
    switch (q.kind) {
    case QuizKind::Aspects: {
        const SchemeState shown = demonstrate(q.route);
        for (SignalIndex signal : kSignals)
            session.deliver({EventKind::QuizAspect, slot(signal), static_cast<int>(shown.aspect(signal))});
        break;
    }
    case QuizKind::Route:
        session.deliver({EventKind::Route1, static_cast<int>(q.route.start)});
        session.deliver({EventKind::Route2, static_cast<int>(q.route.track) - 1});
        session.deliver({EventKind::Route3, static_cast<int>(q.route.departure)});
        break;
    case QuizKind::Meaning:
        for (int i = 0; i < meaningsCount(q); ++i)
            if (q.meanings[i] == q.shown)
                session.deliver({EventKind::QuizMeaning, i});
        break;
    }
}

}  // namespace

LUMENAR_EXPORT("answer_right") void webAnswerRight() { answer(true); }
LUMENAR_EXPORT("answer_wrong") void webAnswerWrong() { answer(false); }
