#pragma once
// What a student knows, item by item, as a Leitner schedule: an item answered right moves up a
// box and is asked again later, one answered wrong goes back to the first box and is asked in the
// next round. The rounds are the student's own: the schedule counts rounds, not days, so a lesson
// of three rounds moves it as three days of one round would.
#include <array>
#include <cstdint>
#include <vector>

#include "model/quiz_state.h"

namespace lumenar {

// The rounds an item waits in each box before it is due again, by box; box 0 is never asked.
struct BoxRow {
    std::uint8_t box;
    std::uint8_t wait;  // rounds from the round it was asked in to the round it is due in
};
inline constexpr std::array<BoxRow, 6> kBoxes = {{
    {0, 0},  // never asked: wanted first, with the items due
    {1, 1},  // answered wrong last time: the very next round
    {2, 2},
    {3, 4},
    {4, 8},
    {5, 16},
}};
inline constexpr std::uint8_t kLastBox = kBoxes.back().box;
inline constexpr std::uint8_t kLongestWait = kBoxes.back().wait;
// An item counts as mastered ("освоено") from this box on: answered right twice running.
inline constexpr std::uint8_t kMasteredBox = 3;

// The student's round begins (its first answer is taken): every item is one round older.
void beginRound(Knowledge& k);
// An answer to the item: right moves it up a box, wrong back to the first; either way it was
// asked in this round.
void noteAnswer(Knowledge& k, QuizItem item, bool right);
// Whether the round about to begin should ask the item again: its box's wait is over.
bool itemDue(const Knowledge& k, QuizItem item);
// Whether nothing is known yet: no item was ever asked.
bool knowsNothing(const Knowledge& k);

// What the student has mastered, as the summary and the result sheet show it: routes whose aspects
// and whose route from its aspects are both mastered, aspects whose meaning is; and the items
// still weak (answered wrong last time) by route, in the order of the station's routes, and by
// aspect, in the order of kAspectRules.
struct Progress {
    int routesMastered = 0;
    int aspectsMastered = 0;
    std::vector<QuizRoute> weakRoutes;
    std::vector<int> weakAspects;  // rows of kAspectRules
    friend bool operator==(const Progress&, const Progress&) = default;
};
Progress progressOf(const Knowledge& k);

}  // namespace lumenar
