#pragma once
// The keyboard over the controls' table: where Tab goes and what the arrow keys select. Each
// option group is one Tab stop; the faces move their focus and selection as these say.
#include <optional>

#include "model/controls.h"
#include "model/scheme_state.h"
#include "view/control_state.h"

namespace lumenar {

// The stop of the focus order a control belongs to: its group's frame for an option button.
std::optional<ControlId> focusStopOf(ControlId id);
// Where a control stands among the contents of its container in a face's document, so that the
// document's order is the focus order and a label reads just before what it stands before: a
// stop's place in the Tab order; a frame without a stop at the first of its contents; any other
// control at the place of the next control of its container in the table (after every stop where
// none follows). Controls of one place keep the table's order.
int documentPlaceOf(ControlId id);
// Where Tab enters a stop: an option group at its selected button, or at its first enabled button
// in tab order when the selected one is disabled or nothing is selected; none when all are disabled.
std::optional<ControlId> focusTargetOf(const SchemeState& s, ControlId stop);
// Where Tab (forward) or Shift+Tab moves the focus from a control, or from nowhere.
std::optional<ControlId> nextFocus(const SchemeState& s, std::optional<ControlId> current, bool forward);

// Where the focus is as the trainer starts: the first stop of the Tab order.
inline std::optional<ControlId> firstFocus(const SchemeState& s) { return nextFocus(s, std::nullopt, true); }
// Where the focus goes back when a panel over the window closes: to the control that had it when
// the panel opened, where that control takes it still.
std::optional<ControlId> focusBack(const SchemeState& s, std::optional<ControlId> hadIt);

// Where the focus goes from a control that the last event disabled or hid (`before` the state
// before it): into a new task of the knowledge check, to its first answer; otherwise on to the
// next stop, as Tab would take it.
std::optional<ControlId> focusAfterLoss(const SchemeState& before, const SchemeState& now, ControlId lost);

// The option an arrow key selects from an option button: the next enabled one of its group in
// the order shown on screen, wrapping round at the ends; none when no other is enabled.
std::optional<ControlId> arrowTarget(const SchemeState& s, ControlId from, bool forward);

}  // namespace lumenar
