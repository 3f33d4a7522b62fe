#pragma once
// Checks that hold in every state the trainer can be in while no handler runs. Each returns an
// empty string when it holds, otherwise what is wrong.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/geometry.h"
#include "model/scheme_state.h"

namespace lumenar::testing {

// The controls as the view describes them and the front door agree: a control that is enabled
// delivers its event (with every value it can hand on), one that is disabled or hidden delivers nothing.
std::string controlFault(const SchemeState& s);

// Each signal shows exactly the lamps its code names, each in its own colour (the flashing one lit
// or dark), and the timer of its flashing lamp runs while no other timer of that signal does.
std::string signalFault(const SchemeState& s);

// The lamps exactly as an aspect was just lit: every named lamp burning, the flashing one included.
std::string freshAspectFault(const SchemeState& s);

// The selected option of a group: its index, -1 where none is; several where more than one is.
struct Selection {
    int index = -1;
    bool several = false;
};
template <std::size_t N>
Selection selectionOf(const std::array<OptionButton, N>& group)
{
    Selection found;
    for (int i = 0; i < static_cast<int>(N); ++i)
        if (group[i].selected) {
            found.several = found.several || found.index >= 0;
            found.index = i;
        }
    return found;
}

// The highlighted segments followed one at a time from the left edge of the start's line track,
// each joined to the one before at an end: how many were passed and where the walk ended. The
// fault is empty when it passed every highlighted segment without a branch or a gap (and, without
// a start, when nothing is highlighted).
struct HighlightedLine {
    std::string fault;
    Point end;
    std::size_t segments = 0;
};
HighlightedLine followHighlightedLine(const SchemeState& s);

// The highlighted segments form one unbroken line from the left edge along the approach of the
// start to the exit signal of the reception track, or on to the right edge for a through route.
std::string routeFault(const SchemeState& s);

// The option buttons show one of the dialogue's four states, agreeing with the route variables.
std::string dialogueFault(const SchemeState& s);

// Entrance and exit signals show a proceed aspect only while a route through them is set.
std::string proceedFault(const SchemeState& s);

// Every text shown is one of the program's own; the heading and the tooltips are those start-up set.
std::string textFault(const SchemeState& s);

// Every signal holds an aspect: none is Unset once start-up has run.
std::string unsetFault(const SchemeState& s);

// The display attributes are as the check boxes say; the lamp click areas as the last of Option0
// and Option3 clicked says. In the demonstration and in the check alike.
std::string displayFault(const SchemeState& s);

// All of the above in the demonstration, with the knowledge check off (quiz_invariants.h); while the
// check is on, the signals, the display and the check's own (quizFault), since the check darkens
// signals, holds the option groups and writes its own texts.
std::string stateFault(const SchemeState& s);

// The position of a text among all the program's texts, or -1.
int textIndex(std::string_view text);

// The state with the counts of timer starts set to zero: those are bookkeeping for the window's
// timers, and two states that differ in nothing else behave alike.
SchemeState withoutStartCounts(SchemeState s);

}  // namespace lumenar::testing
