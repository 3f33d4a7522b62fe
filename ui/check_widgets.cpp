// The widgets of the kinds the knowledge check adds, as the window builds them: the variant's
// number field, the check's text panel, the list of meanings, and each signal's stand-in with its
// list of aspects. The core decides what each shows and whether it takes input (show_quiz.cpp).
#include <QAccessible>
#include <QActionGroup>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "ui/aspect_choice_accessible.h"
#include "ui/check_widgets.h"
#include "ui/look.h"
#include "ui/meaning_marks.h"
#include "ui/signal_chooser.h"
#include "ui/trainer_window.h"
#include "view/control_state.h"
#include "view/quiz_panel.h"

namespace lumenar::ui {

QSpinBox* makeVariantField(QWidget* parent)
{
    auto* variant = new QSpinBox(parent);
    variant->setRange(kFirstVariant, kLastVariant);
    variant->setKeyboardTracking(false);
    variant->setFocusPolicy(Qt::StrongFocus);  // the wheel does not take the focus either
    return variant;
}

QPlainTextEdit* makeTextPanel(QWidget* parent)
{
    auto* panel = new QPlainTextEdit(parent);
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
    return panel;
}

// The meanings wrap within the list's width and scroll by pixels, so that a long one is read whole;
// each has its mark and a line after it (meaning_marks.h).
QListWidget* makeChoiceList(QWidget* parent)
{
    auto* meanings = new QListWidget(parent);
    meanings->setWordWrap(true);
    meanings->setTextElideMode(Qt::ElideNone);
    meanings->setSelectionMode(QAbstractItemView::SingleSelection);
    meanings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    meanings->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    meanings->setSpacing(1);
    meanings->setFocusPolicy(Qt::StrongFocus);
    meanings->setItemDelegate(new MeaningMarks(meanings));
    return meanings;
}

namespace {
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

void TrainerWindow::buildQuizControls()
{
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

}  // namespace lumenar::ui
