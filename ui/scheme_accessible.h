#pragma once
// What assistive technology sees of the window: besides its widgets, the six signals of the
// scheme, each named by its designation and described by what its aspect means now.
#include <QAccessibleWidget>

namespace lumenar::ui {

// Makes Qt ask for the interfaces below; called once when the first window is built.
void installSchemeAccessibility();

}  // namespace lumenar::ui
