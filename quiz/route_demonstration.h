#pragma once
// A route as the demonstration sets it, so that the station's own rules answer every task.
#include "model/quiz_state.h"
#include "model/scheme_state.h"

namespace lumenar {

// A trainer freshly started (Form_Load) on which the route was chosen step by step, each option
// selected and its handler run as a click does.
SchemeState demonstrate(QuizRoute route);

}  // namespace lumenar
