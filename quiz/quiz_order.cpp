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

// Fisher-Yates: position i takes one of the items not yet placed.
template <typename T, std::size_t N>
void shuffle(std::array<T, N>& items, std::size_t count, Generator generator)
{
    for (std::size_t i = count; i-- > 1;)
        std::swap(items[i], items[generator.below(static_cast<std::uint32_t>(i + 1))]);
}

template <std::size_t N>
std::array<std::uint8_t, N> positions()
{
    std::array<std::uint8_t, N> order{};
    for (std::size_t i = 0; i < N; ++i)
        order[i] = static_cast<std::uint8_t>(i);
    return order;
}

// The seeds spread neighbouring variants far apart, and the orders of routes, of aspects and of
// the meanings offered apart from each other.
constexpr std::uint32_t seedOf(int variant, std::uint32_t multiplier, int salt = 0)
{
    return static_cast<std::uint32_t>(variant) * multiplier + static_cast<std::uint32_t>(salt) * 40503u;
}

int kindCount(std::uint8_t kinds)
{
    int n = 0;
    for (int k = 0; k < kQuizKindCount; ++k)
        n += (kinds >> k) & 1;
    return n;
}

}  // namespace

TaskOrder taskOrder(int variant)
{
    TaskOrder order = positions<kQuizTaskCount>();
    shuffle(order, order.size(), Generator(seedOf(variant, 2654435761u)));
    return order;
}

QuizKind kindOfTask(int task, std::uint8_t kinds)
{
    if ((kinds & kAllQuizKinds) == 0)
        detail::outOfRange("a round asks at least one kind of task");
    int turn = task % kindCount(kinds);
    for (int k = 0; k < kQuizKindCount; ++k)
        if ((kinds >> k) & 1 && turn-- == 0)
            return static_cast<QuizKind>(k);
    detail::outOfRange("a kind beyond the kinds asked");
}

QuizTask taskOf(int variant, int task, int length, std::uint8_t kinds)
{
    QuizTask t;
    t.kind = kindOfTask(task, kinds);
    // The tasks of each kind before this one, and the round's tasks that ask about a route.
    int sameBefore = 0, routeTasks = 0;
    for (int other = 0; other < length; ++other) {
        const QuizKind k = kindOfTask(other, kinds);
        routeTasks += k != QuizKind::Meaning;
        if (other < task && (k == QuizKind::Meaning) == (t.kind == QuizKind::Meaning))
            ++sameBefore;
    }
    if (t.kind != QuizKind::Meaning) {
        t.route = routeOfTask(variant, sameBefore, routeTasks);
        return t;
    }
    auto aspects = positions<kAspectRules.size()>();
    shuffle(aspects, aspects.size(), Generator(seedOf(variant, 2246822519u)));
    const AspectRule& rule = kAspectRules[aspects[static_cast<std::size_t>(sameBefore) % aspects.size()]];
    t.signal = rule.signal;
    t.shown = rule.code;
    return t;
}

std::array<AspectCode, kMaxHeadAspects> meaningsOffered(int variant, int task, SignalIndex signal)
{
    std::array<AspectCode, kMaxHeadAspects> offered{};
    std::size_t n = 0;
    for (const AspectRule& rule : kAspectRules)
        if (rule.signal == signal)
            offered[n++] = rule.code;
    shuffle(offered, n, Generator(seedOf(variant, 3266489917u, task)));
    return offered;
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
