#pragma once
// Start-up and the three steps of the route dialogue: where the train comes from (Route1),
// the main track that receives it (Route2) and the line track it departs onto (Route3).
#include "model/scheme_state.h"

namespace lumenar {

void Form_Load(SchemeState& s);
void Route1_Click(SchemeState& s, int index);  // 0 no route / reset, 1 line track 1, 2 line track 2
void Route2_Click(SchemeState& s, int index);  // 0 main track I, 1 II, 2 III
void Route3_Click(SchemeState& s, int index);  // 0 no departure, 1 line track 1, 2 line track 2, 3 line track 3

// Operations on the segments and option groups.
void setSegmentStyle(SchemeState& s, SegmentId id, SegmentStyle style);
void ClearAllTracks(SchemeState& s);
void ClearDepartureTracks(SchemeState& s);
void LockStartChoice(SchemeState& s);
void UnlockStartChoice(SchemeState& s);
void EnableReceptionChoice(SchemeState& s);
void DisableReceptionChoice(SchemeState& s);
void ClearReceptionChoice(SchemeState& s);
void EnableDepartureChoice(SchemeState& s);
void DisableDepartureChoice(SchemeState& s);

// Selects one option of a group and unselects the others, as a click or the program does.
template <std::size_t N>
void selectOption(std::array<OptionButton, N>& group, int index)
{
    for (int i = 0; i < static_cast<int>(N); ++i)
        group[i].selected = i == index;
}

// Whether an option of Route1 (RouteStep::Start), Route2 or Route3 takes a click: it and its
// frame are enabled.
constexpr bool optionEnabled(const SchemeState& s, RouteStep group, int index)
{
    const auto in = [index](const auto& buttons, bool frame) {
        return frame && index >= 0 && index < static_cast<int>(buttons.size()) && buttons[index].enabled;
    };
    switch (group) {
    case RouteStep::Start: return in(s.Route1, true);
    case RouteStep::Track: return in(s.Route2, s.routeBEnabled);
    case RouteStep::Departure: return in(s.Route3, s.routeCEnabled);
    }
    return false;
}

}  // namespace lumenar
