// For the page's tests, in the tests' build of the page's module (lumenar_web_test): the task at
// hand answered through the module's session. Here, among the tests, since the answers are the
// quiz's own, which the page's layer does not reach.
#include <vector>

#include "quiz/aspect_names.h"
#include "quiz/quiz.h"
#include "tests/answer_events.h"
#include "web/page_session.h"
#include "web/records.h"

using namespace lumenar;
using namespace lumenar::web;

namespace {

// Every single answer right or every one wrong, as the events a student's clicks would give them.
// Wrong as the window's test answers wrong: the closed aspect of every head, another start, track
// and departure, the next meaning; so both faces' sheets of a round are of the same answers.
std::vector<Event> answerEvents(bool right)
{
    const QuizState q = session.state().quiz;
    if (right)
        return testing::rightAnswerEvents(q);
    std::vector<Event> events;
    switch (q.kind) {
    case QuizKind::Aspects:
        for (SignalIndex signal : kSignals)
            events.push_back({EventKind::QuizAspect, slot(signal), static_cast<int>(aspectChoices(signal).front().code)});
        break;
    case QuizKind::Route:
        events.push_back({EventKind::Route1, 3 - static_cast<int>(q.route.start)});
        events.push_back({EventKind::Route2, static_cast<int>(q.route.track) % 3});
        events.push_back({EventKind::Route3, (static_cast<int>(q.route.departure) + 1) % 4});
        break;
    case QuizKind::Meaning:
        for (int i = 0; i < meaningsCount(q); ++i)
            if (q.meanings[i] == q.shown)
                events.push_back({EventKind::QuizMeaning, (i + 1) % meaningsCount(q)});
        break;
    }
    return events;
}

// The answers delivered through the session's front door; the page's next call shows them.
void answer(bool right)
{
    for (const Event& e : answerEvents(right))
        session.deliver(e);
}

template <class F>
void answerEventRecord(F&& f, const Event& e)
{
    f("kind", e.kind);
    f("a", e.a);
    f("b", e.b);
}
LUMENAR_SCHEMA_RECORD(answerEvent, Event{});

}  // namespace

LUMENAR_EXPORT("answer_right") void webAnswerRight() { answer(true); }
LUMENAR_EXPORT("answer_wrong") void webAnswerWrong() { answer(false); }
// The same answers as events for the page to deliver (right: 1), each shown as a click is: an
// answerEvent record each.
LUMENAR_EXPORT("answer_events") int webAnswerEvents(int right)
{
    out.clear();
    const std::vector<Event> events = answerEvents(right != 0);
    for (const Event& e : events)
        LUMENAR_RECORD(answerEvent, e);
    return static_cast<int>(events.size());
}
