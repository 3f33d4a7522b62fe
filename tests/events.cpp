/*
 * Builds the fixed lists of events that walks and the fuzzer choose from, and delivers the chosen
 * one to a state. Each list is built once, on first use, and then shared by reference, while the
 * state under test belongs to the caller. A walk starts from a state on which Form_Load has run,
 * filters a list by what that state can take, and applies one event. The filter has to run again
 * after every event, since the answer depends on the state.
 */
#include "tests/events.h"

#include <algorithm>
#include <array>

#include "model/aspects.h"
#include "routes/dialogue.h"

namespace lumenar::testing {

namespace {
// Pushes the kind with first arguments 0 to count - 1, so a count one above the real number of
// choices adds an index that does not exist.
void add(std::vector<Event>& to, EventKind kind, int count)
{
    for (int i = 0; i < count; ++i)
        to.push_back({kind, i});
}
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
        add(all, EventKind::Route1, 3);
        add(all, EventKind::Route2, 3);
        add(all, EventKind::Route3, 4);
        add(all, EventKind::Option, 4);
        add(all, EventKind::Designation, kSignalCount);
        add(all, EventKind::Lamps, kSignalCount);
        add(all, EventKind::Command1, 1);
        add(all, EventKind::Tick, kTimerCount);
        return all;
    }();
    return kEvents;
}

const std::vector<Event>& quizEvents()
{
    static const std::vector<Event> kEvents = [] {
        std::vector<Event> all;
        all.push_back({EventKind::QuizToggle});
        for (int variant : {kFirstVariant - 1, kFirstVariant, kFirstVariant + 1, kLastVariant, kLastVariant + 1})
            all.push_back({EventKind::QuizVariant, variant});
        for (int signal = 0; signal < kSignalCount; ++signal)
            for (int code = 0; code < static_cast<int>(kAspectCodeNames.size()); ++code)
                all.push_back({EventKind::QuizAspect, signal, code});
        all.push_back({EventKind::QuizCheck});
        all.push_back({EventKind::QuizNext});
        all.push_back({EventKind::QuizAnswer, 0});
        all.push_back({EventKind::QuizAnswer, 1});
        add(all, EventKind::QuizLength, int(kQuizLengths.size()) + 1);  // and one beyond
        all.push_back({EventKind::QuizExam});
        add(all, EventKind::QuizStudent, 3);  // the name, the group, and a field there is not
        add(all, EventKind::QuizResult, 3);   // the sheet closed, opened, and a value that is neither
        add(all, EventKind::QuizMeaning, kMaxHeadAspects + 1);  // every place of the longest list, and one beyond
        add(all, EventKind::QuizKinds, kQuizKindCount + 1);     // every kind, and one there is not
        all.push_back({EventKind::QuizOrder});
        all.push_back({EventKind::QuizMistakes});
        return all;
    }();
    return kEvents;
}

// Gives -1 when the shown aspect is not in the list, so check the result before using it as an
// index.
int rightMeaningPlace(const QuizState& q)
{
    for (std::size_t i = 0; i < q.meanings.size(); ++i)
        if (q.meanings[i] == q.shown)
            return static_cast<int>(i);
    return -1;
}

// A right place of 0 gives 1, and any other, such as 2 or the -1 of a failed search, gives 0.
int wrongMeaningPlace(const QuizState& q) { return rightMeaningPlace(q) == 0 ? 1 : 0; }

// The fuzzer turns a byte into a position among the deliverable events, so adding or reordering
// entries changes what a saved input does.
const std::vector<Event>& allEvents()
{
    static const std::vector<Event> kEvents = [] {
        std::vector<Event> all = demonstrationEvents();
        // Both iterators must come from one vector, which holds because quizEvents returns a
        // reference to its static list.
        all.insert(all.end(), quizEvents().begin(), quizEvents().end());
        // The guide opened, closed, and a value that is neither.
        add(all, EventKind::Guide, 3);
        return all;
    }();
    return kEvents;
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
    if (e.kind != EventKind::QuizStudent)
        return deliver(s, e);
    // A name or a group other than the one given, the first of these that the field takes.
    static const std::array<std::array<std::string_view, 3>, 2> kTyped = {{{"", "Иванов Иван", "Петров Пётр"}, {"", "ПС-21", "ПС-22"}}};
    // Any field but 0 borrows the group's texts, but the event goes on with its own field number.
    const int field = e.a == 0 ? 0 : 1;
    const std::string& now = field == 0 ? s.quiz.student : s.quiz.group;
    const auto& typed = kTyped[static_cast<std::size_t>(field)];
    // A text not in the row gives 3, one past the end, and the modulo below then tries places 1,
    // 2, 0.
    const auto at = static_cast<std::size_t>(std::find(typed.begin(), typed.end(), now) - typed.begin());
    // Starts after the present text and wraps round: from place 2 it tries 0, the empty text, then
    // 1 if that is refused, and the present text last.
    for (std::size_t step = 1; step <= typed.size(); ++step)
        if (deliverText(s, e, typed[(at + step) % typed.size()]))
            return true;
    return false;
}

}  // namespace lumenar::testing
