// The window. How a click reaches the pixels: a widget's click, a key or a timer's timeout becomes
// one Event (the control's row of kControlEvents, a tick of its timer, a press and a release on the
// scheme); the session delivers it or not and returns an Update; showUpdate() brings every widget up to
// the state as the view describes it, starts and stops the timers the Update names, and repaints
// exactly the areas of the scheme whose primitives changed.
#include "ui/scheme_window.h"

#include <algorithm>
#include <span>

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QListWidget>
#include <QSpinBox>
#include <QRadioButton>
#include <QTimer>
#include <QToolTip>

#include "actions/control_events.h"
#include "view/control_state.h"
#include "view/focus.h"
#include "view/guide.h"
#include "view/result_sheet.h"
#include "view/standard_palette.h"
#include "view/timers.h"
#include "ui/banded_style.h"
#include "ui/html_panel.h"
#include "ui/look.h"
#include "ui/memo_widgets.h"
#include "ui/print_screen.h"
#include "ui/scheme_accessible.h"
#include "ui/scheme_painter.h"
#include "ui/signal_chooser.h"
#include "ui/toggle_button.h"
#include "ui/whole_area_buttons.h"
#include "ui/window_icon.h"

namespace lumenar::ui {

namespace {

int idx(ControlId id) { return static_cast<int>(id); }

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

// The option buttons of each group, by array index, as the groups are numbered.
const std::array<std::span<const ControlId>, kRouteStepCount> kGroupButtons = {kRoute1Buttons, kRoute2Buttons,
                                                                            kRoute3Buttons};

}  // namespace

Scheme::Scheme(QWidget* parent) : QWidget(parent)
{
    installSchemeAccessibility();
    setObjectName("Scheme");
    setWindowTitle(toQString(kWindowTitle));
    setWindowIcon(windowIcon100x61());
    setFixedSize(qRound(toPx(kClientWidth)), qRound(toPx(kClientHeight)));
    setAutoFillBackground(true);

    buildControls();
    applyDesktopColours();
    QCoreApplication::instance()->installEventFilter(this);  // the application hears of new desktop colours
    buildTimers();
    buildPanels();
    clock_.start();
    // The wall clock, for the round's moments on its result sheet: read only when the round notes one.
    session_.setClock([] {
        const QDateTime now = QDateTime::currentDateTime();
        return now.toSecsSinceEpoch() + now.offsetFromUtc();
    });
    showUpdate(session_.start());
    controlWidget(ControlId::Route1_0)->setFocus(Qt::OtherFocusReason);
}

QWidget* Scheme::makeControl(const ControlGeometry& c)
{
    QWidget* container = c.container == ControlId::Scheme ? this : widgets_[idx(c.container)];
    QWidget* w = nullptr;
    switch (c.kind) {
    case ControlKind::Label: {
        auto* label = new LabelWidget(toQString(c.caption), container);
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        w = label;
        break;
    }
    case ControlKind::Frame:
        w = new FrameWidget(toQString(c.caption), container);
        drawOnPaintingThread(w);
        break;
    case ControlKind::OptionButton: {
        auto* button = new OptionButtonWidget(toQString(c.caption), container);
        button->setAutoExclusive(false);  // each group is its own QButtonGroup
        button->installEventFilter(this);  // arrow keys move the selection within the group
        drawOnPaintingThread(button);
        w = button;
        break;
    }
    case ControlKind::CheckBox:
        w = new CheckBoxWidget(toQString(c.caption), container);
        drawOnPaintingThread(w);
        break;
    case ControlKind::PushButton:
        w = controlToggles(c.id) ? new ToggleButtonWidget(toQString(c.caption), container)
                                 : new QPushButton(toQString(c.caption), container);
        break;
    case ControlKind::SpinBox: w = new QSpinBox(container); break;
    case ControlKind::TextPanel: w = new QPlainTextEdit(container); break;
    case ControlKind::SignalChooser: w = new SignalChooserWidget(container); break;
    case ControlKind::TextField: w = new QLineEdit(container); break;
    case ControlKind::ChoiceList: w = new QListWidget(container); break;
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
    for (const ControlGeometry& c : allControls())
        widgets_[idx(c.id)] = makeControl(c);
    for (int g = 0; g < kRouteStepCount; ++g) {
        groups_[g] = new QButtonGroup(this);
        groups_[g]->setExclusive(true);
        for (std::size_t i = 0; i < kGroupButtons[g].size(); ++i)
            groups_[g]->addButton(widget<QAbstractButton>(kGroupButtons[g][i]), static_cast<int>(i));
    }

    auto* heading = widget<QLabel>(ControlId::Heading);
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto* info = widget<QLabel>(ControlId::Info);
    info->setFrameStyle(QFrame::Box | QFrame::Plain);
    info->setLineWidth(1);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    info->setWordWrap(true);
    info->setMargin(2);
    buildQuizControls();
    connectEvents();
}

// Each control delivers the event of its row, as the page's elements do.
void Scheme::connectEvents()
{
    for (const ControlEvent& row : kControlEvents) {
        const ControlId id = row.control;
        switch (control(id).kind) {
        case ControlKind::SpinBox:
            // Taken when confirmed (Enter, or the focus leaving the field), not at each keystroke.
            connect(widget<QSpinBox>(id), &QSpinBox::editingFinished, this, [this] { confirmVariant(); });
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

// The window and its labels take their colours from the desktop's scheme, now and whenever it
// changes: the background in the button face, each label's text in its own system colour.
void Scheme::applyDesktopColours()
{
    const QPalette desktop = QGuiApplication::palette();
    QPalette own;
    own.setColor(QPalette::Window, systemColour(desktop, SystemColour::ButtonFace));
    setPalette(own);
    // On a dark desktop the railway picture keeps the standard light ground, on which its fixed
    // colours (black tracks and outlines, unlit lamps) are as visible as the rules' drawing has them.
    standardGround_ = schemeNeedsStandardGround(systemColour(desktop, SystemColour::ButtonFace).rgb() & 0xFFFFFF);
    schemePalette_ = standardGround_ ? standardPalette() : palette();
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
        connect(timer, &QTimer::timeout, this, [this, t] { deliver({EventKind::Tick, slot(t)}); });
        timers_[slot(t)] = timer;
    }
}

void Scheme::deliver(Event e)
{
    showUpdate(session_.deliver(e));
}

void Scheme::click(ControlId id, int value)
{
    showUpdate(session_.click(id, value, double(clock_.elapsed()), QApplication::doubleClickInterval()));
}

// The number in the variant field, as the view reads it: a variant there is, or the field shows
// the round's own again.
void Scheme::confirmVariant()
{
    auto* field = widget<QSpinBox>(ControlId::QuizVariant);
    if (const std::optional<int> v = parseVariant(field->cleanText().toStdString()))
        click(ControlId::QuizVariant, *v);
    else
        showControls(state());
}

// The guide and the round's result sheet: their buttons (and F1) open them, as the core's events;
// a panel closed by its button or Escape is the event that closes it. The sheet's panel prints the
// sheet on A4 by the usual dialog.
void Scheme::buildPanels()
{
    guide_.panel = new HtmlPanel(this, "Guide", toQString(guideDocumentTitle()), toQString(guideCloseCaption()));
    guide_.open = guideShown;
    guide_.html = [](const Scheme&) { return guideHtml(); };
    guide_.panel->text()->setAccessibleName(toQString(guidePanelTitle()));
    connect(guide_.panel, &QDialog::finished, this, [this] { deliver({EventKind::Guide, 0}); });
    sheet_.panel = new HtmlPanel(this, "ResultSheet", toQString(resultSheetTitle()), toQString(resultCloseCaption()),
                                 toQString(resultPrintCaption()));
    sheet_.open = [](const SchemeState& s) { return s.sheetOpen; };
    sheet_.html = [](const Scheme& w) { return resultSheetHtml(w.state(), w.session_.roundTimes()); };
    connect(sheet_.panel, &QDialog::finished, this, [this] { deliver({EventKind::QuizResult, 0}); });
    connect(sheet_.panel->printButton(), &QPushButton::clicked, this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, sheet_.panel);
        if (dialog.exec() == QDialog::Accepted)
            printSheet(printer);
    });
}

void Scheme::printSheet(QPrinter& printer) const
{
    printHtml(QString::fromStdString(resultSheetHtml(state(), session_.roundTimes())), printer);
}

// The text of a field as the core keeps it, once confirmed; the field shows what was kept.
void Scheme::confirmText(ControlId id)
{
    auto* field = widget<QLineEdit>(id);
    showUpdate(session_.enter(id, field->text().toStdString()));
    field->setText(toQString(controlText(state(), id)));
}

// F1 and Ctrl+P anywhere in the window: no control takes them, so they come up to the window.
void Scheme::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        // A name typed but not yet confirmed is taken before the guide opens over it.
        if (const std::optional<ControlId> id = focusWidget() ? controlOf(focusWidget()) : std::nullopt;
            id && control(*id).kind == ControlKind::TextField)
            confirmText(*id);
        deliver(*eventOf(ControlId::Guide));
        return;
    }
    // Ctrl+P: the window as the student sees it, to a printer or a PDF file, by the usual dialog.
    if (event->matches(QKeySequence::Print)) {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            printWindow(this, printer);
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* Scheme::guidePanel() const { return guide_.panel; }
QWidget* Scheme::sheetPanel() const { return sheet_.panel; }

// A panel shows while the core has it open, from the beginning of its text; closed, it gives the
// focus back to the control that had it when it opened.
void Scheme::showPanel(Panel& p)
{
    const bool open = p.open(state());
    if (open == p.onScreen)
        return;
    p.onScreen = open;
    if (open) {
        p.panel->openOver(this, QString::fromStdString(p.html(*this)));
        return;
    }
    // Closed by its button or Escape the panel has hidden itself already.
    p.panel->hide();
    if (p.from && controlEnabled(state(), *p.from))
        controlWidget(*p.from)->setFocus(Qt::OtherFocusReason);
    p.from.reset();
}

// "Начать новый тур?": asked once the event that raised it is shown, modal, "Нет" by default.
void Scheme::askQuestion()
{
    const std::optional<Question> q = questionOf(state());
    if (!q || asking_)
        return;
    asking_ = true;
    QMessageBox box(QMessageBox::Question, toQString(kWindowTitle), toQString(q->text), QMessageBox::NoButton, this);
    box.setObjectName("QuizQuestion");
    QPushButton* yes = box.addButton(toQString(q->yes), QMessageBox::YesRole);
    QPushButton* no = box.addButton(toQString(q->no), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    asking_ = false;
    deliver(box.clickedButton() == yes ? q->yesEvent : q->noEvent);
}

void Scheme::showUpdate(const Update& u)
{
    if (u.openAspectsOf)
        openAspectChoice(*u.openAspectsOf);
    if (questionOf(state()) && !asking_)
        QTimer::singleShot(0, this, [this] { askQuestion(); });
    // Behind an open panel every control is disabled: the focus comes back afterwards.
    for (Panel* p : {&guide_, &sheet_})
        if (!p->onScreen && p->open(state()))
            p->from = focusWidget() ? controlOf(focusWidget()) : std::nullopt;
    if (u.controlsChanged) {
        const std::optional<ControlId> focused = focusWidget() ? controlOf(focusWidget()) : std::nullopt;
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
    const QRegion changed = pixelsCovering(u.changed);
    if (!changed.isEmpty())
        update(changed);
}

void Scheme::showControls(const SchemeState& before)
{
    const SchemeState& s = state();
    for (const ControlGeometry& c : kControls) {
        QWidget* w = controlWidget(c.id);
        w->setEnabled(controlEnabled(s, c.id));
        switch (c.kind) {
        case ControlKind::OptionButton: widget<QAbstractButton>(c.id)->setText(toQString(controlText(s, c.id))); break;
        case ControlKind::CheckBox: widget<QAbstractButton>(c.id)->setChecked(controlSelected(s, c.id)); break;
        default: break;
        }
    }
    for (int g = 0; g < kRouteStepCount; ++g)
        showSelection(groups_[g], s, kGroupButtons[g]);
    for (const ControlGeometry& c : kGuideControls) {
        controlWidget(c.id)->setEnabled(controlEnabled(s, c.id));
        widget<QAbstractButton>(c.id)->setText(toQString(controlText(s, c.id)));
    }

    widget<QLabel>(ControlId::Heading)->setText(toQString(controlText(s, ControlId::Heading)));
    auto* info = widget<QLabel>(ControlId::Info);
    // A new text is announced, as the label's new name; in and out of the check, showQuiz says it.
    if (s.Info != before.Info && !s.quiz.active && !before.quiz.active)
        info->setText(toQString(controlText(s, ControlId::Info)));
    info->setVisible(controlVisible(s, ControlId::Info));
    showQuiz(before);
}

namespace {
// The pixels a picture can change, in tiles of 16 pixels a side: what its primitives can touch
// (the bounds a repaint covers) and the standard ground beneath them.
std::vector<QRect> reachOf(const Picture& picture, bool standardGround, const QSize& size)
{
    constexpr int kTile = 16;
    const int columns = (size.width() + kTile - 1) / kTile, rows = (size.height() + kTile - 1) / kTile;
    std::vector<char> touched(static_cast<std::size_t>(columns * rows), 0);
    const auto mark = [&](const QRect& r) {
        const QRect px = r & QRect(QPoint(0, 0), size);
        if (px.isEmpty())
            return;
        for (int y = px.top() / kTile; y <= px.bottom() / kTile; ++y)
            for (int x = px.left() / kTile; x <= px.right() / kTile; ++x)
                touched[static_cast<std::size_t>(y * columns + x)] = 1;
    };
    for (const Primitive& p : picture)
        mark(pixelsCovering(p.bounds));
    if (standardGround)
        mark(pixelsCovering(schemeArea()));
    std::vector<QRect> reach;  // each row of tiles a band, its runs of touched tiles one rectangle each
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns;) {
            if (touched[static_cast<std::size_t>(y * columns + x)] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < columns && touched[static_cast<std::size_t>(y * columns + x)] != 0)
                ++x;
            reach.emplace_back(start * kTile, y * kTile, (x - start) * kTile, kTile);
        }
    return reach;
}
}  // namespace

void Scheme::paintEvent(QPaintEvent* event)
{
    const auto draw = [&] {
        QPainter painter(this);
        if (standardGround_)
            painter.fillRect(pixelsCovering(schemeArea()) & event->rect(),
                             systemColour(schemePalette_, SystemColour::ButtonFace));
        paintScheme(painter, session_.picture(), schemePalette_, event->rect());
    };
    // A lamp's tick or a click repaints what changed, which no memo holds.
    if (event->rect() != rect()) {
        draw();
        return;
    }
    // The window painted once (at start-up) keeps nothing: memos are of paints that come again.
    if (!paintedWhole_) {
        paintedWhole_ = true;
        draw();
        return;
    }
    // The picture painted last is kept to tell whether this one is the same.
    if (session_.picture() != memoPicture_ || standardGround_ != memoStandardGround_) {
        memoPicture_ = session_.picture();
        memoStandardGround_ = standardGround_;
        memoReach_ = reachOf(memoPicture_, standardGround_, size());
        ++memoPictureNumber_;
    }
    memo_.paint(this, event, [&] {
        MemoKey key;
        key << memoPictureNumber_ << standardGround_ << schemePalette_.cacheKey();
        return key;
    }, draw, memoReach_);
}

namespace {
Point unitsAt(const QPointF& px)
{
    return {static_cast<int>(px.x() * kUnitsPerPixel), static_cast<int>(px.y() * kUnitsPerPixel)};
}
}  // namespace

void Scheme::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        session_.press(unitsAt(event->position()));
    else
        session_.cancelPress();
}

void Scheme::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
            showUpdate(session_.release(unitsAt(event->position())));
    }
}

bool Scheme::event(QEvent* event)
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

std::optional<ControlId> Scheme::controlOf(const QWidget* w) const
{
    for (const ControlGeometry& c : allControls())
        if (controlWidget(c.id) == w)
            return c.id;
    return std::nullopt;
}

bool Scheme::focusNextPrevChild(bool next)
{
    const std::optional<ControlId> target = nextFocus(state(), focusWidget() ? controlOf(focusWidget()) : std::nullopt, next);
    if (!target)
        return false;
    controlWidget(*target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Arrow keys select the next enabled option of the same group in the order shown on screen.
bool Scheme::moveSelection(ControlId from, bool forward)
{
    if (const std::optional<ControlId> target = arrowTarget(state(), from, forward)) {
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

void Scheme::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!focusWidget())
        controlWidget(ControlId::Route1_0)->setFocus(Qt::OtherFocusReason);
}

}  // namespace lumenar::ui
