#include "ui/aspect_choice_accessible.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>

#include "ui/signal_chooser.h"

namespace lumenar::ui {

namespace {

// One aspect of the list. Pressed, it does what a click on it does: the list closes, then the
// aspect is chosen.
class AspectItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Holds both without owning them; the menu is needed because an action knows neither its place
    // on the screen nor whether it is shown.
    AspectItemAccessible(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    // Both pointers turn null when their object is destroyed, so a reader that still holds this
    // item gets an invalid one, not a dangling one.
    bool isValid() const override { return menu_ && action_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QString text(QAccessible::Text t) const override
    {
        // Only the name is given; other kinds of text, such as a description, come back empty.
        return t == QAccessible::Name && action_ ? action_->text() : QString();
    }

    QRect rect() const override
    {
        // A closed list has no place on the screen, so its items report an empty rectangle.
        if (!isValid() || !menu_->isVisible())
            return {};
        // The geometry is relative to the menu, while readers expect screen coordinates: with the
        // menu at (300, 200), an item at (1, 24) is reported at (301, 224).
        return menu_->actionGeometry(action_).translated(menu_->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            // Returns at once, since the lines below use both pointers.
            s.invalid = true;
            return s;
        }
        s.invisible = !menu_->isVisible();
        s.disabled = !action_->isEnabled();
        s.focusable = true;
        // Visibility is tested too, so that an item of a closed list never claims the focus.
        s.focused = menu_->isVisible() && menu_->activeAction() == action_;
        s.checkable = true;
        s.checked = action_->isChecked();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Qt finds the action interface through this cast; without it the item could be read but
        // not pressed.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        return isValid() && action_->isEnabled() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& name) override
    {
        // The same conditions as in actionNames, tested again because the item may have been
        // disabled or destroyed since the reader asked.
        if (name != pressAction() || !isValid() || !action_->isEnabled())
            return;
        menu_->hide();
        // Comes last, so nothing of this item is read after the slots have run.
        action_->trigger();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

// The list: a popup menu whose parent is the signal's stand-in, its items the aspects.
class AspectMenuAccessible : public QAccessibleWidget {
public:
    explicit AspectMenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    // Climbs to the button the menu was created under, the reverse of that button's child().
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu()->parentWidget()); }
    int childCount() const override { return static_cast<int>(menu()->actions().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> actions = menu()->actions();
        return index >= 0 && index < actions.size() ? item(actions[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // An interface of something other than an action casts to null, which is not in the list,
        // so the answer is -1.
        return child ? static_cast<int>(menu()->actions().indexOf(qobject_cast<QAction*>(child->object()))) : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The reader gives screen coordinates and actionAt wants the menu's own; a point that hits
        // no action yields no child.
        QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return action ? item(action) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? menu()->title() : QAccessibleWidget::text(t);
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(widget()); }

    // Each item once: the cache keeps it under its action and deletes it with the action.
    QAccessibleInterface* item(QAction* action) const
    {
        // Also keeps identity: asked twice for the same aspect, the reader gets the same object.
        if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(action))
            return known;
        auto* made = new AspectItemAccessible(menu(), action);
        // Hands ownership to the cache. Without this the next query would find nothing and a
        // second item would be made for the same action.
        QAccessible::registerAccessibleInterface(made);
        return made;
    }
};

// The stand-in: a button whose press opens its list, and whose one child is that list.
class SignalChooserAccessible : public QAccessibleWidget {
public:
    explicit SignalChooserAccessible(SignalChooserWidget* chooser) : QAccessibleWidget(chooser, QAccessible::ButtonMenu) {}

    int childCount() const override { return chooser()->aspectMenu() ? 1 : 0; }

    QAccessibleInterface* child(int index) const override
    {
        // Before the list exists the query gets null and returns null, in step with a childCount
        // of 0.
        return index == 0 ? QAccessible::queryAccessibleInterface(chooser()->aspectMenu()) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && chooser()->aspectMenu() && child->object() == chooser()->aspectMenu() ? 0 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled button offers no press, but the actions of the base class are still listed
        // after it.
        if (widget()->isEnabled())
            names << pressAction();
        return names << QAccessibleWidget::actionNames();
    }

    // Pressed a moment after the action is answered, as Qt presses its buttons: the list runs an
    // event loop of its own, and the reader waits for no answer meanwhile.
    void doAction(const QString& name) override
    {
        // Names other than press, such as setting the focus, go to the base class.
        if (name != pressAction())
            QAccessibleWidget::doAction(name);
        else if (widget()->isEnabled())
            chooser()->animateClick();
    }

private:
    SignalChooserWidget* chooser() const { return static_cast<SignalChooserWidget*>(widget()); }
};

// Watches a list open and close, and tells of each of its items a reader has met.
class ItemsShown : public QObject {
public:
    // Being the menu's child, the watcher is deleted with it.
    explicit ItemsShown(QMenu* menu) : QObject(menu) { menu->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool shown = event->type() == QEvent::Show;
        if ((shown || event->type() == QEvent::Hide) && QAccessible::isActive())
            for (QAction* action : static_cast<QMenu*>(watched)->actions())
                if (QAccessibleInterface* item = QAccessible::queryAccessibleInterface(action)) {
                    // Sent for the item and not the menu, so the reader learns that the very
                    // object it holds has appeared or gone.
                    QAccessibleEvent told(item, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
                    QAccessible::updateAccessibility(&told);
                }
        // The event is only observed; returning true would keep the menu from handling its own
        // show or hide.
        return false;
    }
};

}  // namespace

// A factory for Qt, which calls it with the object's class name and then those of its base
// classes. A menu is taken only when its parent is a SignalChooserWidget; for others null lets Qt
// go on to its usual interfaces.
QAccessibleInterface* aspectChoiceAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(SignalChooserWidget::staticMetaObject.className()))
        return new SignalChooserAccessible(static_cast<SignalChooserWidget*>(object));
    if (className == QLatin1String("QMenu") && object && qobject_cast<SignalChooserWidget*>(object->parent()))
        return new AspectMenuAccessible(static_cast<QMenu*>(object));
    return nullptr;
}

// Call it after the mark has changed, because the reader answers the event by reading the item's
// state again.
void announceChecked(QAction* action)
{
    if (!QAccessible::isActive())
        return;
    // Only an item a reader has met has an interface; nobody holds a stale state of any other.
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(action);
    if (!item)
        return;
    QAccessible::State changed;
    // Names the flag that changed, not its new value, so it is true for a mark removed as well as
    // for one set.
    changed.checked = true;
    QAccessibleStateChangeEvent event(item, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace lumenar::ui

namespace lumenar::ui {

// Call it once for a menu: a second watcher would announce everything twice. The menu owns the
// object made here.
void announceItemsShown(QMenu* menu) { new ItemsShown(menu); }

}  // namespace lumenar::ui
