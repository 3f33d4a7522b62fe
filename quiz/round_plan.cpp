#include "quiz/round_plan.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>
#include <utility>

#include "quiz/knowledge.h"
#include "quiz/quiz_order.h"
#include "quiz/shuffle.h"

namespace lumenar {

namespace {

// How much the student needs an item now, the lowest first; from kNotDue on, items whose wait is
// not over.
constexpr int kNotDue = 10;
int need(const Knowledge& k, QuizItem item)
{
    const ItemBox& b = k.items[item];
    if (b.box == 0)
        return 1;
    if (itemDue(k, item))
        return b.box == 1 ? 0 : b.box;
    // Not due: the sooner it will be, the sooner it is asked.
    return kNotDue + kBoxes[b.box].wait - b.roundsSince;
}

}  // namespace

std::vector<QuizItem> variantPlan(int variant, int length, std::uint8_t kinds)
{
    std::vector<QuizItem> plan;
    for (int task = 0; task < length; ++task)
        plan.push_back(itemOf(taskOf(variant, task, length, kinds)));
    return plan;
}

std::vector<QuizItem> trainerPlan(const Knowledge& k, int variant, int length, std::uint8_t kinds)
{
    // The tasks of each kind, in the turns the variant's round takes.
    std::array<std::size_t, kQuizKindCount> room{};
    for (int task = 0; task < length; ++task)
        ++room[static_cast<int>(kindOfTask(task, kinds))];
    std::array<std::vector<QuizItem>, kQuizKindCount> chosen;
    // An item is more needed the lower its need; of two as needed, the one asked longer ago (never
    // asked: longest).
    const auto sinceAsked = [&](QuizItem item) { return k.items[item].box == 0 ? kLongestWait + 1 : k.items[item].roundsSince; };
    const auto before = [&](QuizItem a, QuizItem b) {
        return need(k, a) != need(k, b) ? need(k, a) < need(k, b) : sinceAsked(a) > sinceAsked(b);
    };

    // The routes' items, shuffled by the variant. A route gives one task at most, as in the
    // variant's round (a which-aspects task and a which-route task of one route would give each
    // other's answer away); there are as many routes as a round has tasks.
    std::array<int, kQuizTaskCount> routes{};
    std::iota(routes.begin(), routes.end(), 0);
    shuffle(routes, routes.size(), Generator(seedOf(variant, 2971215073u)));
    std::vector<QuizItem> items;
    for (int route : routes)
        for (QuizItem item : {static_cast<QuizItem>(route), static_cast<QuizItem>(kQuizTaskCount + route)})
            if (kinds & kindBit(kindOfItem(item)))
                items.push_back(item);
    std::array<bool, kQuizTaskCount> routeTaken{};
    const auto take = [&](QuizItem item) {
        std::vector<QuizItem>& of = chosen[static_cast<int>(kindOfItem(item))];
        bool& taken = routeTaken[static_cast<std::size_t>(placeOfItem(item))];
        if (taken || of.size() == room[static_cast<int>(kindOfItem(item))])
            return;
        of.push_back(item);
        taken = true;
    };
    // First the routes with an item wanted now (due, or never asked), those answered wrong last
    // time first, then the most needed; each offers its wanted items, one answered wrong last time
    // first (it is asked again until it is right), else the one asked longer ago.
    const auto wanted = [&](QuizItem item) { return need(k, item) < kNotDue; };
    std::vector<std::vector<QuizItem>> offers;
    for (int route : routes) {
        std::vector<QuizItem> offer;
        std::copy_if(items.begin(), items.end(), std::back_inserter(offer),
                     [&](QuizItem item) { return placeOfItem(item) == route && wanted(item); });
        std::sort(offer.begin(), offer.end(), [&](QuizItem a, QuizItem b) {
            const bool wrongA = need(k, a) == 0, wrongB = need(k, b) == 0;
            return wrongA != wrongB ? wrongA : sinceAsked(a) > sinceAsked(b);
        });
        if (!offer.empty())
            offers.push_back(offer);
    }
    const auto neediest = [&](const std::vector<QuizItem>& offer) { return *std::min_element(offer.begin(), offer.end(), before); };
    std::stable_sort(offers.begin(), offers.end(), [&](const auto& a, const auto& b) { return before(neediest(a), neediest(b)); });
    for (const std::vector<QuizItem>& offer : offers)
        std::for_each(offer.begin(), offer.end(), take);
    // Then the rest, the soonest due first.
    std::stable_sort(items.begin(), items.end(), before);
    std::for_each(items.begin(), items.end(), take);

    // The aspects' meanings, shuffled by the variant, the most needed first.
    std::array<QuizItem, kQuizAspectCount> meanings{};
    std::iota(meanings.begin(), meanings.end(), static_cast<QuizItem>(2 * kQuizTaskCount));
    shuffle(meanings, meanings.size(), Generator(seedOf(variant, 2971215073u, 1)));
    std::stable_sort(meanings.begin(), meanings.end(), before);
    const std::size_t meaningRoom = room[static_cast<int>(QuizKind::Meaning)];
    chosen[static_cast<int>(QuizKind::Meaning)].assign(meanings.begin(), meanings.begin() + static_cast<std::ptrdiff_t>(meaningRoom));

    // Placed in the kinds' turns, the most needed of each kind first.
    std::array<std::size_t, kQuizKindCount> placed{};
    std::vector<QuizItem> plan;
    for (int task = 0; task < length; ++task) {
        const int kind = static_cast<int>(kindOfTask(task, kinds));
        plan.push_back(chosen[kind].at(placed[kind]++));
    }
    return plan;
}

int mistakesCount(const QuizState& q)
{
    return static_cast<int>(std::count(q.round.taskMarks.begin(), q.round.taskMarks.end(), QuizMark::Wrong));
}

std::vector<QuizItem> mistakesPlan(const QuizState& q)
{
    std::vector<QuizItem> plan;
    for (int task = 0; task < roundLength(q); ++task)
        if (q.round.taskMarks[task] == QuizMark::Wrong)
            plan.push_back(q.plan[task]);
    const std::vector<QuizItem> asked = plan;
    std::uint32_t seed = 0;
    for (QuizItem item : plan)
        seed = seed * 131u + item + 1u;
    shuffle(plan, plan.size(), Generator(seedOf(q.variant, 3432918353u) ^ seed));
    if (plan.size() > 1 && plan == asked)
        std::rotate(plan.begin(), plan.begin() + 1, plan.end());
    return plan;
}

bool eachRouteOnce(const std::vector<QuizItem>& plan)
{
    std::array<bool, kQuizTaskCount> asked{};
    for (QuizItem item : plan)
        if (kindOfItem(item) != QuizKind::Meaning && std::exchange(asked[static_cast<std::size_t>(placeOfItem(item))], true))
            return false;
    return true;
}

bool validPlan(const std::vector<QuizItem>& plan)
{
    if (plan.empty() || plan.size() > kQuizTaskCount)
        return false;
    std::array<bool, kQuizItemCount> seen{};
    for (QuizItem item : plan) {
        if (item >= kQuizItemCount || seen[item])
            return false;
        seen[item] = true;
    }
    return true;
}

}  // namespace lumenar
