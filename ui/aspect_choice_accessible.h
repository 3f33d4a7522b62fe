#pragma once
// What assistive technology sees of the knowledge check's aspect choice: each signal's stand-in is
// a button with a popup, named by the signal's designation and described by the aspect chosen;
// its list of aspects is its child, a popup menu named by the designation whose items are named as
// the aspects and checked where chosen. Qt's own interfaces leave a popup menu out of the tree
// (neither the window nor the application lists it), so a reader walking the window never finds it.
#include <QAccessible>

class QAction;
class QMenu;

namespace lumenar::ui {

// The QAccessible factory for SignalChooserWidget and the aspect list it owns.
QAccessibleInterface* aspectChoiceAccessible(const QString& className, QObject* object);

// Tells assistive technology that the action's checked state has changed: a reader keeps the
// states it has read.
void announceChecked(QAction* action);

// Has the list tell of its items as it opens and closes: Qt tells only of the list itself, and a
// reader would keep its items hidden.
void announceItemsShown(QMenu* menu);

}  // namespace lumenar::ui
