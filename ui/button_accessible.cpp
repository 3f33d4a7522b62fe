#include "ui/button_accessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

#include "ui/toggle_button.h"
#include "ui/whole_area_buttons.h"

namespace lumenar::ui {

namespace {

// Qt's own interface names a checkable button by its auto-exclusivity: a check box unless the
// button is auto-exclusive. Each option group here is a QButtonGroup of its own instead, and the
// check's toggle is a push button that stays pressed, so the role is told outright. Its action
// "Toggle" only flips the checked state, which the route dialogue never hears of; the action here
// is a click, which runs the handler.
class WholeAreaButtonAccessible : public QAccessibleWidget {
public:
    WholeAreaButtonAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        // A toggle is pressed while it is checked; the others only while the mouse holds them.
        s.pressed = button()->isDown() || (role() == QAccessible::Button && button()->isChecked());
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << clickAction();
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name != clickAction())
            QAccessibleWidget::doAction(name);
        else if (widget()->isEnabled())
            button()->click();
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    // An option and a toggle are pressed; a check box is toggled.
    const QString& clickAction() const { return role() == QAccessible::CheckBox ? toggleAction() : pressAction(); }
};

}  // namespace

QAccessibleInterface* wholeAreaButtonAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(OptionButtonWidget::staticMetaObject.className()))
        return new WholeAreaButtonAccessible(static_cast<OptionButtonWidget*>(object), QAccessible::RadioButton);
    if (className == QLatin1String(CheckBoxWidget::staticMetaObject.className()))
        return new WholeAreaButtonAccessible(static_cast<CheckBoxWidget*>(object), QAccessible::CheckBox);
    if (className == QLatin1String(ToggleButtonWidget::staticMetaObject.className()))
        return new WholeAreaButtonAccessible(static_cast<ToggleButtonWidget*>(object), QAccessible::Button);
    return nullptr;
}

}  // namespace lumenar::ui
