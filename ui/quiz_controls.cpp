// The knowledge check's controls in the window: the toggle, the variant, "Проверить", the next
// task, the score, the check's text panel and the signals' stand-ins with their aspect lists.
// The core decides what each shows and whether it takes input; this file only shows it.
#include <QAccessible>
#include <QActionGroup>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "ui/aspect_choice_accessible.h"
#include "ui/look.h"
#include "ui/scheme_window.h"
#include "ui/signal_chooser.h"
#include "view/control_state.h"
#include "view/focus.h"
#include "view/quiz_panel.h"

namespace lumenar::ui {

namespace {
QString textOf(const SchemeState& s, ControlId id)
{
    const std::string text = controlText(s, id);
    return toQString(text);
}

// Shows a label's text and has it announced once: Qt announces a new text as the label's new name;
// a text the label already had is announced only when `again`, as when the label comes into view
// with it. A hidden label announces nothing, so the check's labels are written only while shown.
void showAnnounced(QLabel* label, const QString& text, bool again)
{
    if (label->text() != text) {
        label->setText(text);
    } else if (again && label->isVisible() && QAccessible::isActive()) {
        QAccessibleEvent named(label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
}

// Each signal's list, made once: the aspects its head can show, checkable, one at a time.
QMenu* makeAspectMenu(SignalChooserWidget* chooser, const SchemeState& s, SignalIndex signal)
{
    auto* menu = new QMenu(chooser);
    menu->setObjectName("QuizAspects");
    menu->setTitle(toQString(kDesignations[slot(signal)].caption));
    menu->setFont(fontFor(kCheckBoxFont));
    auto* group = new QActionGroup(menu);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (const AspectOption& choice : aspectOptions(s, signal)) {
        QAction* action = menu->addAction(toQString(choice.name));
        action->setCheckable(true);
        action->setData(static_cast<int>(choice.code));
        group->addAction(action);
        QObject::connect(action, &QAction::toggled, action, [action] { announceChecked(action); });
    }
    announceItemsShown(menu);
    chooser->setAspectMenu(menu);
    return menu;
}
}  // namespace

void Scheme::buildQuizControls()
{
    auto* variant = widget<QSpinBox>(ControlId::QuizVariant);
    variant->setRange(kFirstVariant, kLastVariant);
    variant->setKeyboardTracking(false);
    variant->setFocusPolicy(Qt::StrongFocus);  // the wheel does not take the focus either
    widget<QLabel>(ControlId::QuizVariantLabel)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    widget<QLabel>(ControlId::QuizVariantLabel)->setBuddy(variant);
    widget<QLabel>(ControlId::QuizStatus)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The student's fields: named by their labels, at most as long as the core keeps.
    widget<QLabel>(ControlId::QuizStudentLabel)->setBuddy(widget<QLineEdit>(ControlId::QuizStudent));
    widget<QLabel>(ControlId::QuizGroupLabel)->setBuddy(widget<QLineEdit>(ControlId::QuizGroup));
    widget<QLabel>(ControlId::QuizStudentLabel)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    widget<QLabel>(ControlId::QuizGroupLabel)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (ControlId id : {ControlId::QuizStudent, ControlId::QuizGroup})
        widget<QLineEdit>(id)->setMaxLength(static_cast<int>(kStudentFieldLength));
    // The length's options are told by the label before them.
    for (ControlId id : kQuizLengthButtons)
        widget<QAbstractButton>(id)->setAccessibleDescription(toQString(controlText(state(), ControlId::QuizLengthLabel)));

    auto* panel = widget<QPlainTextEdit>(ControlId::QuizInfo);
    panel->setReadOnly(true);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    panel->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A stop of the focus order, so that a keyboard scrolls the whole text; the screen reader
    // hears each new text as it arrives.
    panel->setFocusPolicy(Qt::StrongFocus);
    panel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    panel->setBackgroundRole(QPalette::Window);
    panel->viewport()->setAutoFillBackground(false);

    // The meanings wrap within the list's width and scroll by pixels, so that a long one is read whole.
    auto* meanings = widget<QListWidget>(ControlId::QuizMeanings);
    meanings->setWordWrap(true);
    meanings->setTextElideMode(Qt::ElideNone);
    meanings->setSelectionMode(QAbstractItemView::SingleSelection);
    meanings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    meanings->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    meanings->setSpacing(1);
    meanings->setFocusPolicy(Qt::StrongFocus);
    widget<QLabel>(ControlId::QuizMeaningPrompt)->setWordWrap(true);
    widget<QLabel>(ControlId::QuizMeaningPrompt)->setBuddy(meanings);

    static const bool accessible = [] {
        QAccessible::installFactory(aspectChoiceAccessible);
        return true;
    }();
    (void)accessible;
    for (SignalIndex signal : kSignals) {
        auto* chooser = widget<SignalChooserWidget>(kQuizSignals[slot(signal)]);
        chooser->setFocusPolicy(Qt::StrongFocus);
        chooser->setToolTip(toQString(choiceTooltip()));
        chooser->setAccessibleName(toQString(kDesignations[slot(signal)].caption));
        makeAspectMenu(chooser, state(), signal);
    }
}

void Scheme::showQuiz(const SchemeState& before)
{
    for (const ControlGeometry& c : kQuizControls) {
        QWidget* w = controlWidget(c.id);
        w->setVisible(controlVisible(state(), c.id));
        w->setEnabled(controlEnabled(state(), c.id));
    }
    auto* toggle = widget<QPushButton>(ControlId::QuizToggle);
    toggle->setText(textOf(state(), ControlId::QuizToggle));
    toggle->setChecked(controlSelected(state(), ControlId::QuizToggle));
    widget<QLabel>(ControlId::QuizVariantLabel)->setText(textOf(state(), ControlId::QuizVariantLabel));
    widget<QLabel>(ControlId::QuizLengthLabel)->setText(textOf(state(), ControlId::QuizLengthLabel));
    for (ControlId id : kQuizLengthButtons)
        widget<QAbstractButton>(id)->setChecked(controlSelected(state(), id));
    widget<QLabel>(ControlId::QuizStudentLabel)->setText(textOf(state(), ControlId::QuizStudentLabel));
    widget<QLabel>(ControlId::QuizGroupLabel)->setText(textOf(state(), ControlId::QuizGroupLabel));
    for (ControlId id : {ControlId::QuizStudent, ControlId::QuizGroup}) {
        auto* field = widget<QLineEdit>(id);
        if (!field->hasFocus())  // never under the student's fingers
            field->setText(textOf(state(), id));
    }
    widget<QAbstractButton>(ControlId::QuizExam)->setText(textOf(state(), ControlId::QuizExam));
    widget<QAbstractButton>(ControlId::QuizExam)->setChecked(controlSelected(state(), ControlId::QuizExam));
    for (ControlId id : kQuizKindBoxes) {
        widget<QAbstractButton>(id)->setText(textOf(state(), id));
        widget<QAbstractButton>(id)->setChecked(controlSelected(state(), id));
    }
    showMeanings(before);
    widget<QPushButton>(ControlId::QuizCheck)->setText(textOf(state(), ControlId::QuizCheck));
    widget<QPushButton>(ControlId::QuizNext)->setText(textOf(state(), ControlId::QuizNext));
    widget<QPushButton>(ControlId::QuizResult)->setText(textOf(state(), ControlId::QuizResult));
    {
        auto* variant = widget<QSpinBox>(ControlId::QuizVariant);
        const QSignalBlocker quiet(variant);
        variant->setValue(parseVariant(controlText(state(), ControlId::QuizVariant)).value_or(kFirstVariant));
    }

    // The check's texts, announced once each: when they change, and all of them as the check starts.
    // Back in the demonstration, Info says again what to do; while the check is on, the check's panel
    // says it in Info's place.
    const bool starting = state().quiz.active && !before.quiz.active;
    if (state().quiz.active)
        showAnnounced(widget<QLabel>(ControlId::QuizStatus), textOf(state(), ControlId::QuizStatus), starting);
    else if (before.quiz.active)
        showAnnounced(widget<QLabel>(ControlId::Info), textOf(state(), ControlId::Info), true);
    const std::string text = controlText(state(), ControlId::QuizInfo);
    if (state().quiz.active && (text != controlText(before, ControlId::QuizInfo) || starting)) {
        auto* panel = widget<QPlainTextEdit>(ControlId::QuizInfo);
        panel->setPlainText(toQString(text));
        // Qt announces it whether or not it is new; the core's own text, as toPlainText() would
        // give the route labels' no-break spaces as plain ones.
        panel->setAccessibleName(toQString(text));
    }
    // The stand-ins say what is chosen while they are shown, and all of it as they come into view.
    for (SignalIndex signal : kSignals) {
        const ControlId id = kQuizSignals[slot(signal)];
        const bool choosing = controlVisible(state(), id);
        const bool choiceOpens = choosing && !controlVisible(before, id);
        auto* chooser = widget<SignalChooserWidget>(id);
        const std::string said = choiceDescription(state(), signal);
        if (choosing && (choiceOpens || said != choiceDescription(before, signal)))
            chooser->setAccessibleDescription(toQString(said));
        // The list shows the aspect chosen, or none.
        const std::vector<AspectOption> options = aspectOptions(state(), signal);
        const QList<QAction*> actions = chooser->aspectMenu()->actions();
        for (std::size_t i = 0; i < options.size(); ++i)
            actions[static_cast<qsizetype>(i)]->setChecked(options[i].chosen);
    }
}

// A what-it-means task's question and its meanings, the one picked selected; a new task's list is
// filled anew and shown from its top, and its question is announced as it comes into view.
void Scheme::showMeanings(const SchemeState& before)
{
    auto* prompt = widget<QLabel>(ControlId::QuizMeaningPrompt);
    auto* list = widget<QListWidget>(ControlId::QuizMeanings);
    const bool shown = controlVisible(state(), ControlId::QuizMeanings);
    const bool opens = shown && (!controlVisible(before, ControlId::QuizMeanings) || before.quiz.task != state().quiz.task);
    if (!shown)
        return;
    const QString question = textOf(state(), ControlId::QuizMeaningPrompt);
    showAnnounced(prompt, question, opens);
    list->setAccessibleName(question);
    const QSignalBlocker quiet(list);
    const std::vector<MeaningOption> options = meaningOptions(state());
    // A new round may ask the same head at the same task, in another order: the texts decide.
    bool same = list->count() == static_cast<int>(options.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text() == toQString(options[static_cast<std::size_t>(i)].text);
    if (opens || !same) {
        list->clear();
        for (const MeaningOption& option : options)
            list->addItem(toQString(option.text));
        list->scrollToTop();
    }
    int chosen = -1;
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].chosen)
            chosen = static_cast<int>(i);
    if (chosen < 0) {
        // No current index at all: a list with none would make its first row current (a pick)
        // as soon as the keyboard's focus reached it.
        list->clearSelection();
        list->setCurrentIndex(QModelIndex());
    } else {
        list->setCurrentRow(chosen);
    }
}

// The aspects the signal's head can show, as a list the keyboard and a screen reader use; the
// one chosen so far is checked, and the list opens on it, so that a reader says it first.
void Scheme::openAspectChoice(SignalIndex signal)
{
    if (!controlEnabled(state(), kQuizSignals[slot(signal)]))
        return;
    if (QWidget* open = QApplication::activePopupWidget())
        open->close();  // one list at a time
    QMenu* menu = widget<SignalChooserWidget>(kQuizSignals[slot(signal)])->aspectMenu();
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions())
        if (action->isChecked())
            chosen = action;
    menu->setActiveAction(nullptr);  // with none chosen, none: Down goes to the first
    if (chosen)
        QTimer::singleShot(0, menu, [menu, chosen] {
            if (menu->isVisible() && !menu->activeAction())
                menu->setActiveAction(chosen);
        });
    const QRect head = toPxRect(kClickAreas[slot(signal)]);
    menu->exec(mapToGlobal(head.bottomLeft()));
}

}  // namespace lumenar::ui
