#pragma once
// One entry point for each thing a user can do in the window. Each does what the toolkit does
// before calling the handler (select the option, toggle the box) and delivers nothing where the
// element is disabled or hidden. Each returns whether the action reached its handler.
//
// While the knowledge check is on (quiz/quiz_actions.h), no handler of the demonstration may give an
// answer away or overwrite the check's texts: the option groups record the answer of a which-route
// task (clickQuizRoute) and run no route handler; the designations, the lamps and "Инфо" deliver
// nothing, since a click on a signal chooses its aspect (clickQuizAspect). The check boxes and the
// timers' ticks work as always.
#include "model/geometry.h"
#include "model/scheme_state.h"

namespace lumenar {

bool clickRoute1(SchemeState& s, int index);
bool clickRoute2(SchemeState& s, int index);
bool clickRoute3(SchemeState& s, int index);
bool clickOption(SchemeState& s, DisplayOption option);
bool clickSignal(SchemeState& s, int index);
bool clickState(SchemeState& s, int index);
bool clickCommand1(SchemeState& s);
// A click at a point of the scheme, in layout units: a designation or a lamp click area.
bool clickScheme(SchemeState& s, Point p);
// A tick of a running timer, delivered to its handler Timer1_Timer … Timer7_Timer.
bool tickTimer(SchemeState& s, TimerId t);

// Whether an option button can be clicked now: it and its frame are enabled.
bool route1Clickable(const SchemeState& s, int index);
bool route2Clickable(const SchemeState& s, int index);
bool route3Clickable(const SchemeState& s, int index);

}  // namespace lumenar
