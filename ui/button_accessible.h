#pragma once
// What assistive technology sees of the option buttons, the check boxes and the check's toggle: a
// radio button, a check box or a button (pressed while checked) with its caption and checked state,
// whose action is a click, as a mouse click is.
#include <QAccessible>

namespace lumenar::ui {

// The QAccessible factory for OptionButtonWidget, CheckBoxWidget and ToggleButtonWidget.
QAccessibleInterface* wholeAreaButtonAccessible(const QString& className, QObject* object);

}  // namespace lumenar::ui
