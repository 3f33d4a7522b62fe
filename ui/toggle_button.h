#pragma once
// A push button that stays pressed while its state is on (the knowledge check's button): a
// toggle button to assistive technology, pressed while checked. Qt's own interface would give a
// checkable push button the role of a check box.
#include <QAccessibleWidget>
#include <QPushButton>

namespace lumenar::ui {

class ToggleButtonWidget : public QPushButton {
    Q_OBJECT  // its own class name, by which assistive technology's interface is found

public:
    explicit ToggleButtonWidget(const QString& text, QWidget* parent = nullptr) : QPushButton(text, parent)
    {
        setCheckable(true);
    }
};

// The QAccessible factory for ToggleButtonWidget.
QAccessibleInterface* toggleButtonAccessible(const QString& className, QObject* object);

}  // namespace lumenar::ui
