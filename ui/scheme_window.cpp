// The window. How an event flows: a click, key or timer tick becomes one user action of the core
// (deliver), which changes the SchemeState; then sync brings the widgets up to the new state,
// syncTimers starts and stops the flashing timers as the model's switches say, and the scheme
// repaints exactly the areas whose picture differs from the one before.
#include "ui/scheme_window.h"

#include <algorithm>

#include <QGuiApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QRadioButton>
#include <QTimer>
#include <QToolTip>

#include "model/hit_test.h"
#include "routes/dialogue.h"
#include "quiz/quiz_actions.h"
#include "view/focus.h"
#include "view/timers.h"
#include "actions/user_actions.h"
#include "ui/look.h"
#include "ui/scheme_accessible.h"
#include "ui/scheme_painter.h"
#include "ui/signal_chooser.h"
#include "ui/whole_area_buttons.h"
#include "ui/window_icon.h"

namespace lumenar::ui {

namespace {

int idx(ControlId id) { return static_cast<int>(id); }

template <std::size_t N>
void showSelection(QButtonGroup* group, const std::array<OptionButton, N>& buttons)
{
    int selected = -1;
    for (int i = 0; i < static_cast<int>(N); ++i)
        if (buttons[i].selected)
            selected = i;
    if (selected >= 0) {
        group->button(selected)->setChecked(true);
        return;
    }
    // An exclusive group keeps its last checked button unless exclusivity is lifted for the moment.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

template <std::size_t N>
void showEnabled(QButtonGroup* group, const std::array<OptionButton, N>& buttons)
{
    for (int i = 0; i < static_cast<int>(N); ++i)
        group->button(i)->setEnabled(buttons[i].enabled);
}

}  // namespace

Scheme::Scheme(QWidget* parent) : QWidget(parent)
{
    installSchemeAccessibility();
    setObjectName("Scheme");
    setWindowTitle(toQString("Луменар - Тренажер"));
    setWindowIcon(windowIcon100x61());
    setFixedSize(qRound(toPx(kClientWidth)), qRound(toPx(kClientHeight)));
    setAutoFillBackground(true);

    buildControls();
    applyDesktopColours();
    QCoreApplication::instance()->installEventFilter(this);  // the application hears of new desktop colours
    buildTimers();
    const SchemeState created = state_;
    Form_Load(state_);
    sync(created);
    controlWidget(ControlId::Route1_0)->setFocus(Qt::OtherFocusReason);
}

QWidget* Scheme::makeControl(const ControlGeometry& c)
{
    QWidget* container = c.container == ControlId::Scheme ? this : widgets_[idx(c.container)];
    QWidget* w = nullptr;
    switch (c.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(toQString(c.caption), container);
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        w = label;
        break;
    }
    case ControlKind::Frame: w = new QGroupBox(toQString(c.caption), container); break;
    case ControlKind::OptionButton: {
        auto* button = new OptionButtonWidget(toQString(c.caption), container);
        button->setAutoExclusive(false);  // each group is its own QButtonGroup
        button->installEventFilter(this);  // arrow keys move the selection within the group
        w = button;
        break;
    }
    case ControlKind::CheckBox: w = new CheckBoxWidget(toQString(c.caption), container); break;
    case ControlKind::PushButton: w = new QPushButton(toQString(c.caption), container); break;
    case ControlKind::SpinBox: w = new QSpinBox(container); break;
    case ControlKind::TextPanel: w = new QPlainTextEdit(container); break;
    case ControlKind::SignalChooser: w = new SignalChooserWidget(container); break;
    }
    w->setObjectName(toQString(controlName(c.id)));
    // Every control is named by its caption or text, which Qt announces once when it changes;
    // a frame is named outright, or Qt would give a frame inside a frame the outer one's title.
    if (c.kind == ControlKind::Frame)
        w->setAccessibleName(toQString(c.caption));
    w->setGeometry(toPxRect(c.box));
    w->setFont(fontFor(c.font));
    return w;
}

void Scheme::buildControls()
{
    for (int g = 0; g < 3; ++g) {
        groups_[g] = new QButtonGroup(this);
        groups_[g]->setExclusive(true);
    }

    for (const ControlGeometry& c : kControls)
        widgets_[idx(c.id)] = makeControl(c);
    for (const ControlGeometry& c : kQuizControls)
        widgets_[idx(c.id)] = makeControl(c);

    for (int i = 0; i < 3; ++i) {
        groups_[0]->addButton(widget<QAbstractButton>(kRoute1Buttons[i]), i);
        groups_[1]->addButton(widget<QAbstractButton>(kRoute2Buttons[i]), i);
    }
    for (int i = 0; i < 4; ++i)
        groups_[2]->addButton(widget<QAbstractButton>(kRoute3Buttons[i]), i);

    connect(groups_[0], &QButtonGroup::idClicked, this, [this](int i) { deliver([i](SchemeState& s) { return clickRoute1(s, i); }); });
    connect(groups_[1], &QButtonGroup::idClicked, this, [this](int i) { deliver([i](SchemeState& s) { return clickRoute2(s, i); }); });
    connect(groups_[2], &QButtonGroup::idClicked, this, [this](int i) { deliver([i](SchemeState& s) { return clickRoute3(s, i); }); });
    for (int i = 0; i < 4; ++i) {
        auto* box = widget<QCheckBox>(kOptionBoxes[i]);
        const auto option = static_cast<DisplayOption>(i);
        connect(box, &QCheckBox::clicked, this, [this, option] { deliver([option](SchemeState& s) { return clickOption(s, option); }); });
    }
    connect(widget<QPushButton>(ControlId::Command1), &QPushButton::clicked, this,
            [this] { deliver([](SchemeState& s) { return clickCommand1(s); }); });

    auto* heading = widget<QLabel>(ControlId::Heading);
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto* info = widget<QLabel>(ControlId::Info);
    info->setFrameStyle(QFrame::Box | QFrame::Plain);
    info->setLineWidth(1);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    info->setWordWrap(true);
    info->setMargin(2);
    buildQuizControls();
}

// The window and its labels take their colours from the desktop's scheme, now and whenever it
// changes: the background in the button face, each label's text in its own system colour.
void Scheme::applyDesktopColours()
{
    const QPalette desktop = QGuiApplication::palette();
    QPalette own;
    own.setColor(QPalette::Window, systemColour(desktop, SystemColour::ButtonFace));
    setPalette(own);
    for (const ControlGeometry& c : allControls()) {
        if (c.kind != ControlKind::Label && c.kind != ControlKind::TextPanel)
            continue;
        QPalette label;
        label.setColor(QPalette::Window, systemColour(desktop, SystemColour::ButtonFace));
        label.setColor(QPalette::WindowText, systemColour(desktop, c.text));
        controlWidget(c.id)->setPalette(label);
    }
}

void Scheme::buildTimers()
{
    for (TimerId t : kTimers) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("Timer%1").arg(static_cast<int>(t)));
        timer->setInterval(1000);
        timer->setTimerType(Qt::PreciseTimer);  // each phase within a few ms of one second
        connect(timer, &QTimer::timeout, this, [this, t] { deliverTick(t); });
        timers_[slot(t)] = timer;
    }
}

void Scheme::deliver(const std::function<bool(SchemeState&)>& action)
{
    const SchemeState before = state_;
    action(state_);
    sync(before);
}

void Scheme::sync(const SchemeState& before)
{
    auto* reset = widget<QAbstractButton>(ControlId::Route1_0);
    reset->setText(toQString(state_.route1Caption0));
    showEnabled(groups_[0], state_.Route1);
    showEnabled(groups_[1], state_.Route2);
    showEnabled(groups_[2], state_.Route3);
    controlWidget(ControlId::RouteB)->setEnabled(state_.routeBEnabled);
    controlWidget(ControlId::RouteC)->setEnabled(state_.routeCEnabled);
    showSelection(groups_[0], state_.Route1);
    showSelection(groups_[1], state_.Route2);
    showSelection(groups_[2], state_.Route3);

    for (int i = 0; i < 4; ++i)
        widget<QCheckBox>(kOptionBoxes[i])->setChecked(state_.display.optionChecked[i]);

    auto* heading = widget<QLabel>(ControlId::Heading);
    heading->setText(toQString(state_.Heading));
    auto* info = widget<QLabel>(ControlId::Info);
    // A new text is announced, as the label's new name; in and out of the check, syncQuiz says it.
    if (state_.Info != before.Info && !state_.quiz.active && !before.quiz.active)
        info->setText(toQString(state_.Info));
    info->setVisible(controlVisible(state_, ControlId::Info));
    controlWidget(ControlId::Command1)->setEnabled(controlEnabled(state_, ControlId::Command1));
    syncQuiz(before);

    syncTimers();
    announceAspectChanges(this, before);
    repaintChanges();
}

void Scheme::syncTimers()
{
    for (TimerId t : kTimers) {
        const TimerSwitch& sw = state_.timer(t);
        QTimer* timer = timers_[slot(t)];
        switch (timerCommand(timer->isActive(), seenStarts_[slot(t)], sw)) {
        case TimerCommand::Start: timer->start(); break;
        case TimerCommand::Stop: timer->stop(); break;
        case TimerCommand::Keep: break;
        }
        seenStarts_[slot(t)] = sw.startCount;
    }
}

// Only the pixels of what the picture draws differently from the one shown: a tick repaints one lamp.
void Scheme::repaintChanges()
{
    Picture now = schemePicture(state_);
    const QRegion changed = pixelsCovering(changedAreas(shown_, now));
    shown_ = std::move(now);
    if (!changed.isEmpty())
        update(changed);
}

void Scheme::deliverTick(TimerId t)
{
    if (tickTimer(state_, t))
        repaintChanges();
}

void Scheme::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintScheme(painter, state_, palette(), event->rect());
}

namespace {
Point unitsAt(const QPointF& px)
{
    return {static_cast<int>(px.x() * kUnitsPerPixel), static_cast<int>(px.y() * kUnitsPerPixel)};
}
}  // namespace

void Scheme::mousePressEvent(QMouseEvent* event)
{
    pressedAt_ = event->button() == Qt::LeftButton ? std::optional(unitsAt(event->position())) : std::nullopt;
}

// A click is a press and a release of the left button on the same element.
void Scheme::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressedAt_)
        return;
    const Point pressed = *pressedAt_;
    const Point released = unitsAt(event->position());
    pressedAt_.reset();
    if (const auto signal = quizSignalAt(state_, released); signal && signal == quizSignalAt(state_, pressed)) {
        openAspectChoice(*signal);
        return;
    }
    const auto target = hitTest(state_, released);
    if (target && target == hitTest(state_, pressed))
        deliver([released](SchemeState& s) { return clickScheme(s, released); });
}

bool Scheme::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto hit = hitTest(state_, unitsAt(help->pos()));
        if (!hit) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const int i = slot(hit->signal);
        const std::string_view tip =
            hit->target == SchemeTarget::Designation ? state_.signalTooltips[i] : state_.stateTooltips[i];
        const Rect& box = hit->target == SchemeTarget::Designation ? kDesignations[i].box : kClickAreas[i];
        QToolTip::showText(help->globalPos(), toQString(tip), this, toPxRect(box));
        return true;
    }
    return QWidget::event(event);
}

std::optional<ControlId> Scheme::controlOf(const QWidget* w) const
{
    for (const ControlGeometry& c : allControls())
        if (controlWidget(c.id) == w)
            return c.id;
    return std::nullopt;
}

bool Scheme::focusNextPrevChild(bool next)
{
    const std::optional<ControlId> target = nextFocus(state_, focusWidget() ? controlOf(focusWidget()) : std::nullopt, next);
    if (!target)
        return false;
    controlWidget(*target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Arrow keys select the next enabled option of the same group in the order shown on screen.
bool Scheme::moveSelection(ControlId from, bool forward)
{
    if (const std::optional<ControlId> target = arrowTarget(state_, from, forward)) {
        controlWidget(*target)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        widget<QAbstractButton>(*target)->click();
    }
    return true;  // the only enabled option: the key is used up all the same
}

bool Scheme::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance()) {
        if (event->type() == QEvent::ApplicationPaletteChange) {
            applyDesktopColours();
            update();
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const std::optional<ControlId> button =
            watched->isWidgetType() ? controlOf(static_cast<QWidget*>(watched)) : std::nullopt;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right: return button && moveSelection(*button, true);
        case Qt::Key_Up:
        case Qt::Key_Left: return button && moveSelection(*button, false);
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Scheme::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!focusWidget())
        controlWidget(ControlId::Route1_0)->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumenar::ui
