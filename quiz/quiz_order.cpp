/*
 * Turns a variant, a round length and a set of kinds into concrete tasks, and converts tasks to
 * and from item numbers. Nothing is stored between calls: each task is worked out afresh from
 * seeded shuffles, so equal arguments give equal tasks in whatever order they are asked for.
 * taskOf first settles the kind, then counts the related tasks before it to find its place in the
 * shuffled routes or aspects.
 */
#include "quiz/quiz_order.h"

#include <algorithm>
#include <utility>

#include "quiz/shuffle.h"

namespace lumenar {

namespace {

template <std::size_t N>
std::array<std::uint8_t, N> positions()
{
    std::array<std::uint8_t, N> order{};
    for (std::size_t i = 0; i < N; ++i)
        order[i] = static_cast<std::uint8_t>(i);
    return order;
}

// Counts only the bits of known kinds, so stray higher bits do not disturb the turns.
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
    // Each shuffle in this file passes its own constant to seedOf. Changing one changes the tasks
    // or the order that existing variants give.
    TaskOrder order = positions<kQuizTaskCount>();
    shuffle(order, order.size(), Generator(seedOf(variant, 2654435761u)));
    return order;
}

QuizKind kindOfTask(int task, std::uint8_t kinds)
{
    // An empty set would make the remainder below divide by zero.
    if ((kinds & kAllQuizKinds) == 0)
        detail::outOfRange("a round asks at least one kind of task");
    // With kinds 101 and task 3, turn is 3 % 2 = 1: kind 0 uses it up, kind 1 is skipped without
    // counting, and kind 2 is returned.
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
    // Runs over the whole round, not just up to this task, because routeOfTask needs the total of
    // route tasks to set its shares. Aspects and Route tasks share one count, so they never ask
    // the same route twice in a round. With all three kinds and length 6, task 3 has two route
    // tasks before it and takes the third of four routes.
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
    // The remainder starts the aspects over if a round asks more meanings than there are rules.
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
    // Only the n filled places are shuffled, which keeps the unused ones at the end. The task is
    // part of the seed, so the order is drawn separately for each task.
    shuffle(offered, n, Generator(seedOf(variant, 3266489917u, task)));
    return offered;
}

QuizRoute routeOfTask(int variant, int task, int length)
{
    constexpr int kReceptions = static_cast<int>(kReceptionRoutes.size());
    // Integer division rounds the receptions down and the through routes take the rest: at a
    // quarter share, a round of 10 has 2 receptions and 8 through routes.
    const int receptionsWanted = length * kReceptions / kQuizTaskCount;
    int receptions = 0, throughs = 0, asked = 0;
    for (std::uint8_t at : taskOrder(variant)) {
        const bool reception = kQuizRoutes[at].departure == Departure::None;
        int& taken = reception ? receptions : throughs;
        // A route whose group is already full is passed over without counting as asked.
        if (taken >= (reception ? receptionsWanted : length - receptionsWanted))
            continue;
        ++taken;
        if (asked++ == task)
            return kQuizRoutes[at];
    }
    detail::outOfRange("a task beyond its round");
}

// Items lie in three consecutive ranges: routes asked for aspects, the same routes asked as Route
// tasks, then the rows of kAspectRules. taskOfItem reverses this, so both must change together.
QuizItem itemOf(const QuizTask& task)
{
    if (task.kind == QuizKind::Meaning) {
        for (std::size_t i = 0; i < kAspectRules.size(); ++i)
            if (kAspectRules[i].signal == task.signal && kAspectRules[i].code == task.shown)
                return static_cast<QuizItem>(2 * kQuizTaskCount + i);
        detail::outOfRange("an aspect the heads show");
    }
    const auto at = std::find(kQuizRoutes.begin(), kQuizRoutes.end(), task.route);
    if (at == kQuizRoutes.end())
        detail::outOfRange("a route of the station");
    return static_cast<QuizItem>((task.kind == QuizKind::Route ? kQuizTaskCount : 0) + (at - kQuizRoutes.begin()));
}

QuizTask taskOfItem(QuizItem item)
{
    if (item >= kQuizItemCount)
        detail::outOfRange("an item the check asks");
    QuizTask t;
    t.kind = kindOfItem(item);
    if (t.kind == QuizKind::Meaning) {
        const AspectRule& rule = kAspectRules[static_cast<std::size_t>(placeOfItem(item))];
        t.signal = rule.signal;
        t.shown = rule.code;
    } else {
        t.route = kQuizRoutes[static_cast<std::size_t>(placeOfItem(item))];
    }
    return t;
}

}  // namespace lumenar
