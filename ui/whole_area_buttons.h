#pragma once
// Option buttons and check boxes that take a click anywhere in their box, as on the classroom
// desktops the trainer comes from, not only on the indicator and the caption.
#include <QCheckBox>
#include <QRadioButton>

namespace lumenar::ui {

class OptionButtonWidget : public QRadioButton {
    Q_OBJECT  // its own class name, by which assistive technology's interface is found

public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

class CheckBoxWidget : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace lumenar::ui
