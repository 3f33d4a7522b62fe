#pragma once
// What holds in every state of the knowledge check while no handler runs, and on the way into and
// out of it. Each returns an empty string when it holds, otherwise what is wrong.
#include <string>

#include "model/scheme_state.h"

namespace lumenar::testing {

// The route set in the demonstration click by click, as a student sets it: the station's own
// rules, which every task and every check must agree with.
const SchemeState& demonstrated(QuizRoute route);

// With the check off, it holds nothing but the variant for the next round.
std::string quizOffFault(const SchemeState& s);

// With the check on: the task at hand is the variant's; the score counts the tasks checked; the
// scheme, the option groups and the texts are those of the task's phase. Before a check nothing
// shows the answer (no route highlighted, no description); a which-aspects task shows on every
// head the lamps of the aspect chosen for it, and after the check each signal shows its right
// aspect, each mark and the text saying whether the answer was right.
std::string quizFault(const SchemeState& s);

// The start-up state with what leaving the check keeps of a state: the display attributes as the
// student set them, the timers' counts of starts and the variant.
SchemeState startUpKeeping(const SchemeState& now);

// The single answers the task at hand holds, not checked yet.
int answersPending(const QuizState& q);

// No step but "Да" to the question takes back an answer given: neither one checked, nor one of
// the task at hand before its check, and the check is not left while answers are given.
std::string answerLossFault(const SchemeState& before, const SchemeState& after);

// One step: no answer given is lost unasked; leaving the check gives startUpKeeping of the state
// before; entering it gives the first task of the variant whatever route the demonstration showed.
std::string stepFault(const SchemeState& before, const SchemeState& after);

}  // namespace lumenar::testing
