#pragma once
// One entry point for each thing a student or instructor does in the knowledge check, as
// actions/user_actions.h has them for the demonstration: each delivers nothing where the control is
// disabled or the answer is not one on offer, and returns whether the action reached its handler.
#include <optional>

#include "model/geometry.h"
#include "model/scheme_state.h"

namespace lumenar {

// The control "Проверка знаний": into the check from the demonstration, and back.
bool clickQuizToggle(SchemeState& s);
// The variant the panel shows, kFirstVariant to kLastVariant; while the check is on it restarts the round.
bool setQuizVariant(SchemeState& s, int variant);
// Which-aspects task: the aspect chosen for a signal (by SignalIndex) from aspectChoices().
bool clickQuizAspect(SchemeState& s, int signal, AspectCode code);
// Which-route task: an option of Route1, Route2 or Route3. The demonstration's clickRoute1 to
// clickRoute3 come here while the check is on.
bool clickQuizRoute(SchemeState& s, RouteStep step, int index);
// "Проверить", once every answer of the task is given.
bool clickQuizCheck(SchemeState& s);
// "Следующее задание" (or "Итоги", "Начать заново"), once the task is checked.
bool clickQuizNext(SchemeState& s);

// Whether each of these can be delivered now, for the faces to enable their controls.
bool quizAspectClickable(const SchemeState& s, int signal, AspectCode code);
bool quizRouteClickable(const SchemeState& s, RouteStep step, int index);
bool quizCheckable(const SchemeState& s);
bool quizNextClickable(const SchemeState& s);
// Whether the signals offer their aspects now: a which-aspects task before its check.
bool quizAspectChoiceOpen(const SchemeState& s);

// The signal whose aspect a click at a point of the scheme (layout units) chooses: its lamp click
// area, or its designation while designations are shown. Empty unless the aspect choice is open.
// The display options do not take the signals' clicks away in the check, as they do not in the
// demonstration's route dialogue.
std::optional<SignalIndex> quizSignalAt(const SchemeState& s, Point p);

}  // namespace lumenar
