/*
 * Replays a route through the dialogue's own handlers on a new state, in the order they depend on.
 */
#include "quiz/route_demonstration.h"

#include "routes/dialogue.h"

namespace lumenar {

namespace {
template <std::size_t N>
void choose(SchemeState& s, std::array<OptionButton, N>& group, int index, void (*handler)(SchemeState&, int))
{
    selectOption(group, index);
    handler(s, index);
}
}  // namespace

SchemeState demonstrate(QuizRoute route)
{
    SchemeState s;
    Form_Load(s);
    choose(s, s.Route1, static_cast<int>(route.start), Route1_Click);
    // Tracks count from 1 and options from 0; Route2_Click adds the 1 back.
    choose(s, s.Route2, static_cast<int>(route.track) - 1, Route2_Click);
    if (route.departure != Departure::None)
        choose(s, s.Route3, static_cast<int>(route.departure), Route3_Click);
    return s;
}

}  // namespace lumenar
