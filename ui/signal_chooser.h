#pragma once
// A signal's stand-in in the knowledge check: an invisible button over the signal's head that
// takes the keyboard's focus (drawn as a focus frame) and, when pressed, offers the aspects.
#include <QAbstractButton>
#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace lumenar::ui {

class SignalChooserWidget : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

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
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down: click(); return;
        default: QAbstractButton::keyPressEvent(event);
        }
    }
};

}  // namespace lumenar::ui
