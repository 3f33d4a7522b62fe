// What opens over the window: the guide and the round's result sheet as panels of the core's
// HTML, the question "Начать новый тур?", and a signal's list of aspects in the knowledge check.
// Each opens and closes as the core says; closing one by its button or Escape is the core's event.
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include "ui/html_panel.h"
#include "ui/look.h"
#include "ui/signal_chooser.h"
#include "ui/trainer_window.h"
#include "view/control_state.h"
#include "view/focus.h"
#include "view/guide.h"
#include "view/result_sheet.h"

namespace lumenar::ui {

// The guide and the round's result sheet: their buttons (and F1) open them, as the core's events;
// a panel closed by its button or Escape is the event that closes it. The sheet's panel prints the
// sheet on A4 by the usual dialog.
void TrainerWindow::buildPanels()
{
    guide_.panel = new HtmlPanel(this, "Guide", toQString(guideDocumentTitle()), toQString(guideCloseCaption()));
    guide_.open = guideShown;
    guide_.html = [](const TrainerWindow&) { return guideHtml(); };
    guide_.panel->text()->setAccessibleName(toQString(guidePanelTitle()));
    connect(guide_.panel, &QDialog::finished, this, [this] { deliver({EventKind::Guide, 0}); });
    sheet_.panel = new HtmlPanel(this, "ResultSheet", toQString(resultSheetTitle()), toQString(resultCloseCaption()),
                                 toQString(resultPrintCaption()));
    sheet_.panel->text()->document()->setDefaultStyleSheet(toQString(resultSheetStyle()));
    sheet_.open = [](const SchemeState& s) { return s.sheetOpen; };
    sheet_.html = [](const TrainerWindow& w) { return resultSheetHtml(w.state(), w.session_.roundTimes()); };
    connect(sheet_.panel, &QDialog::finished, this, [this] { deliver({EventKind::QuizResult, 0}); });
    connect(sheet_.panel->printButton(), &QPushButton::clicked, this, [this] { printSheetByDialog(); });
}

QWidget* TrainerWindow::guidePanel() const { return guide_.panel; }
QWidget* TrainerWindow::sheetPanel() const { return sheet_.panel; }

// A panel shows while the core has it open, from the beginning of its text; closed, it gives the
// focus back to the control that had it when it opened.
void TrainerWindow::showPanel(Panel& p)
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
    if (const std::optional<ControlId> back = focusBack(state(), p.from))
        controlWidget(*back)->setFocus(Qt::OtherFocusReason);
    p.from.reset();
}

// "Начать новый тур?": asked once the event that raised it is shown, modal, "Нет" by default.
void TrainerWindow::askQuestion()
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

// The aspects the signal's head can show, as a list the keyboard and a screen reader use; the
// one chosen so far is checked, and the list opens on it highlighted (on the first where none is
// chosen yet), so that Enter takes it and a reader says it first, as the page's list does.
void TrainerWindow::openAspectChoice(SignalIndex signal)
{
    if (!controlEnabled(state(), kQuizSignals[slot(signal)]))
        return;
    if (QWidget* open = QApplication::activePopupWidget())
        open->close();  // one list at a time
    QMenu* menu = widget<SignalChooserWidget>(kQuizSignals[slot(signal)])->aspectMenu();
    QAction* current = menu->actions().value(0);
    for (QAction* action : menu->actions())
        if (action->isChecked())
            current = action;
    menu->setActiveAction(nullptr);
    // A menu takes its highlight only once it is on the screen.
    if (current)
        QTimer::singleShot(0, menu, [menu, current] {
            if (menu->isVisible() && !menu->activeAction())
                menu->setActiveAction(current);
        });
    menu->setFont(fontFor(kCheckBoxFont, fit_.scale, logicalDpiY()));
    const QRect head = toWindow(toPx(kClickAreas[slot(signal)]));
    menu->exec(mapToGlobal(head.bottomLeft()));
}

}  // namespace lumenar::ui
