#pragma once
// Explanations on demand: they write the information panel and nothing else.
#include <string_view>

#include "model/scheme_state.h"

namespace lumenar {

// The text for a signal showing a code, or an empty view where that signal has none.
std::string_view aspectText(SignalIndex signal, AspectCode code);

void Signal_Click(SchemeState& s, int index);  // what the signal is for, while designations are shown
void State_Click(SchemeState& s, int index);   // what the signal's aspect means now
void Command1_Click(SchemeState& s);           // what the trainer is

}  // namespace lumenar
