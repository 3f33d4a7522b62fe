#include "quiz/round_plan.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "quiz/knowledge.h"
#include "quiz/quiz_order.h"
#include "quiz/shuffle.h"

namespace lumenar {

namespace {

// How much the student needs an item now, the lowest first.
int need(const Knowledge& k, QuizItem item)
{
    const ItemBox& b = k.items[item];
    if (b.box == 0)
        return 1;
    if (itemDue(k, item))
        return b.box == 1 ? 0 : b.box;
    // Not due: the sooner it will be, the sooner it is asked.
    return 10 + kBoxes[b.box].wait - b.roundsSince;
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
    // Each kind's items, shuffled by the variant, then the most needed first.
    std::array<std::vector<QuizItem>, kQuizKindCount> byKind;
    std::array<QuizItem, kQuizItemCount> all{};
    std::iota(all.begin(), all.end(), QuizItem{0});
    shuffle(all, all.size(), Generator(seedOf(variant, 2971215073u)));
    for (QuizItem item : all)
        byKind[static_cast<int>(kindOfItem(item))].push_back(item);
    for (std::vector<QuizItem>& items : byKind)
        std::stable_sort(items.begin(), items.end(), [&](QuizItem a, QuizItem b) { return need(k, a) < need(k, b); });
    std::array<std::size_t, kQuizKindCount> taken{};
    std::vector<QuizItem> plan;
    for (int task = 0; task < length; ++task) {
        const int kind = static_cast<int>(kindOfTask(task, kinds));
        plan.push_back(byKind[kind].at(taken[kind]++));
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
