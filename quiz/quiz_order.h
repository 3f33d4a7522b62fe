#pragma once
// The routes a round asks about and the order in which each variant asks them.
#include <array>
#include <cstdint>

#include "model/quiz_state.h"
#include "routes/route_tables.h"

namespace lumenar {

// Every route of the station once: the receptions as the reception table lists them, then the
// through routes from line track 1 and from line track 2, each in the order of the through table.
inline constexpr std::array<QuizRoute, kQuizTaskCount> kQuizRoutes = [] {
    std::array<QuizRoute, kQuizTaskCount> all{};
    std::size_t n = 0;
    for (const ReceptionRoute& r : kReceptionRoutes)
        all[n++] = {r.start, r.track, Departure::None};
    for (Start start : {Start::Line1, Start::Line2})
        for (const ThroughRoute& r : kThroughRoutes)
            all[n++] = {start, r.track, r.departure};
    if (n != all.size())
        detail::outOfRange("a round asks about every route once");
    return all;
}();

// The routes of one round, as positions in kQuizRoutes: each route once, shuffled by a generator
// seeded with the variant, so one variant always gives the same order on every machine.
using TaskOrder = std::array<std::uint8_t, kQuizTaskCount>;
TaskOrder taskOrder(int variant);

// The kinds asked (kindBit) take turns in the order of QuizKind: with all three, "Задание 1" asks
// for the aspects, "Задание 2" for the route, "Задание 3" for a meaning, and so on.
QuizKind kindOfTask(int task, std::uint8_t kinds);

// The route of the n-th of the tasks that ask about a route among that many. A shorter round takes,
// in the variant's order, the receptions and the through routes in the shares a whole round has
// them (a quarter receptions), so that the same variant and length always ask the same distinct
// routes in the same order.
QuizRoute routeOfTask(int variant, int task, int length = kQuizTaskCount);

// What one task of a round asks: its kind, and its route, or the signal and the aspect whose
// meaning it asks. The what-it-means tasks take distinct aspects of the heads in the variant's order.
struct QuizTask {
    QuizKind kind = QuizKind::Aspects;
    QuizRoute route;
    SignalIndex signal = SignalIndex::Pre1;
    AspectCode shown = AspectCode::Unset;
    friend constexpr bool operator==(const QuizTask&, const QuizTask&) = default;
};
QuizTask taskOf(int variant, int task, int length, std::uint8_t kinds);

// The item a task asks (see QuizItem), and the task that asks an item.
QuizItem itemOf(const QuizTask& task);
QuizTask taskOfItem(QuizItem item);
// The route a which-aspects or which-route item asks about, by its place in kQuizRoutes; the
// aspect of a what-it-means item, by its row of kAspectRules.
constexpr QuizKind kindOfItem(QuizItem item)
{
    return item < kQuizTaskCount ? QuizKind::Aspects : item < 2 * kQuizTaskCount ? QuizKind::Route : QuizKind::Meaning;
}
constexpr int placeOfItem(QuizItem item) { return item < 2 * kQuizTaskCount ? item % kQuizTaskCount : item - 2 * kQuizTaskCount; }

// The meanings a what-it-means task offers: every aspect of the signal's head once, shuffled by the
// variant and the task, Unset after the last.
std::array<AspectCode, kMaxHeadAspects> meaningsOffered(int variant, int task, SignalIndex signal);

}  // namespace lumenar
