// What the student does besides clicking a control: a press and a release of the left button on
// the scheme, the keys the window takes itself (F1, Ctrl+P, the arrows in an option group, Enter on
// a push button), Tab through the view's order of stops, tooltips over the signals, the wheel over
// the variant, and the fields confirmed.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolTip>

#include "actions/control_events.h"
#include "ui/look.h"
#include "ui/trainer_window.h"
#include "view/control_state.h"
#include "view/focus.h"

namespace lumenar::ui {

namespace {
Point unitsAt(const QPointF& px)
{
    return {static_cast<int>(px.x() * kUnitsPerPixel), static_cast<int>(px.y() * kUnitsPerPixel)};
}
}  // namespace

std::optional<ControlId> TrainerWindow::controlOf(const QWidget* w) const
{
    for (const ControlGeometry& c : allControls())
        if (controlWidget(c.id) == w)
            return c.id;
    return std::nullopt;
}

std::optional<ControlId> TrainerWindow::focusedControl() const
{
    return focusWidget() ? controlOf(focusWidget()) : std::nullopt;
}

void TrainerWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        session_.press(unitsAt(event->position()));
    else
        session_.cancelPress();
}

void TrainerWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        showUpdate(session_.release(unitsAt(event->position())));
}

// F1 and Ctrl+P anywhere in the window: no control takes them, so they come up to the window.
void TrainerWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        // A name typed but not yet confirmed is taken before the guide opens over it.
        if (const std::optional<ControlId> id = focusedControl(); id && control(*id).kind == ControlKind::TextField)
            confirmText(*id);
        deliver(*eventOf(ControlId::Guide));
        return;
    }
    if (event->matches(QKeySequence::Print)) {
        printWindowByDialog();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TrainerWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<Tooltip> tip = tooltipAt(state(), unitsAt(help->pos()));
        if (!tip) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QToolTip::showText(help->globalPos(), toQString(tip->text), this, toPxRect(tip->area));
        return true;
    }
    return QWidget::event(event);
}

bool TrainerWindow::focusNextPrevChild(bool next)
{
    const std::optional<ControlId> target = nextFocus(state(), focusedControl(), next);
    if (!target)
        return false;
    controlWidget(*target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Arrow keys select the next enabled option of the same group in the order shown on screen.
bool TrainerWindow::moveSelection(ControlId from, bool forward)
{
    if (const std::optional<ControlId> target = arrowTarget(state(), from, forward)) {
        controlWidget(*target)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        widget<QAbstractButton>(*target)->click();
    }
    return true;  // the only enabled option: the key is used up all the same
}

bool TrainerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance()) {
        if (event->type() == QEvent::ApplicationPaletteChange) {
            applyDesktopColours();
            update();
        }
        return false;
    }
    // The wheel turns the variant only in the field that has the focus.
    QWidget* field = controlWidget(ControlId::QuizVariant);
    if (event->type() == QEvent::Wheel && (watched == field || watched->parent() == field) && !field->hasFocus()) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const std::optional<ControlId> id =
            watched->isWidgetType() ? controlOf(static_cast<QWidget*>(watched)) : std::nullopt;
        const ControlKind kind = id ? control(*id).kind : ControlKind::Label;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The arrow keys move an option group's selection; Enter presses a push button, as Space does.
        if (kind == ControlKind::OptionButton) {
            switch (key) {
            case Qt::Key_Down:
            case Qt::Key_Right: return moveSelection(*id, true);
            case Qt::Key_Up:
            case Qt::Key_Left: return moveSelection(*id, false);
            default: break;
            }
        }
        if (kind == ControlKind::PushButton && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            widget<QAbstractButton>(*id)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TrainerWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!focusWidget())
        controlWidget(ControlId::Route1_0)->setFocus(Qt::OtherFocusReason);
}

// The number in the variant field, as the view reads it: a variant there is, or the field shows
// the round's own again.
void TrainerWindow::confirmVariant()
{
    auto* field = widget<QSpinBox>(ControlId::QuizVariant);
    if (const std::optional<int> v = parseVariant(field->cleanText().toStdString()))
        click(ControlId::QuizVariant, *v);
    else
        showControls(state());
}

// The text of a field as the core keeps it, once confirmed; the field shows what was kept.
void TrainerWindow::confirmText(ControlId id)
{
    auto* field = widget<QLineEdit>(id);
    showUpdate(session_.enter(id, field->text().toStdString()));
    field->setText(toQString(controlText(state(), id)));
}

}  // namespace lumenar::ui
