#pragma once
// A signal's stand-in in the knowledge check: an invisible button over the signal's head that
// takes the keyboard's focus (drawn as a focus frame) and, when pressed, offers the aspects in its
// own list, a popup menu kept for the whole session.
#include <QAbstractButton>
#include <QMenu>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace lumenar::ui {

class SignalChooserWidget : public QAbstractButton {
    Q_OBJECT  // its own class name, by which assistive technology's interface is found

public:
    using QAbstractButton::QAbstractButton;

    // The list of the aspects the head can show, a child of this button.
    QMenu* aspectMenu() const { return menu_; }
    void setAspectMenu(QMenu* menu) { menu_ = menu; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!hasFocus())
            return;  // the lamps beneath show through
        QStylePainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = rect().adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }

private:
    QPointer<QMenu> menu_;
};

}  // namespace lumenar::ui
