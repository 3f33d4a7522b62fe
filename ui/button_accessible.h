#pragma once
// What assistive technology sees of the option buttons and check boxes: a radio button or a check
// box with its caption and checked state, whose action is a click, as a mouse click is.
#include <QAccessible>

namespace lumenar::ui {

// The QAccessible factory for OptionButtonWidget and CheckBoxWidget.
QAccessibleInterface* wholeAreaButtonAccessible(const QString& className, QObject* object);

}  // namespace lumenar::ui
