#pragma once
// Darkening signals, showing aspects and flashing lamps.
#include "model/scheme_state.h"

namespace lumenar {

void switchOn(SchemeState& s, TimerId t);
void switchOff(SchemeState& s, TimerId t);

// Switches off the signal's flashing timers, then sets every lamp of its array Unlit.
// The aspect code stays; the caller stores the new one after lighting the new lamps.
void darken(SchemeState& s, SignalIndex signal);
void DarkenLight0(SchemeState& s);
void DarkenLight1(SchemeState& s);
void DarkenLight2(SchemeState& s);
void DarkenLight3(SchemeState& s);
void DarkenLight4(SchemeState& s);
void DarkenLight5(SchemeState& s);

// Lights the aspect's lamps in their own colours, switches on the timer of its flashing lamp
// and stores the code. Lamps already burning stay lit; nothing is darkened first.
void lightAspect(SchemeState& s, SignalIndex signal, AspectCode code);
// Darken, then light: the usual way a signal changes its aspect.
void showAspect(SchemeState& s, SignalIndex signal, AspectCode code);
// Switches on the timer of the aspect's flashing lamp and stores the code, writing no lamp: for
// where the aspect's lamps already burn and the flashing one goes on in its current phase.
void takeAspectKeepingLamps(SchemeState& s, SignalIndex signal, AspectCode code);

// Every signal to its closed aspect: "Y" on the pre-entrance signal 1, "R" on the others.
void SetDefaultAspects(SchemeState& s);

// One tick of a flashing timer: its lamp goes dark if lit in its colour, otherwise lit.
void timerTick(SchemeState& s, TimerId t);
void Timer1_Timer(SchemeState& s);
void Timer2_Timer(SchemeState& s);
void Timer3_Timer(SchemeState& s);
void Timer4_Timer(SchemeState& s);
void Timer5_Timer(SchemeState& s);
void Timer6_Timer(SchemeState& s);
void Timer7_Timer(SchemeState& s);

}  // namespace lumenar
