#include "quiz/knowledge.h"

#include <algorithm>

#include "quiz/quiz_order.h"

namespace lumenar {

namespace {
bool weak(const ItemBox& b) { return b.box == 1; }
bool mastered(const ItemBox& b) { return b.box >= kMasteredBox; }
}  // namespace

void beginRound(Knowledge& k)
{
    for (ItemBox& b : k.items)
        b.roundsSince = static_cast<std::uint8_t>(std::min<int>(b.roundsSince + 1, kLongestWait));
}

void noteAnswer(Knowledge& k, QuizItem item, bool right)
{
    ItemBox& b = k.items.at(item);
    // An item never asked starts in the first box, so a first answer right puts it in the second.
    const int from = std::max<int>(b.box, 1);
    b.box = static_cast<std::uint8_t>(right ? std::min<int>(from + 1, kLastBox) : 1);
    b.roundsSince = 0;
}

bool itemDue(const Knowledge& k, QuizItem item)
{
    const ItemBox& b = k.items.at(item);
    // The round about to begin is one more round after the last one begun.
    return b.box == 0 || b.roundsSince + 1 >= kBoxes[b.box].wait;
}

bool knowsNothing(const Knowledge& k)
{
    return std::all_of(k.items.begin(), k.items.end(), [](const ItemBox& b) { return b.box == 0; });
}

Progress progressOf(const Knowledge& k)
{
    Progress p;
    for (int r = 0; r < kQuizTaskCount; ++r) {
        const ItemBox& aspects = k.items[static_cast<std::size_t>(r)];
        const ItemBox& route = k.items[static_cast<std::size_t>(kQuizTaskCount + r)];
        p.routesMastered += mastered(aspects) && mastered(route);
        if (weak(aspects) || weak(route))
            p.weakRoutes.push_back(kQuizRoutes[static_cast<std::size_t>(r)]);
    }
    for (int a = 0; a < kQuizAspectCount; ++a) {
        const ItemBox& meaning = k.items[static_cast<std::size_t>(2 * kQuizTaskCount + a)];
        p.aspectsMastered += mastered(meaning);
        if (weak(meaning))
            p.weakAspects.push_back(a);
    }
    return p;
}

}  // namespace lumenar
