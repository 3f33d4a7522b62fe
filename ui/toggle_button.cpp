/*
 * Presents a toggle button to assistive technology as a checkable button. The factory at the end
 * matches on the class name Qt passes in, and the interface it makes reads the live widget for its
 * answers, holding no copy of the caption or state.
 */
#include "ui/toggle_button.h"

namespace lumenar::ui {

namespace {

class ToggleButtonAccessible : public QAccessibleWidget {
public:
    explicit ToggleButtonAccessible(ToggleButtonWidget* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        // An explicit accessible name wins; without one the caption serves, which the base class
        // would not supply.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        // Follows the lasting checked state, so a button left on reports both checked and pressed.
        s.pressed = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction();
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        // A press on a disabled button is dropped here, not passed to the base class.
        if (name != pressAction())
            QAccessibleWidget::doAction(name);
        else if (widget()->isEnabled())
            button()->click();
    }

private:
    ToggleButtonWidget* button() const { return static_cast<ToggleButtonWidget*>(widget()); }
};

}  // namespace

QAccessibleInterface* toggleButtonAccessible(const QString& className, QObject* object)
{
    // The name match is what justifies the cast; null lets Qt try other factories.
    if (className == QLatin1String(ToggleButtonWidget::staticMetaObject.className()))
        return new ToggleButtonAccessible(static_cast<ToggleButtonWidget*>(object));
    return nullptr;
}

}  // namespace lumenar::ui
