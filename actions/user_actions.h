#pragma once
// The front door by name: one shorthand for each event of actions/event.h, as the tests and the
// benchmarks write them, and what a click at a point of the scheme aims at. Each shorthand is
// deliver() of its event and returns whether the event reached its handler.
//
// While the knowledge check is on, the option groups record the answer of a which-route task and
// run no route handler; the designations, the lamps and "Инфо" deliver nothing, since a click on a
// signal offers its aspects. The check boxes and the timers' ticks work as always.
#include <optional>

#include "actions/event.h"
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
// A tick of a running timer, delivered to its handler Timer1_Timer … Timer7_Timer.
bool tickTimer(SchemeState& s, TimerId t);

// The knowledge check: its toggle (into the check and back), the variant (kFirstVariant to
// kLastVariant; while the check is on it restarts the round), an aspect chosen for a signal (by
// SignalIndex), "Проверить" and the next task.
bool clickQuizToggle(SchemeState& s);
bool setQuizVariant(SchemeState& s, int variant);
bool clickQuizAspect(SchemeState& s, int signal, AspectCode code);
bool clickQuizCheck(SchemeState& s);
bool clickQuizNext(SchemeState& s);
// A what-it-means task's meaning, by its place in the list; a kind of task's box.
bool clickQuizMeaning(SchemeState& s, int index);
bool clickQuizKind(SchemeState& s, QuizKind kind);

// What a click at a point of the scheme (layout units) aims at: in the knowledge check, the signal
// whose aspects it offers; otherwise the designation or lamp click area that takes it, as the
// event it delivers. Both empty where the point takes no click.
struct SchemeAim {
    std::optional<Event> event;
    std::optional<SignalIndex> aspectsOf;
    bool empty() const { return !event && !aspectsOf; }
    friend bool operator==(const SchemeAim&, const SchemeAim&) = default;
};
SchemeAim aimAt(const SchemeState& s, Point p);

// A click at a point of the scheme: the event it aims at, delivered.
bool clickScheme(SchemeState& s, Point p);

}  // namespace lumenar
