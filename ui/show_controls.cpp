// An Update of the session shown: every widget brought up to the state as the view describes it,
// the timers started and stopped as it names them, and exactly the pixels of the primitives that
// changed repainted (a tick repaints one lamp); the scheme painted within what is exposed.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "ui/look.h"
#include "ui/round_store.h"
#include "ui/window_accessible.h"
#include "ui/scheme_painter.h"
#include "ui/trainer_window.h"
#include "view/control_state.h"
#include "view/focus.h"
#include "view/standard_palette.h"
#include "view/timers.h"

namespace lumenar::ui {

namespace {
// An exclusive group keeps its last checked button unless exclusivity is lifted for the moment.
void showSelection(QButtonGroup* group, const SchemeState& s, const std::span<const ControlId> ids)
{
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (controlSelected(s, ids[i])) {
            group->button(static_cast<int>(i))->setChecked(true);
            return;
        }
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}
}  // namespace

void TrainerWindow::showUpdate(const Update& u)
{
    if (u.openAspectsOf)
        openAspectChoice(*u.openAspectsOf);
    if (questionOf(state()) && !asking_)
        QTimer::singleShot(0, this, [this] { askQuestion(); });
    // Behind an open panel every control is disabled: the focus comes back afterwards.
    for (Panel* p : {&guide_, &sheet_})
        if (!p->onScreen && p->open(state()))
            p->from = focusedControl();
    if (u.controlsChanged) {
        const std::optional<ControlId> focused = focusedControl();
        showControls(session_.previous());
        announceAspectChanges(this, session_.previous());
        // A control that its own event disabled or hid hands the focus on, as the view says.
        if (focused && !controlEnabled(state(), *focused))
            if (const std::optional<ControlId> next = focusAfterLoss(session_.previous(), state(), *focused))
                controlWidget(*next)->setFocus(Qt::TabFocusReason);
    }
    for (TimerId t : kTimers) {
        switch (u.timers[slot(t)]) {
        case TimerCommand::Start: timers_[slot(t)]->start(); break;
        case TimerCommand::Stop: timers_[slot(t)]->stop(); break;
        case TimerCommand::Keep: break;
        }
    }
    for (Panel* p : {&guide_, &sheet_})
        showPanel(*p);
    // Only the pixels of what the picture draws differently from the one shown: a tick repaints one lamp.
    const QRegion changed = toWindow(pixelsCovering(u.changed));
    if (!changed.isEmpty())
        update(changed);
    if (u.focusTo)
        controlWidget(*u.focusTo)->setFocus(Qt::OtherFocusReason);
    if (store_ && u.delivered)
        store_->keep(session_.keptText());
}

// Every control as the view describes it, by its kind: shown or hidden, enabled, its text and
// whether it is selected. The texts a screen reader is told of as they change (Info, the score,
// the check's panel, the question of the meanings) are shown by showQuiz.
void TrainerWindow::showControls(const SchemeState& before)
{
    const SchemeState& s = state();
    for (const ControlGeometry& c : allControls()) {
        QWidget* w = controlWidget(c.id);
        w->setVisible(controlVisible(s, c.id));
        w->setEnabled(controlEnabled(s, c.id));
        const std::string shown = controlText(s, c.id);
        const QString text = toQString(shown);
        switch (c.kind) {
        case ControlKind::Label:
            if (!toldAsItChanges(c.id))
                widget<QLabel>(c.id)->setText(text);
            break;
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
        case ControlKind::PushButton: {
            auto* button = widget<QAbstractButton>(c.id);
            button->setText(text);
            if (!button->group())  // a route step's options: showSelection below
                button->setChecked(controlSelected(s, c.id));
            break;
        }
        case ControlKind::TextField:
            if (!w->hasFocus())  // never under the student's fingers
                widget<QLineEdit>(c.id)->setText(text);
            break;
        case ControlKind::SpinBox: {
            const QSignalBlocker quiet(w);
            widget<QSpinBox>(c.id)->setValue(parseVariant(shown).value_or(kFirstVariant));
            break;
        }
        case ControlKind::Frame:
        case ControlKind::TextPanel:
        case ControlKind::SignalChooser:
        case ControlKind::ChoiceList: break;
        }
    }
    for (int g = 0; g < kRouteStepCount; ++g)
        showSelection(groups_[g], s, kRouteStepButtons[g]);
    showQuiz(before);
}

void TrainerWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (standardGround_)
        painter.fillRect(toWindow(QRectF(pixelsCovering(schemeArea()))) & event->rect(),
                         systemColour(schemePalette_, SystemColour::ButtonFace));
    painter.setTransform(layoutToWindow());
    paintScheme(painter, session_.picture(), schemePalette_, toLayout(event->rect()));
}

}  // namespace lumenar::ui
