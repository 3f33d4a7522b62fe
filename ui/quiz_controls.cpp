// The knowledge check's controls in the window: the toggle, the variant, "Проверить", the next
// task, the score, the check's text panel and the signals' stand-ins with their aspect lists.
// The core decides what each shows and whether it takes input; this file only shows it.
#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "model/quiz_state.h"
#include "quiz/aspect_names.h"
#include "quiz/quiz_actions.h"
#include "quiz/quiz_texts.h"
#include "ui/look.h"
#include "ui/scheme_window.h"
#include "ui/signal_chooser.h"
#include "view/control_texts.h"
#include "view/focus.h"

namespace lumenar::ui {

namespace {
QString textOf(const SchemeState& s, ControlId id)
{
    const std::string text = controlText(s, id);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

void Scheme::buildQuizControls()
{
    auto* toggle = widget<QPushButton>(ControlId::QuizToggle);
    connect(toggle, &QPushButton::clicked, this, [this] { deliver([](SchemeState& s) { return clickQuizToggle(s); }); });
    connect(widget<QPushButton>(ControlId::QuizCheck), &QPushButton::clicked, this,
            [this] { deliver([](SchemeState& s) { return clickQuizCheck(s); }); });
    connect(widget<QPushButton>(ControlId::QuizNext), &QPushButton::clicked, this,
            [this] { deliver([](SchemeState& s) { return clickQuizNext(s); }); });

    auto* variant = widget<QSpinBox>(ControlId::QuizVariant);
    variant->setRange(kFirstVariant, kLastVariant);
    connect(variant, &QSpinBox::valueChanged, this, [this](int v) {
        if (v != state_.quiz.variant)
            deliver([v](SchemeState& s) { return setQuizVariant(s, v); });
    });
    widget<QLabel>(ControlId::QuizVariantLabel)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    widget<QLabel>(ControlId::QuizVariantLabel)->setBuddy(variant);
    widget<QLabel>(ControlId::QuizStatus)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* panel = widget<QPlainTextEdit>(ControlId::QuizInfo);
    panel->setReadOnly(true);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    panel->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    panel->setFocusPolicy(Qt::NoFocus);  // read by the screen reader as each new text arrives
    panel->setBackgroundRole(QPalette::Window);
    panel->viewport()->setAutoFillBackground(false);

    for (SignalIndex signal : kSignals) {
        auto* chooser = widget<SignalChooserWidget>(kQuizSignals[slot(signal)]);
        chooser->setFocusPolicy(Qt::StrongFocus);
        chooser->setToolTip(toQString(quizText(QuizText::ChooseTooltip)));
        chooser->setAccessibleName(toQString(kDesignations[slot(signal)].caption));
        connect(chooser, &QAbstractButton::clicked, this, [this, signal] { openAspectChoice(signal); });
    }
}

void Scheme::syncQuiz(const SchemeState& before)
{
    for (const ControlGeometry& c : kQuizControls) {
        QWidget* w = controlWidget(c.id);
        w->setVisible(controlVisible(state_, c.id));
        w->setEnabled(controlEnabled(state_, c.id));
    }
    auto* toggle = widget<QPushButton>(ControlId::QuizToggle);
    toggle->setText(textOf(state_, ControlId::QuizToggle));
    widget<QLabel>(ControlId::QuizVariantLabel)->setText(textOf(state_, ControlId::QuizVariantLabel));
    widget<QPushButton>(ControlId::QuizCheck)->setText(textOf(state_, ControlId::QuizCheck));
    widget<QPushButton>(ControlId::QuizNext)->setText(textOf(state_, ControlId::QuizNext));
    {
        auto* variant = widget<QSpinBox>(ControlId::QuizVariant);
        const QSignalBlocker quiet(variant);
        variant->setValue(state_.quiz.variant);
    }
    auto* status = widget<QLabel>(ControlId::QuizStatus);
    const QString statusText = textOf(state_, ControlId::QuizStatus);
    if (status->text() != statusText)
        status->setText(statusText);  // announced as the label's new name

    // The check's texts, announced once each.
    const std::string text = controlText(state_, ControlId::QuizInfo);
    if (state_.quiz.active && (text != controlText(before, ControlId::QuizInfo) || !before.quiz.active)) {
        auto* panel = widget<QPlainTextEdit>(ControlId::QuizInfo);
        panel->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        panel->setAccessibleName(panel->toPlainText());
    }
    for (SignalIndex signal : kSignals) {
        const std::string said = quizSignalDescription(state_, signal);
        if (state_.quiz.active && (!before.quiz.active || said != quizSignalDescription(before, signal)))
            widget<SignalChooserWidget>(kQuizSignals[slot(signal)])
                ->setAccessibleDescription(QString::fromUtf8(said.data(), static_cast<qsizetype>(said.size())));
    }
}

// The aspects the signal's head can show, as a list the keyboard and a screen reader use; the
// one chosen so far is checked.
void Scheme::openAspectChoice(SignalIndex signal)
{
    if (!quizAspectChoiceOpen(state_))
        return;
    QMenu menu(this);
    menu.setObjectName("QuizAspects");
    menu.setTitle(toQString(kDesignations[slot(signal)].caption));
    menu.setFont(fontFor(kCheckBoxFont));
    for (const AspectChoice& choice : aspectChoices(signal)) {
        QAction* action = menu.addAction(toQString(choice.name));
        action->setCheckable(true);
        action->setChecked(state_.quiz.chosen[slot(signal)] == choice.code);
        const AspectCode code = choice.code;
        connect(action, &QAction::triggered, this,
                [this, signal, code] { deliver([signal, code](SchemeState& s) { return clickQuizAspect(s, slot(signal), code); }); });
    }
    const QRect head = toPxRect(kClickAreas[slot(signal)]);
    menu.exec(mapToGlobal(head.bottomLeft()));
}

}  // namespace lumenar::ui
