// The window's widgets, built from the core's table of controls: one widget of the control's kind
// at its place, in its font and with its caption, each connected to the event of its row in
// kControlEvents; and one timer for each of the flashing timers.
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "actions/control_events.h"
#include "ui/check_widgets.h"
#include "ui/look.h"
#include "ui/scaled_style.h"
#include "ui/signal_chooser.h"
#include "ui/toggle_button.h"
#include "ui/trainer_window.h"
#include "ui/whole_area_buttons.h"
#include "view/control_state.h"
#include "view/presentation.h"
#include "view/timers.h"

namespace lumenar::ui {

namespace {
Qt::Alignment alignmentOf(const ControlPresentation& p)
{
    // Info's text stands at the top of its box, as the lines it may grow to.
    const Qt::Alignment vertical = p.role == ControlRole::Status ? Qt::AlignTop : Qt::AlignVCenter;
    switch (p.align) {
    case Alignment::Left: break;
    case Alignment::Centre: return Qt::AlignHCenter | vertical;
    case Alignment::Right: return Qt::AlignRight | vertical;
    }
    return Qt::AlignLeft | vertical;
}
}  // namespace

QWidget* TrainerWindow::makeControl(const ControlGeometry& c)
{
    QWidget* container = c.container == ControlId::Scheme ? this : controlWidget(c.container);
    const QString caption = toQString(c.caption);
    const ControlPresentation presented = presentationOf(c.id);
    QWidget* w = nullptr;
    switch (c.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(caption, container);
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        label->setAlignment(alignmentOf(presented));
        label->setWordWrap(presented.wraps);
        if (presented.role == ControlRole::Status) {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
            label->setMargin(2);
        }
        w = label;
        break;
    }
    case ControlKind::Frame: w = new QGroupBox(caption, container); break;
    case ControlKind::OptionButton: {
        auto* button = new OptionButtonWidget(caption, container);
        button->setAutoExclusive(false);  // each group is its own QButtonGroup
        w = button;
        break;
    }
    case ControlKind::CheckBox: w = new CheckBoxWidget(caption, container); break;
    case ControlKind::PushButton:
        w = controlToggles(c.id) ? new ToggleButtonWidget(caption, container) : new QPushButton(caption, container);
        break;
    case ControlKind::SpinBox: w = makeVariantField(container); break;
    case ControlKind::TextPanel: w = makeTextPanel(container); break;
    case ControlKind::SignalChooser: w = new SignalChooserWidget(container); break;
    case ControlKind::TextField: {
        auto* field = new QLineEdit(container);
        field->setMaxLength(static_cast<int>(presented.maxLength));
        w = field;
        break;
    }
    case ControlKind::ChoiceList: w = makeChoiceList(container); break;
    }
    w->setObjectName(toQString(controlName(c.id)));
    // Every control is named by its caption or text, which Qt announces once when it changes;
    // a frame is named outright, or Qt would give a frame inside a frame the outer one's title.
    if (c.kind == ControlKind::Frame)
        w->setAccessibleName(caption);
    w->setFont(fontFor(c.font));  // placed at the window's size by placeControls
    return w;
}

void TrainerWindow::buildControls()
{
    for (const ControlGeometry& c : allControls())
        widgets_[static_cast<int>(c.id)] = makeControl(c);
    for (int g = 0; g < kRouteStepCount; ++g) {
        groups_[g] = new QButtonGroup(this);
        groups_[g]->setExclusive(true);
        for (std::size_t i = 0; i < kRouteStepButtons[g].size(); ++i)
            groups_[g]->addButton(widget<QAbstractButton>(kRouteStepButtons[g][i]), static_cast<int>(i));
    }
    // The labels that name a field take the focus to it (Alt and their mnemonic) and name it for
    // a screen reader; those that tell what options choose describe them.
    for (const ControlPresentation& p : kPresentations) {
        if (p.labelledBy)
            widget<QLabel>(*p.labelledBy)->setBuddy(controlWidget(p.id));
        if (p.describedBy)
            controlWidget(p.id)->setAccessibleDescription(toQString(controlText(state(), *p.describedBy)));
    }
    buildQuizControls();
    connectEvents();
    // A style set on a widget reaches none of its children: each control and its parts take the
    // window's scaled style themselves.
    for (QWidget* w : findChildren<QWidget*>())
        w->setStyle(style_);
    placeControls();
}

// Each control delivers the event of its row, as the page's elements do.
void TrainerWindow::connectEvents()
{
    for (const ControlEvent& row : kControlEvents) {
        const ControlId id = row.control;
        switch (control(id).kind) {
        case ControlKind::SpinBox:
            // Taken when confirmed (Enter, or the focus leaving the field), not at each keystroke.
            connect(widget<QSpinBox>(id), &QSpinBox::editingFinished, this, [this, id] { confirmVariant(id); });
            break;
        case ControlKind::TextField:
            // Taken when confirmed as well.
            connect(widget<QLineEdit>(id), &QLineEdit::editingFinished, this, [this, id] { confirmText(id); });
            break;
        case ControlKind::ChoiceList:
            // A pick by mouse, touch or the arrow keys; the window sets the row itself only with
            // its signals blocked.
            connect(widget<QListWidget>(id), &QListWidget::currentRowChanged, this, [this, id](int picked) {
                if (picked >= 0)
                    click(id, picked);
            });
            break;
        case ControlKind::SignalChooser: {
            auto* chooser = widget<SignalChooserWidget>(id);
            const auto signal = static_cast<SignalIndex>(row.a);
            connect(chooser, &QAbstractButton::clicked, this, [this, signal] { openAspectChoice(signal); });
            for (QAction* action : chooser->aspectMenu()->actions()) {
                const int code = action->data().toInt();
                connect(action, &QAction::triggered, this, [this, id, code] { click(id, code); });
            }
            break;
        }
        default:
            connect(widget<QAbstractButton>(id), &QAbstractButton::clicked, this, [this, id] { click(id); });
            break;
        }
    }
}

void TrainerWindow::buildTimers()
{
    for (TimerId t : kTimers) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("Timer%1").arg(static_cast<int>(t)));
        timer->setInterval(kFlashPeriodMs);
        timer->setTimerType(Qt::PreciseTimer);  // each phase within a few ms of one second
        connect(timer, &QTimer::timeout, this, [this, t] { deliver({EventKind::Tick, slot(t)}); });
        timers_[slot(t)] = timer;
    }
}

}  // namespace lumenar::ui
