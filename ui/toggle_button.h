#pragma once
// A push button that stays pressed while its state is on (the knowledge check's button). Its own
// class name finds it its interface for assistive technology (ui/button_accessible.h): a button,
// pressed while checked, where Qt's own would give a checkable push button the role of a check box.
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

}  // namespace lumenar::ui
