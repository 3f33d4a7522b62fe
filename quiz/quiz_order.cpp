#include "quiz/quiz_order.h"

#include <utility>

namespace lumenar {

namespace {

// A 32-bit linear congruential generator with the constants of Numerical Recipes; its high half
// is the number drawn. Written out here so that no library's generator can change the orders.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : state_(seed) {}
    std::uint32_t below(std::uint32_t bound)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 16) % bound;
    }

private:
    std::uint32_t state_;
};

}  // namespace

TaskOrder taskOrder(int variant)
{
    TaskOrder order{};
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint8_t>(i);
    // Fisher-Yates: position i takes one of the routes not yet placed. The seed spreads neighbouring
    // variants far apart.
    Generator generator(static_cast<std::uint32_t>(variant) * 2654435761u);
    for (std::size_t i = order.size() - 1; i > 0; --i)
        std::swap(order[i], order[generator.below(static_cast<std::uint32_t>(i + 1))]);
    return order;
}

QuizRoute routeOfTask(int variant, int task, int length)
{
    constexpr int kReceptions = static_cast<int>(kReceptionRoutes.size());
    const int receptionsWanted = length * kReceptions / kQuizTaskCount;
    int receptions = 0, throughs = 0, asked = 0;
    for (std::uint8_t at : taskOrder(variant)) {
        const bool reception = kQuizRoutes[at].departure == Departure::None;
        int& taken = reception ? receptions : throughs;
        if (taken >= (reception ? receptionsWanted : length - receptionsWanted))
            continue;
        ++taken;
        if (asked++ == task)
            return kQuizRoutes[at];
    }
    detail::outOfRange("a task beyond its round");
}

}  // namespace lumenar
