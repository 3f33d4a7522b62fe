/*
 * Each handler spreads one check box over whole display arrays, so elements of a kind switch
 * together.
 */
#include "model/display_options.h"

namespace lumenar {

void Option0_Click(SchemeState& s)
{
    const bool on = s.checked(DisplayOption::Option0);
    s.display.lampFilled.fill(on);
    s.display.stateEnabled.fill(on);
}

void Option1_Click(SchemeState& s) { s.display.junctionVisible.fill(s.checked(DisplayOption::Option1)); }

void Option2_Click(SchemeState& s) { s.display.signalVisible.fill(s.checked(DisplayOption::Option2)); }

void Option3_Click(SchemeState& s)
{
    const bool on = s.checked(DisplayOption::Option3);
    s.display.infoVisible = on;
    s.display.command1Enabled = on;
    s.display.signalEnabled.fill(on);
    // Option0_Click fills this array too, so whichever of the two boxes was clicked last decides
    // it.
    s.display.stateEnabled.fill(on);
}

}  // namespace lumenar
