#include "model/display_options.h"

namespace lumenar {

void Option0_Click(SchemeState& s)
{
    const bool on = s.checked(DisplayOption::Option0);
    s.lampFilled.fill(on);
    s.stateEnabled.fill(on);
}

void Option1_Click(SchemeState& s) { s.junctionVisible.fill(s.checked(DisplayOption::Option1)); }

void Option2_Click(SchemeState& s) { s.signalVisible.fill(s.checked(DisplayOption::Option2)); }

void Option3_Click(SchemeState& s)
{
    const bool on = s.checked(DisplayOption::Option3);
    s.infoVisible = on;
    s.command1Enabled = on;
    s.signalEnabled.fill(on);
    s.stateEnabled.fill(on);
}

}  // namespace lumenar
