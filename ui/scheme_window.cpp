#include "ui/scheme_window.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolTip>

#include "model/hit_test.h"
#include "routes/dialogue.h"
#include "actions/user_actions.h"
#include "ui/look.h"
#include "ui/scheme_accessible.h"
#include "ui/scheme_painter.h"
#include "ui/whole_area_buttons.h"
#include "ui/window_icon.h"

namespace lumenar::ui {

namespace {

int idx(ControlId id) { return static_cast<int>(id); }

// The bounding box of everything the scheme draws, so a route change repaints only the picture.
QRect schemeBounds()
{
    QRect bounds;
    for (const SegmentGeometry& g : kSegmentGeometry)
        bounds |= QRectF(QPointF(toPx(g.a.x), toPx(g.a.y)), QPointF(toPx(g.b.x), toPx(g.b.y))).normalized().toAlignedRect();
    for (const LampGeometry& g : kLampGeometry)
        bounds |= toPxRect(g.box);
    for (const Rect& r : kClickAreas)
        bounds |= toPxRect(r);
    for (const LabelGeometry& l : kDesignations)
        bounds |= toPxRect(l.box);
    for (const JunctionGeometry& j : kJunctions)
        bounds |= toPxRect(j.label.box);
    return bounds.adjusted(-4, -4, 4, 4);
}

bool schemeDiffers(const SchemeState& a, const SchemeState& b)
{
    return a.segments != b.segments || a.lamps != b.lamps || a.lampFilled != b.lampFilled ||
           a.junctionVisible != b.junctionVisible || a.signalVisible != b.signalVisible ||
           a.signalEnabled != b.signalEnabled;
}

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
    QPalette pal = palette();
    pal.setColor(QPalette::Window, systemColour(pal, SystemColour::ButtonFace));
    setPalette(pal);
    setAutoFillBackground(true);
    schemeArea_ = schemeBounds();

    buildControls();
    buildTimers();
    const SchemeState created = state_;
    Form_Load(state_);
    sync(created);
    controlWidget(ControlId::Route1_0)->setFocus(Qt::OtherFocusReason);
}

void Scheme::buildControls()
{
    for (int g = 0; g < 3; ++g) {
        groups_[g] = new QButtonGroup(this);
        groups_[g]->setExclusive(true);
    }

    for (const ControlGeometry& c : kControls) {
        QWidget* container = c.container == ControlId::Scheme ? this : widgets_[idx(c.container)];
        QWidget* w = nullptr;
        switch (c.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(toQString(c.caption), container);
            label->setTextFormat(Qt::PlainText);
            label->setAutoFillBackground(true);
            QPalette pal = label->palette();
            pal.setColor(QPalette::Window, systemColour(pal, SystemColour::ButtonFace));
            pal.setColor(QPalette::WindowText, systemColour(pal, c.text));
            label->setPalette(pal);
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
        }
        w->setObjectName(toQString(controlName(c.id)));
        // Every control is named by its caption or text, which Qt announces once when it changes;
        // a frame is named outright, or Qt would give a frame inside a frame the outer one's title.
        if (c.kind == ControlKind::Frame)
            w->setAccessibleName(toQString(c.caption));
        w->setGeometry(toPxRect(c.box));
        w->setFont(fontFor(c.font));
        widgets_[idx(c.id)] = w;
    }

    for (int i = 0; i < 3; ++i) {
        groups_[0]->addButton(static_cast<QAbstractButton*>(controlWidget(kRoute1Buttons[i])), i);
        groups_[1]->addButton(static_cast<QAbstractButton*>(controlWidget(kRoute2Buttons[i])), i);
    }
    for (int i = 0; i < 4; ++i)
        groups_[2]->addButton(static_cast<QAbstractButton*>(controlWidget(kRoute3Buttons[i])), i);

    connect(groups_[0], &QButtonGroup::idClicked, this, [this](int i) { deliver([i](SchemeState& s) { return ClickRoute1(s, i); }); });
    connect(groups_[1], &QButtonGroup::idClicked, this, [this](int i) { deliver([i](SchemeState& s) { return ClickRoute2(s, i); }); });
    connect(groups_[2], &QButtonGroup::idClicked, this, [this](int i) { deliver([i](SchemeState& s) { return ClickRoute3(s, i); }); });
    for (int i = 0; i < 4; ++i) {
        auto* box = static_cast<QCheckBox*>(controlWidget(kOptionBoxes[i]));
        const auto option = static_cast<DisplayOption>(i);
        connect(box, &QCheckBox::clicked, this, [this, option] { deliver([option](SchemeState& s) { return ClickOption(s, option); }); });
    }
    connect(static_cast<QPushButton*>(controlWidget(ControlId::Command1)), &QPushButton::clicked, this,
            [this] { deliver([](SchemeState& s) { return ClickCommand1(s); }); });

    auto* heading = static_cast<QLabel*>(controlWidget(ControlId::Heading));
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto* info = static_cast<QLabel*>(controlWidget(ControlId::Info));
    info->setFrameStyle(QFrame::Box | QFrame::Plain);
    info->setLineWidth(1);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    info->setWordWrap(true);
    info->setMargin(2);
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
    auto* reset = static_cast<QAbstractButton*>(controlWidget(ControlId::Route1_0));
    reset->setText(toQString(state_.Route1Caption0));
    showEnabled(groups_[0], state_.Route1);
    showEnabled(groups_[1], state_.Route2);
    showEnabled(groups_[2], state_.Route3);
    controlWidget(ControlId::RouteB)->setEnabled(state_.RouteBEnabled);
    controlWidget(ControlId::RouteC)->setEnabled(state_.RouteCEnabled);
    showSelection(groups_[0], state_.Route1);
    showSelection(groups_[1], state_.Route2);
    showSelection(groups_[2], state_.Route3);

    for (int i = 0; i < 4; ++i)
        static_cast<QCheckBox*>(controlWidget(kOptionBoxes[i]))->setChecked(state_.optionChecked[i]);

    auto* heading = static_cast<QLabel*>(controlWidget(ControlId::Heading));
    heading->setText(toQString(state_.Heading));
    auto* info = static_cast<QLabel*>(controlWidget(ControlId::Info));
    if (state_.Info != before.Info)
        info->setText(toQString(state_.Info));  // a new text is announced, as the label's new name
    info->setVisible(state_.infoVisible);
    controlWidget(ControlId::Command1)->setEnabled(state_.command1Enabled);

    syncTimers();
    announceAspectChanges(this, before);
    if (schemeDiffers(before, state_))
        update(schemeArea_);
}

void Scheme::syncTimers()
{
    for (TimerId t : kTimers) {
        const TimerSwitch& sw = state_.timer(t);
        QTimer* timer = timers_[slot(t)];
        // A timer switched on anew counts its period from now, even if it was running before.
        if (sw.on && (!timer->isActive() || sw.startCount != seenStarts_[slot(t)]))
            timer->start();
        else if (!sw.on && timer->isActive())
            timer->stop();
        seenStarts_[slot(t)] = sw.startCount;
    }
}

void Scheme::deliverTick(TimerId t)
{
    if (!Tick(state_, t))
        return;
    const LampId lamp = lumenar::flashingTimer(t).lamp;
    if (state_.lampFilled[lamp.slot])
        update(lampRepaintRect(lamp));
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
    const auto target = hitTest(state_, released);
    if (target && target == hitTest(state_, pressed))
        deliver([released](SchemeState& s) { return ClickScheme(s, released); });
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

// Where Tab enters a stop: an option group at its selected button, or at its first enabled
// button in tab order when the selected one is disabled or nothing is selected.
QWidget* Scheme::focusTargetOf(ControlId stop) const
{
    const auto groupOf = [](ControlId id) -> int {
        switch (id) {
        case ControlId::Routes: return 0;
        case ControlId::RouteB: return 1;
        case ControlId::RouteC: return 2;
        default: return -1;
        }
    };
    const int g = groupOf(stop);
    if (g < 0) {
        QWidget* w = controlWidget(stop);
        return w->isEnabled() && w->isVisible() ? w : nullptr;
    }
    QAbstractButton* checked = groups_[g]->checkedButton();
    if (checked && checked->isEnabled())
        return checked;
    QAbstractButton* first = nullptr;
    int firstTab = 1 << 30;
    for (const ControlGeometry& c : kControls) {
        if (c.kind != ControlKind::OptionButton)
            continue;
        auto* b = static_cast<QAbstractButton*>(controlWidget(c.id));
        if (b->group() == groups_[g] && b->isEnabled() && c.tabIndex < firstTab) {
            first = b;
            firstTab = c.tabIndex;
        }
    }
    return first;
}

bool Scheme::focusNextPrevChild(bool next)
{
    const int n = static_cast<int>(kFocusOrder.size());
    int current = -1;
    QWidget* focused = focusWidget();
    for (int i = 0; i < n && focused; ++i) {
        const QWidget* stop = controlWidget(kFocusOrder[i]);
        if (focused == stop || stop->isAncestorOf(focused))
            current = i;
    }
    for (int step = 1; step <= n; ++step) {
        const int i = current < 0 ? (next ? step - 1 : n - step) : ((current + (next ? step : -step)) % n + n) % n;
        if (QWidget* target = focusTargetOf(kFocusOrder[i])) {
            target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

// Arrow keys select the next enabled option of the same group in the order shown on screen,
// wrapping round at the ends.
bool Scheme::moveSelection(QAbstractButton* from, bool forward)
{
    QButtonGroup* group = from->group();
    if (!group)
        return false;
    QList<QAbstractButton*> buttons = group->buttons();
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->y() < b->y(); });
    const auto n = buttons.size();
    const auto at = buttons.indexOf(from);
    for (qsizetype step = 1; step < n; ++step) {
        QAbstractButton* candidate = buttons[((at + (forward ? step : -step)) % n + n) % n];
        if (candidate->isEnabled()) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            candidate->click();
            return true;
        }
    }
    return true;  // the only enabled option: the key is used up all the same
}

bool Scheme::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right: return button && moveSelection(button, true);
        case Qt::Key_Up:
        case Qt::Key_Left: return button && moveSelection(button, false);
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
