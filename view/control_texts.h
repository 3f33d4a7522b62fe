#pragma once
// What each control says now: its caption, or the text it shows. The faces show these and write
// none of their own.
#include <string>

#include "model/controls.h"
#include "model/scheme_state.h"

namespace lumenar {

std::string controlText(const SchemeState& s, ControlId id);

// What a signal's stand-in in the knowledge check tells a screen reader: the aspect chosen for
// the signal, or that none is chosen yet.
std::string quizSignalDescription(const SchemeState& s, SignalIndex signal);

}  // namespace lumenar
