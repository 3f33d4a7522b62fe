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

// The kinds take turns: "Задание 1" asks for the aspects, "Задание 2" for the route, and so on.
constexpr QuizKind kindOfTask(int task) { return task % 2 == 0 ? QuizKind::Aspects : QuizKind::Route; }

// The route of a task of a round of that length. A shorter round takes, in the variant's order, the
// receptions and the through routes in the shares a whole round has them (a quarter receptions),
// so that the same variant and length always ask the same distinct routes in the same order.
QuizRoute routeOfTask(int variant, int task, int length = kQuizTaskCount);

}  // namespace lumenar
