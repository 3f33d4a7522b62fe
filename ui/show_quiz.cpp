// The knowledge check's controls shown as the view describes them: the toggle, the variant, the
// length, the student's fields, the kinds of task, the score, the check's text panel, the
// question and its meanings, and what each signal's stand-in has chosen. Each text is announced
// once, as a screen reader hears it.
#include <QAccessible>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "ui/look.h"
#include "ui/signal_chooser.h"
#include "ui/trainer_window.h"
#include "view/control_state.h"
#include "view/presentation.h"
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
}  // namespace

// The labels whose texts are told to a screen reader once as they change or come into view (Qt
// announces a label's new text as its new name), shown here and not by their kind: Info, the
// score and a what-it-means task's question.
bool TrainerWindow::toldAsItChanges(ControlId id)
{
    return id == ControlId::Info || id == ControlId::QuizStatus || id == ControlId::QuizMeaningPrompt;
}

void TrainerWindow::showQuiz(const SchemeState& before)
{
    // A new text of Info is announced, as the label's new name, in the demonstration; in and out
    // of the check, as below.
    if (state().Info != before.Info && !state().quiz.active && !before.quiz.active)
        widget<QLabel>(ControlId::Info)->setText(textOf(state(), ControlId::Info));
    for (const ControlGeometry& c : kQuizControls)
        if (c.kind == ControlKind::ChoiceList)
            showChoices(c.id, before);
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
void TrainerWindow::showChoices(ControlId id, const SchemeState& before)
{
    const ControlId named = *presentationOf(id).labelledBy;
    auto* prompt = widget<QLabel>(named);
    auto* list = widget<QListWidget>(id);
    const bool shown = controlVisible(state(), id);
    const bool opens = shown && (!controlVisible(before, id) || before.quiz.task != state().quiz.task);
    if (!shown)
        return;
    const QString question = textOf(state(), named);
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

}  // namespace lumenar::ui
