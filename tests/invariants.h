#pragma once
// Checks that hold in every state the trainer can be in while no handler runs.
#include <string>

#include "model/scheme_state.h"

namespace lumenar::testing {

// Each signal shows exactly the lamps its code names, each in its own colour (the flashing one lit
// or dark), and the timer of its flashing lamp runs while no other timer of that signal does.
// Returns an empty string when all hold, otherwise what is wrong.
std::string signalFault(const SchemeState& s);

// The lamps exactly as an aspect was just lit: every named lamp burning, the flashing one included.
std::string freshAspectFault(const SchemeState& s);

}  // namespace lumenar::testing
