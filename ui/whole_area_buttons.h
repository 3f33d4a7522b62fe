#pragma once
// Option buttons and check boxes that take a click anywhere in their box, as on the classroom
// desktops the trainer comes from, not only on the indicator and the caption. They paint through
// a memo of their last paint, as the window's labels and frames do (ui/memo_widgets.h).
#include <QCheckBox>
#include <QRadioButton>

#include "ui/memo_widgets.h"

namespace lumenar::ui {

class OptionButtonWidget : public QRadioButton {
    Q_OBJECT  // its own class name, by which assistive technology's interface is found

public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override
    {
        paintControl(memo_, this, event, [&] {
            QStyleOptionButton option;
            initStyleOption(&option);
            return buttonKey(this, option);
        }, [&] { QRadioButton::paintEvent(event); });
    }

private:
    PaintMemo memo_;
};

class CheckBoxWidget : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override
    {
        paintControl(memo_, this, event, [&] {
            QStyleOptionButton option;
            initStyleOption(&option);
            return buttonKey(this, option);
        }, [&] { QCheckBox::paintEvent(event); });
    }

private:
    PaintMemo memo_;
};

}  // namespace lumenar::ui
