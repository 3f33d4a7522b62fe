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
#include "view/presentation.h"

namespace lumenar::ui {

namespace {
Point unitsAt(const QPointF& layoutPx)
{
    return {static_cast<int>(layoutPx.x() * kUnitsPerPixel), static_cast<int>(layoutPx.y() * kUnitsPerPixel)};
}

// The keys the view gives a meaning to; F1 only on its own.
std::optional<Key> keyOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_F1:
        if (event->modifiers() == Qt::NoModifier)
            return Key::F1;
        return std::nullopt;
    default: return std::nullopt;
    }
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
        session_.press(unitsAt(toLayout(event->position())));
    else
        session_.cancelPress();
}

void TrainerWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        showUpdate(session_.release(unitsAt(toLayout(event->position()))));
}

// F1 and Ctrl+P anywhere in the window: no control takes them, so they come up to the window.
void TrainerWindow::keyPressEvent(QKeyEvent* event)
{
    if (const std::optional<Key> key = keyOf(event); key == Key::F1) {
        const std::optional<ControlId> id = focusedControl();
        doKey(id, keyAction(id ? std::optional(control(*id).kind) : std::nullopt, *key));
        return;
    }
    if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier) {
        toggleFullScreen();
        return;
    }
    if (event->matches(QKeySequence::Print)) {
        printWindowByDialog();
        return;
    }
    QWidget::keyPressEvent(event);
}

// What the view says a key does on a control; false where the widget's own handling does it (a
// field's Enter confirms it by its editingFinished).
bool TrainerWindow::doKey(std::optional<ControlId> on, KeyAction action)
{
    switch (action) {
    case KeyAction::Own:
    case KeyAction::Confirm: return false;
    case KeyAction::SelectNext: return moveSelection(*on, true);
    case KeyAction::SelectPrevious: return moveSelection(*on, false);
    case KeyAction::Press:
    case KeyAction::OpenList: widget<QAbstractButton>(*on)->click(); return true;
    case KeyAction::ConfirmAndGuide: confirmText(*on); [[fallthrough]];
    case KeyAction::Guide: deliver(guideKeyEvent()); return true;
    }
    return false;
}

bool TrainerWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<Tooltip> tip = tooltipAt(state(), unitsAt(toLayout(QPointF(help->pos()))));
        if (!tip) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QToolTip::showText(help->globalPos(), toQString(tip->text), this, toWindow(toPx(tip->area)));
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
    if (event->type() != QEvent::Wheel && event->type() != QEvent::KeyPress)
        return false;
    const std::optional<ControlId> id = watched->isWidgetType() ? controlOf(static_cast<QWidget*>(watched)) : std::nullopt;
    // The wheel turns the variant only in the field that has the focus (the wheel reaches its
    // line edit inside it first).
    const QObject* parent = watched->parent();
    const std::optional<ControlId> field = id ? id : parent && parent->isWidgetType() ? controlOf(static_cast<const QWidget*>(parent)) : std::nullopt;
    if (event->type() == QEvent::Wheel && field && control(*field).kind == ControlKind::SpinBox &&
        !controlWidget(*field)->hasFocus()) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress && id)
        if (const std::optional<Key> key = keyOf(static_cast<QKeyEvent*>(event)); key && key != Key::F1)
            return doKey(id, keyAction(control(*id).kind, *key));
    return QWidget::eventFilter(watched, event);
}

void TrainerWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!focusWidget())
        if (const std::optional<ControlId> first = firstFocus(state()))
            controlWidget(*first)->setFocus(Qt::OtherFocusReason);
}

// The number in the variant field, as the view reads it: a variant there is, or the field shows
// the round's own again.
void TrainerWindow::confirmVariant(ControlId id)
{
    auto* field = widget<QSpinBox>(id);
    if (const std::optional<int> v = parseVariant(field->cleanText().toStdString()))
        click(id, *v);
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
