#pragma once
// What assistive technology sees of the window: besides its widgets, the six signals of the
// scheme, each named by its designation and described by what its aspect means now, and the
// option buttons as radio buttons (ui/button_accessible.h).
#include <QAccessibleWidget>

#include "model/scheme_state.h"

namespace lumenar::ui {

class TrainerWindow;

// Makes Qt ask for the interfaces below; called once when the first window is built.
void installWindowAccessibility();

// Tells assistive technology of each signal whose description differs from the one in `before`:
// a screen reader keeps what it has read and reads again only what it is told has changed.
void announceAspectChanges(TrainerWindow* window, const SchemeState& before);

}  // namespace lumenar::ui
