// The knowledge check as a student works it in the window: one task of each kind solved by mouse
// and one by keyboard alone, checked on the rendered pixels and the texts shown.
// CTest runs this under xvfb-run, on a real X server.
#include <csignal>
#include <cstdio>
#include <cstring>

#include <sys/prctl.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSpinBox>
#include <QWheelEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include "actions/user_actions.h"
#include "app/application.h"
#include "model/geometry.h"
#include "model/signals.h"
#include "quiz/aspect_names.h"
#include "quiz/knowledge.h"
#include "quiz/quiz.h"
#include "quiz/quiz_offers.h"
#include "quiz/quiz_order.h"
#include "quiz/round_plan.h"
#include "quiz/route_demonstration.h"
#include "tests/window_answers.h"
#include "ui/look.h"
#include "ui/round_store.h"
#include "ui/trainer_window.h"
#include "view/quiz_panel.h"
#include "view/round_log.h"

using namespace lumenar;
using lumenar::ui::RoundStore;
using lumenar::ui::TrainerWindow;
using lumenar::testing::answerRight;
using lumenar::testing::answerWrong;

namespace {

QPoint centreOf(const Rect& r) { return QPoint(r.left + r.width / 2, r.top + r.height / 2) / kUnitsPerPixel; }
QPoint centreOf(LampId lamp) { return centreOf(geometryOf(lamp).box); }
// The argument that makes this program the child of aKilledWindowLosesNothingAnswered.
constexpr char kMidRoundArgument[] = "--keep-a-round-until-killed";

QString qtText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The colour a lamp shows in its aspect, written independently of the model's values.
QColor litColour(LampColour c)
{
    switch (c) {
    case LampColour::Unlit: return QColor(0x40, 0x40, 0x40);
    case LampColour::Red: return QColor(255, 0, 0);
    case LampColour::Yellow: return QColor(255, 255, 0);
    case LampColour::Green: return QColor(0, 255, 0);
    case LampColour::White: return QColor(255, 255, 255);
    }
    return {};
}

// The frame a check draws round a signal's head, on its left edge.
QPoint markPixelOf(SignalIndex signal)
{
    const Rect& area = kClickAreas[slot(signal)];
    return QPoint(area.left / kUnitsPerPixel + 1, (area.top + area.height / 2) / kUnitsPerPixel);
}
bool isMarkRight(QColor c) { return c.green() > 120 && c.red() < 60 && c.blue() < 60; }
bool isMarkWrong(QColor c) { return c.red() > 180 && c.green() < 60 && c.blue() < 60; }

// A printed PDF read back: its pages' count and each page's words.
struct PrintedPdf {
    int pages = 0;
    QStringList texts;
};
PrintedPdf readPdf(const QString& pdf)
{
    PrintedPdf read;
    QProcess info;
    info.start("pdfinfo", {pdf});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return read;
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput()));
    read.pages = pages.captured(1).toInt();
    QProcess words;
    words.start("pdftotext", {"-layout", pdf, "-"});
    if (!words.waitForFinished(30000) || words.exitCode() != 0)
        return read;
    read.texts = QString::fromUtf8(words.readAllStandardOutput()).split(u'\f');
    if (!read.texts.isEmpty() && read.texts.back().trimmed().isEmpty())
        read.texts.removeLast();
    return read;
}

// What the printed sheet must show, page by page: the student and "стр. N из M" at the head of
// each (so no page ran over into another), each task on one page, and the pages the core counted.
QString printedSheetFault(const PrintedPdf& pdf, int tasks, const QString& student)
{
    if (pdf.pages != pdf.texts.size())
        return QString("%1 pages, %2 read").arg(pdf.pages).arg(pdf.texts.size());
    for (int page = 1; page <= pdf.pages; ++page) {
        const QString head = pdf.texts[page - 1].trimmed().section(u'\n', 0, 0);
        if (!head.contains(student) || !head.contains(QString::fromUtf8("стр. %1 из %2").arg(page).arg(pdf.pages)))
            return QString("page %1 begins \"%2\"").arg(page).arg(head);
    }
    for (int task = 1; task <= tasks; ++task) {
        const QString name = QString::fromUtf8("Задание %1. ").arg(task);
        if (pdf.texts.filter(name).size() != 1)
            return name + "on " + QString::number(pdf.texts.filter(name).size()) + " pages";
    }
    return {};
}

// A field's text confirmed, as leaving the field does.
void enterText(TrainerWindow& window, ControlId id, const QString& text)
{
    auto* field = window.widget<QLineEdit>(id);
    field->setText(text);
    emit field->editingFinished();
}

// A round well under way, every setting away from its default: variant 5, 12 tasks, practice, two
// kinds, a name and a group; the first task answered right and checked, the second (which route)
// half answered.
void bringMidRound(TrainerWindow& window)
{
    window.deliver({EventKind::QuizToggle});
    window.deliver({EventKind::QuizVariant, 5});
    window.deliver({EventKind::QuizLength, 1});
    window.deliver({EventKind::QuizKinds, static_cast<int>(QuizKind::Meaning)});
    enterText(window, ControlId::QuizStudent, QString::fromUtf8("Петров Пётр"));
    enterText(window, ControlId::QuizGroup, QString::fromUtf8("ПС-21"));
    answerRight(window);
    window.deliver({EventKind::QuizCheck});
    window.deliver({EventKind::QuizNext});
    window.deliver({EventKind::Route1, static_cast<int>(window.state().quiz.route.start)});
}

}  // namespace

class QuizWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TrainerWindow> window;

    QWidget* control(ControlId id) const { return window->controlWidget(id); }
    QImage picture() const { return window->grab().toImage(); }
    const QuizState& quiz() const { return window->state().quiz; }
    // The rows of a test run once by mouse and once by keyboard.
    static void byMouseAndByKeyboard()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("by mouse") << false;
        QTest::newRow("by keyboard") << true;
    }
    // What the station's own rules show for the task's route.
    SchemeState rightAnswer() const { return demonstrate(quiz().route); }

    // The aspect list is a popup menu; once it is open, `choose` picks from it as a user does.
    void whenTheListOpens(std::function<void(QMenu*)> choose)
    {
        QTimer::singleShot(0, this, [choose] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY2(menu, "no aspect list opened");
            choose(menu);
        });
    }
    static void pickByMouse(QMenu* menu, const QString& name)
    {
        for (QAction* a : menu->actions())
            if (a->text() == name) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        menu->close();
        QFAIL(qPrintable("no aspect " + name + " in the list"));
    }
    // Down arrows from the aspect the list opens on to the one named, then Return.
    static void pickByKeyboard(QMenu* menu, const QString& name)
    {
        const QList<QAction*> actions = menu->actions();
        const auto at = std::find_if(actions.begin(), actions.end(), [&](QAction* a) { return a->text() == name; });
        if (at == actions.end()) {
            menu->close();
            QFAIL(qPrintable("no aspect " + name + " in the list"));
        }
        // The list opens on the aspect chosen, or on the first, highlighted.
        if (!QTest::qWaitFor([menu] { return menu->activeAction() != nullptr; })) {
            menu->close();
            QFAIL("the list opens with nothing highlighted");
        }
        const QAction* expected = actions.front();
        for (const QAction* a : actions)
            if (a->isChecked())
                expected = a;
        if (menu->activeAction() != expected) {
            menu->close();
            QFAIL(qPrintable("the list opens on " + menu->activeAction()->text()));
        }
        for (qsizetype from = actions.indexOf(menu->activeAction()), to = at - actions.begin(); from != to; from += from < to ? 1 : -1)
            QTest::keyClick(menu, from < to ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(menu, Qt::Key_Return);
    }

    int rightMeaningRow() const { return testing::rightMeaningRow(quiz()); }

    void answerRightByEvents() { answerRight(*window); }

    // Into the check, its first two tasks answered right and left by "Следующее задание" from the
    // keyboard: the third asks what an aspect means.
    void toTheFirstMeaningTask()
    {
        QTest::mouseClick(control(ControlId::QuizToggle), Qt::LeftButton);
        for (int task = 0; task < 2; ++task) {
            answerRightByEvents();
            window->deliver({EventKind::QuizCheck});
            tabTo(ControlId::QuizNext);
            pressFocused();
        }
        QCOMPARE(quiz().kind, QuizKind::Meaning);
    }

    void pressFocused(Qt::Key key = Qt::Key_Space) { QTest::keyClick(window->focusWidget(), key); }
    // A control pressed as a student does: clicked, or reached by Tab and pressed with the key.
    void press(ControlId id, bool byKeyboard, Qt::Key key = Qt::Key_Space)
    {
        if (!byKeyboard) {
            QTest::mouseClick(control(id), Qt::LeftButton);
            return;
        }
        tabTo(id);
        pressFocused(key);
    }
    void tabTo(ControlId id)
    {
        for (int i = 0; i < 60 && window->focusWidget() != control(id); ++i)
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QCOMPARE(window->focusWidget(), control(id));
    }

    void checkLampsShow(const SchemeState& shown, SignalIndex signal, const char* when)
    {
        const QImage image = picture();
        for (int i = 0; i < lampCountOf(signal); ++i) {
            const LampId lamp = lampOf(signal, i);
            // A flashing lamp may be in either phase.
            const QColor seen = image.pixelColor(centreOf(lamp));
            const bool ok = seen == litColour(shown.lamp(lamp)) ||
                            (seen == litColour(LampColour::Unlit) && window->state().lamp(lamp) == LampColour::Unlit);
            QVERIFY2(ok, qPrintable(QString("%1: lamp %2 of signal %3").arg(when).arg(i).arg(slot(signal))));
        }
    }

    // Each test's own data folder, as the environment names it to the store: no test finds another's
    // round kept, nor touches the user's.
    std::unique_ptr<QTemporaryDir> data;
    std::unique_ptr<RoundStore> store;

    // A window keeping its round in the test's data folder, as the trainer's start makes one.
    void openWindow()
    {
        window.reset();
        store = std::make_unique<RoundStore>();
        window = std::make_unique<TrainerWindow>(store.get());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // The title bar's close button: the window manager's request reaches the window's QWindow as
    // a close event, which Qt hands on to the widget.
    void closeByTitleBar()
    {
        QCloseEvent close;
        QApplication::sendEvent(window->windowHandle(), &close);
        QVERIFY(close.isAccepted());
        QTRY_VERIFY(!window->isVisible());
    }
    QString panelText() const { return static_cast<QPlainTextEdit*>(control(ControlId::QuizInfo))->toPlainText(); }

    // A setting changed, the question "Начать новый тур?" answered "Да" where it is asked (the
    // window asks once the event is shown).
    void settle(Event e)
    {
        window->deliver(e);
        if (newRoundAsked(quiz()))
            whenAsked(QString::fromUtf8("Да"));
        QTRY_VERIFY(!asked() && !newRoundAsked(quiz()));
    }
    // The kinds of task asked, switched one by one (never none).
    void setKinds(std::uint8_t kinds)
    {
        for (bool on : {true, false})
            for (int k = 0; k < 3; ++k)
                if (((kinds & (1 << k)) != 0) == on && ((quiz().kinds & (1 << k)) != 0) != on)
                    settle({EventKind::QuizKinds, k});
        QCOMPARE(quiz().kinds, kinds);
    }

    // A round played to its summary: the tasks at the places given answered wrong, the rest
    // right; in practice each checked and left by "Следующее задание" (after the last, "Итоги"),
    // in an exam each taken by "Ответить". "Повторить ошибки" shows at no task of it.
    void playRound(const QList<int>& wrongTasks)
    {
        for (int task = 0; task < roundLength(quiz()); ++task) {
            QVERIFY2(!control(ControlId::QuizMistakes)->isVisible(), qPrintable(QString("at task %1").arg(task + 1)));
            if (wrongTasks.contains(task))
                answerWrong(*window);
            else
                answerRightByEvents();
            window->deliver({EventKind::QuizCheck});
            if (!quiz().exam) {
                QVERIFY(!control(ControlId::QuizMistakes)->isVisible());
                window->deliver({EventKind::QuizNext});
            }
        }
        QCOMPARE(quiz().phase, QuizPhase::RoundOver);
    }
    QStringList panelLines() const { return panelText().split('\n'); }
    // The summary's lines that say what is mastered and what not yet.
    QStringList progressLinesShown() const
    {
        QStringList lines;
        for (const QString& line : panelLines())
            if (line.startsWith(QString::fromUtf8("Освоено: ")) || line.startsWith(QString::fromUtf8("Ещё не освоены ")))
                lines << line;
        return lines;
    }
    // What the task at hand asks, as the scheme and the list show it.
    QuizItem itemAsked() const { return itemOf(QuizTask{quiz().kind, quiz().route, quiz().signal, quiz().shown}); }

private slots:
    void init()
    {
        data = std::make_unique<QTemporaryDir>();
        QVERIFY(data->isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(data->path()));
        openWindow();
    }
    void cleanup()
    {
        window.reset();
        store.reset();
        data.reset();
    }

    // In the check a screen reader hears of a signal only what its lamps show, the aspect's name:
    // the meaning names the kind of track and the next signal's state, half the answer.
    void theSignalsAreDescribedByTheAspectsNameOnly()
    {
        const auto descriptionOf = [this](SignalIndex signal) {
            QAccessibleInterface* scheme = QAccessible::queryAccessibleInterface(window.get());
            for (int i = 0; i < scheme->childCount(); ++i) {
                QAccessibleInterface* child = scheme->child(i);
                if (child && child->role() == QAccessible::Graphic &&
                    child->text(QAccessible::Name) == qtText(kDesignations[slot(signal)].caption))
                    return child->text(QAccessible::Description);
            }
            return QString("no such signal");
        };
        QTest::mouseClick(control(ControlId::QuizToggle), Qt::LeftButton);
        QCOMPARE(quiz().kind, QuizKind::Aspects);
        // A which-aspects task: each signal as the student lights it.
        for (SignalIndex signal : kSignals) {
            const AspectCode code = aspectChoices(signal).back().code;
            window->deliver({EventKind::QuizAspect, slot(signal), static_cast<int>(code)});
            QCOMPARE(descriptionOf(signal), qtText(aspectName(signal, code)));
            QVERIFY(!descriptionOf(signal).contains(" - "));
        }
        window->deliver({EventKind::QuizCheck});
        window->deliver({EventKind::QuizNext});
        // A which-route task: the six aspects the route shows, by name only.
        QCOMPARE(quiz().kind, QuizKind::Route);
        for (SignalIndex signal : kSignals) {
            QCOMPARE(descriptionOf(signal), qtText(aspectName(signal, window->state().aspect(signal))));
            QVERIFY(!descriptionOf(signal).contains(" - "));
        }
    }

    // The keys work on the check's controls as the README has them, as in the page: Down on a
    // signal's stand-in opens its list, Enter presses a focused button, the focus goes on from a
    // button that its own press disables, and a new task takes the focus to its first answer.
    void theKeysWorkAsInThePage()
    {
        tabTo(ControlId::QuizToggle);
        pressFocused(Qt::Key_Return);
        QVERIFY2(quiz().active, "Enter on the toggle");
        for (SignalIndex signal : kSignals) {
            tabTo(kQuizSignals[slot(signal)]);
            const QString name = qtText(aspectChoices(signal).front().name);
            whenTheListOpens([name](QMenu* menu) { pickByKeyboard(menu, name); });
            pressFocused(Qt::Key_Down);
            QVERIFY2(quiz().chosen[slot(signal)] != AspectCode::Unset, "Down on a stand-in opens its list, Enter takes the first");
            // Opened again, on the aspect chosen: Enter keeps it.
            const AspectCode chosen = quiz().chosen[slot(signal)];
            whenTheListOpens([name](QMenu* menu) { pickByKeyboard(menu, name); });
            pressFocused(Qt::Key_Down);
            QCOMPARE(quiz().chosen[slot(signal)], chosen);
        }
        tabTo(ControlId::QuizCheck);
        pressFocused(Qt::Key_Enter);
        QCOMPARE(quiz().phase, QuizPhase::Checked);
        QVERIFY2(window->focusWidget() == control(ControlId::QuizNext),
                 qPrintable("after the check the focus is on " + window->focusWidget()->objectName()));
        pressFocused(Qt::Key_Return);
        QCOMPARE(quiz().task, 1);
        // A which-route task: its first answer is the start "1 ", "Нет" being no answer.
        QVERIFY2(window->focusWidget() == control(ControlId::Route1_1),
                 qPrintable("the new task's focus is on " + window->focusWidget()->objectName()));
    }

    // Five wrong signals give the check's panel more text than it shows: Tab reaches the panel and
    // the keyboard scrolls it to its last line; no route label is broken across two lines.
    void theWholeCheckIsReadableByKeyboard()
    {
        window->deliver({EventKind::QuizToggle});
        const SchemeState right = rightAnswer();
        int wrong = 0;
        for (SignalIndex signal : kSignals) {
            AspectCode answer = right.aspect(signal);
            if (signal != SignalIndex::Pre1 && wrong < 5) {
                for (const AspectChoice& c : aspectChoices(signal))
                    if (c.code != answer) {
                        answer = c.code;
                        break;
                    }
                ++wrong;
            }
            window->deliver({EventKind::QuizAspect, slot(signal), static_cast<int>(answer)});
        }
        window->deliver({EventKind::QuizCheck});
        auto* panel = static_cast<QPlainTextEdit*>(control(ControlId::QuizInfo));
        QScrollBar* bar = panel->verticalScrollBar();
        QVERIFY2(bar->maximum() > 0, "the text is longer than the panel");
        tabTo(ControlId::QuizInfo);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(panel, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(panel->toPlainText().contains(QString::fromUtf8("Светофор НIII")));
        // Each route label lies whole on one line.
        const QString label = qtText(routeLabel(quiz().route));
        QVERIFY(!label.contains(' '));
    }

    // Answers the question "Начать новый тур?" (or "Выйти из проверки знаний?") once it is asked, by its button of that caption.
    void whenAsked(const QString& answer)
    {
        QTimer::singleShot(0, this, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                whenAsked(answer);  // asked once the event that raised it is shown
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == answer) {
                    b->click();
                    return;
                }
            box->reject();
            QFAIL("no such answer");
        });
    }
    bool asked() const { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }

    // The variant of a round in progress changes only when confirmed, and only after the question;
    // the wheel does nothing to the field without its focus; "Нет" keeps the round.
    void aRoundInProgressIsNotLostBySlip()
    {
        window->deliver({EventKind::QuizToggle});
        answerRightByEvents();
        window->deliver({EventKind::QuizCheck});
        window->deliver({EventKind::QuizNext});
        const SchemeState midway = window->state();
        auto* field = control(ControlId::QuizVariant);
        QWheelEvent notch(QPointF(10, 10), field->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &notch);
        QCOMPARE(window->state(), midway);
        QCOMPARE(static_cast<QSpinBox*>(field)->value(), int(midway.quiz.variant));
        // Typed, not confirmed: nothing; confirmed: the question, "Нет" by default.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, "7");
        QCOMPARE(window->state(), midway);
        whenAsked(QString::fromUtf8("Нет"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(!asked() && !newRoundAsked(quiz()));
        QCOMPARE(window->state().quiz, midway.quiz);
        QCOMPARE(static_cast<QSpinBox*>(field)->value(), int(midway.quiz.variant));
        // "Да" starts the round of the number typed.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, "7");
        whenAsked(QString::fromUtf8("Да"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(!asked() && !newRoundAsked(quiz()));
        QCOMPARE(int(quiz().variant), 7);
        QCOMPARE(int(quiz().task), 0);
    }

    // "Заданий": one stop entered at "24", the arrow keys round to "8", which starts a round of 8
    // before anything is checked; a click on "12" in the middle of a round asks first.
    void theRoundsLengthByKeyboardAndMouse()
    {
        window->deliver({EventKind::QuizToggle});
        control(ControlId::QuizVariant)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control(ControlId::QuizVariant), Qt::Key_Tab);
        QCOMPARE(window->focusWidget(), control(ControlId::QuizLength2));
        pressFocused(Qt::Key_Down);
        QCOMPARE(window->focusWidget(), control(ControlId::QuizLength0));
        QVERIFY(static_cast<QAbstractButton*>(control(ControlId::QuizLength0))->isChecked());
        QVERIFY(!static_cast<QAbstractButton*>(control(ControlId::QuizLength2))->isChecked());
        QVERIFY(static_cast<QLabel*>(control(ControlId::QuizStatus))->text().startsWith(QString::fromUtf8("Задание 1 из 8 ")));
        answerRightByEvents();
        window->deliver({EventKind::QuizCheck});
        whenAsked(QString::fromUtf8("Нет"));
        QTest::mouseClick(control(ControlId::QuizLength1), Qt::LeftButton);
        QTRY_VERIFY(!asked() && !newRoundAsked(quiz()));
        QCOMPARE(int(quiz().length), 8);
        QVERIFY2(static_cast<QAbstractButton*>(control(ControlId::QuizLength0))->isChecked(), "\"Нет\" shows 8 again");
        QVERIFY(!static_cast<QAbstractButton*>(control(ControlId::QuizLength1))->isChecked());
        whenAsked(QString::fromUtf8("Да"));
        QTest::mouseClick(control(ControlId::QuizLength1), Qt::LeftButton);
        QTRY_VERIFY(!asked() && !newRoundAsked(quiz()));
        QVERIFY(static_cast<QLabel*>(control(ControlId::QuizStatus))->text().startsWith(QString::fromUtf8("Задание 1 из 12 ")));
    }

    // An exam round of 8 by mouse: "Зачёт" checked, "Ответить" takes each answer and shows the next
    // task at once with no mark and no score; the summary lists every task.
    void anExamRoundByMouse()
    {
        window->deliver({EventKind::QuizToggle});
        QTest::mouseClick(control(ControlId::QuizLength0), Qt::LeftButton);
        QTest::mouseClick(control(ControlId::QuizExam), Qt::LeftButton);
        QVERIFY(quiz().exam);
        QVERIFY(static_cast<QAbstractButton*>(control(ControlId::QuizExam))->isChecked());
        enterText(*window, ControlId::QuizStudent, QString::fromUtf8("Петров Пётр"));  // an exam takes no answer without it
        auto* check = static_cast<QAbstractButton*>(control(ControlId::QuizCheck));
        QCOMPARE(check->text(), QString::fromUtf8("Ответить"));
        auto* status = static_cast<QLabel*>(control(ControlId::QuizStatus));
        for (int task = 1; task <= 8; ++task) {
            QCOMPARE(status->text(), QString::fromUtf8("Задание %1 из 8").arg(task));
            answerRightByEvents();
            QVERIFY(check->isEnabled());
            QTest::mouseClick(check, Qt::LeftButton);
            if (task < 8) {
                QCOMPARE(int(quiz().task), task);
                QCOMPARE(quiz().phase, QuizPhase::Answering);
                QVERIFY(!control(ControlId::QuizNext)->isEnabled());
            }
        }
        QCOMPARE(quiz().phase, QuizPhase::RoundOver);
        const QString summary = static_cast<QPlainTextEdit*>(control(ControlId::QuizInfo))->toPlainText();
        QVERIFY2(summary.contains(QString::fromUtf8("Зачёт.")) && summary.contains(QString::fromUtf8("Верных ответов: 29 из 29.")),
                 qPrintable(summary));
        QVERIFY(summary.contains(QString::fromUtf8("Задание 8. ")));
        QCOMPARE(status->text(), QString::fromUtf8("Проверка окончена   Верно 29 из 29"));

        // "Разбор": the tasks again, each marked on the scheme as practice marks it.
        QCOMPARE(check->text(), QString::fromUtf8("Разбор"));
        QTest::qWait(QApplication::doubleClickInterval() + 50);  // "Ответить" became "Разбор" under its own click
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(quiz().reviewing);
        QCOMPARE(status->text(), QString::fromUtf8("Задание 1 из 8   Верно 29 из 29"));
        for (SignalIndex signal : kSignals)
            QVERIFY(isMarkRight(picture().pixelColor(markPixelOf(signal))));
        QVERIFY(static_cast<QPlainTextEdit*>(control(ControlId::QuizInfo))->toPlainText().startsWith(QString::fromUtf8("Верно.")));
        auto* next = static_cast<QAbstractButton*>(control(ControlId::QuizNext));
        for (int task = 2; task <= 8; ++task)
            QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(next->text(), QString::fromUtf8("Итоги"));
        QTest::qWait(QApplication::doubleClickInterval() + 50);  // the button changes its meaning next
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(quiz().phase, QuizPhase::RoundOver);
        QCOMPARE(static_cast<QPlainTextEdit*>(control(ControlId::QuizInfo))->toPlainText(), summary);
    }

    // The student's name and group: typed, taken by Return or by leaving the field as the core
    // keeps them, shown again so; not to be changed in the middle of a round.
    // Typed key by key, letters that QTest's ASCII keys do not have included.
    static void typeText(QWidget* w, const QString& text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    void theStudentsNameBetweenRounds()
    {
        window->activateWindow();  // leaving a field is a focus out only in the active window
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->deliver({EventKind::QuizToggle});
        auto* name = static_cast<QLineEdit*>(control(ControlId::QuizStudent));
        auto* group = static_cast<QLineEdit*>(control(ControlId::QuizGroup));
        QVERIFY(name->isVisible() && name->isEnabled());
        name->setFocus(Qt::TabFocusReason);
        typeText(name, QString::fromUtf8("  Петров   Пётр "));
        QVERIFY2(quiz().student.empty(), "nothing before it is confirmed");
        QCOMPARE(name->text(), QString::fromUtf8("  Петров   Пётр "));
        QTest::keyClick(name, Qt::Key_Tab);
        QCOMPARE(QString::fromStdString(quiz().student), QString::fromUtf8("Петров Пётр"));
        QCOMPARE(name->text(), QString::fromUtf8("Петров Пётр"));
        QCOMPARE(window->focusWidget(), static_cast<QWidget*>(group));
        typeText(group, QString::fromUtf8("  ПС  21 "));
        QTest::keyClick(group, Qt::Key_Return);
        QCOMPARE(QString::fromStdString(quiz().group), QString::fromUtf8("ПС 21"));
        QCOMPARE(group->text(), QString::fromUtf8("ПС 21"));
        // F1 while a name is typed takes the name first.
        group->setFocus(Qt::TabFocusReason);
        group->selectAll();
        typeText(group, QString::fromUtf8("ПС-22"));
        QTest::keyClick(group, Qt::Key_F1);
        QTRY_VERIFY(window->state().guideOpen);
        QCOMPARE(QString::fromStdString(quiz().group), QString::fromUtf8("ПС-22"));
        window->deliver({EventKind::Guide, 0});
        answerRightByEvents();
        window->deliver({EventKind::QuizCheck});
        QVERIFY2(!name->isEnabled() && !group->isEnabled(), "not in the middle of a round");
    }

    // "Результат" after an exam round: the sheet over the window with the name, the score and every
    // task; printed on A4 in portrait, each page headed by the student and its number, no task
    // split, a round of 8 on one page; offered under the student's name; closed by Escape.
    void theResultSheetShowsAndPrints_data()
    {
        QTest::addColumn<int>("lengthOption");
        QTest::addColumn<int>("wrongEvery");  // every so many tasks one all wrong; 0: none
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("score");
        // Practice before the exam until every item was answered wrong: the longest list of what
        // is not yet mastered.
        QTest::addColumn<bool>("allWeakBefore");
        QTest::newRow("8 tasks, all right") << 0 << 0 << 1 << QString::fromUtf8("Зачтено") << QString::fromUtf8("из 29 (100 %)") << false;
        QTest::newRow("8 tasks, 4 wrong") << 0 << 2 << 1 << QString::fromUtf8("Не зачтено") << QString::fromUtf8(" %)") << false;
        QTest::newRow("12 tasks, 3 wrong") << 1 << 4 << 1 << QString::fromUtf8("Зачтено") << QString::fromUtf8(" %)") << false;
        QTest::newRow("12 tasks, 3 wrong, all weak before") << 1 << 4 << 0 << QString::fromUtf8("Зачтено") << QString::fromUtf8(" %)") << true;
        QTest::newRow("24 tasks, 6 wrong") << 2 << 4 << 2 << QString::fromUtf8("Зачтено") << QString::fromUtf8(" %)") << false;
        QTest::newRow("24 tasks, all wrong") << 2 << 1 << 0 << QString::fromUtf8("Не зачтено") << QString::fromUtf8(" %)") << false;
    }
    void theResultSheetShowsAndPrints()
    {
        QFETCH(int, lengthOption);
        QFETCH(int, wrongEvery);
        QFETCH(int, pages);
        QFETCH(QString, verdict);
        QFETCH(QString, score);
        QFETCH(bool, allWeakBefore);
        window->deliver({EventKind::QuizToggle});
        QVERIFY2(!control(ControlId::QuizResult)->isEnabled(), "nothing to show yet");
        enterText(*window, ControlId::QuizStudent, QString::fromUtf8("Петров Пётр"));
        enterText(*window, ControlId::QuizGroup, QString::fromUtf8("ПС-21"));
        if (allWeakBefore) {
            // A round of 24 of each kind alone asks every route's aspects, every route, and 24
            // aspects' meanings; other variants the others.
            const auto allWeak = [this] {
                return std::all_of(quiz().knowledge.items.begin(), quiz().knowledge.items.end(), [](ItemBox b) { return b.box == 1; });
            };
            QList<int> every;
            for (int task = 0; task < kQuizTaskCount; ++task)
                every << task;
            for (int variant = 1; variant <= 4 && !allWeak(); ++variant)
                for (QuizKind kind : {QuizKind::Aspects, QuizKind::Route, QuizKind::Meaning}) {
                    settle({EventKind::QuizVariant, variant});
                    setKinds(kindBit(kind));
                    playRound(every);
                }
            QVERIFY(allWeak());
            setKinds(kAllQuizKinds);
        }
        settle({EventKind::QuizLength, lengthOption});
        window->deliver({EventKind::QuizExam});
        const int length = quiz().length;
        for (int task = 0; task < length; ++task) {
            QVERIFY2(!control(ControlId::QuizResult)->isEnabled(), "an exam's result only at its end");
            if (wrongEvery && task % wrongEvery == wrongEvery / 2)
                answerWrong(*window);
            else
                answerRightByEvents();
            window->deliver({EventKind::QuizCheck});
        }
        QVERIFY(control(ControlId::QuizResult)->isEnabled());
        QTest::mouseClick(control(ControlId::QuizResult), Qt::LeftButton);
        QTRY_VERIFY(window->sheetPanel()->isVisible());
        auto* text = window->sheetPanel()->findChild<QTextBrowser*>("ResultSheetText");
        QVERIFY(text);
        QCOMPARE(text->cursorWidth(), 0);
        const QString sheet = text->toPlainText();
        for (const QString& line : {QString::fromUtf8("Петров Пётр"), QString::fromUtf8("зачёт"), QString::fromUtf8("Туров начато заново: 0."),
                                    QString::fromUtf8("Задание %1. ").arg(length), verdict, score})
            QVERIFY2(sheet.contains(line), qPrintable(line));
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // for the README's picture, the first round
        const QString pdf = lengthOption == 0 && wrongEvery == 2 ? qEnvironmentVariable("LUMENAR_SHEET_PDF", dir.filePath("sheet.pdf"))
                                                                : dir.filePath("sheet.pdf");
        printer.setOutputFileName(pdf);
        window->printSheet(printer);
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(30000) && info.exitCode() == 0);
        const QString about = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(about.contains(QRegularExpression("Page size:\\s+59[45](\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")), qPrintable(about));
        const PrintedPdf printed = readPdf(pdf);
        if (pages)  // else as many as the core counts
            QCOMPARE(printed.pages, pages);
        const QString fault = printedSheetFault(printed, length, QString::fromUtf8("Петров Пётр, группа ПС-21"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault + "\n" + printed.texts.join("\n----\n")));
        const QString all = printed.texts.join(u'\n');
        // What is mastered, and what not yet where anything was wrong, in the paragraph of its own.
        const QString words = all.simplified();
        QVERIFY2(words.contains(QString::fromUtf8("Освоено: ")) &&
                     words.contains(QString::fromUtf8("Ещё не освоены ")) == (wrongEvery != 0),
                 qPrintable(all));
        QVERIFY2(all.contains(QRegularExpression("(^|\\n)\\s*" + QRegularExpression::escape(verdict) + "\\s*\\n")) &&
                     all.contains(score) && all.contains(QString::fromUtf8("Преподаватель:")),
                 qPrintable(all));
        // Under the day the round ended, as the sheet writes it (not today's, which a round ended
        // before midnight is not).
        const QRegularExpressionMatch ended = QRegularExpression(QString::fromUtf8("Окончание\\s*(\\d\\d)\\.(\\d\\d)\\.(\\d{4})")).match(sheet);
        QVERIFY2(ended.hasMatch(), qPrintable(sheet));
        QCOMPARE(window->sheetFileSuggested(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                                                   QString::fromUtf8("/Результат — Петров Пётр — %1-%2-%3.pdf")
                                                       .arg(ended.captured(3), ended.captured(2), ended.captured(1)));
        // Ctrl+P over the sheet opens the print dialog for the sheet, in Russian, offering its file;
        // the test closes it as soon as it shows.
        QString title, offered;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                title = dialog->windowTitle();
                offered = dialog->printer()->outputFileName();
                dialog->reject();
            }
        });
        closer.start(10);
        QTest::keyClick(text, Qt::Key_P, Qt::ControlModifier);
        closer.stop();
        QCOMPARE(title, QString::fromUtf8("Печать"));
        QCOMPARE(offered, window->sheetFileSuggested());
        QVERIFY(window->sheetPanel()->isVisible());
        QTest::keyClick(text, Qt::Key_Escape);
        QTRY_VERIFY(!window->sheetPanel()->isVisible());
        QVERIFY(!window->state().sheetOpen);
    }

    // A double click on "Итоги": the first shows the summary, the second does not start a new round
    // on the button that has just turned into "Начать заново".
    void aDoubleClickOnTheResultsKeepsThem()
    {
        window->deliver({EventKind::QuizToggle});
        for (int task = 0; task < kQuizTaskCount; ++task) {
            answerRightByEvents();
            window->deliver({EventKind::QuizCheck});
            if (task + 1 < kQuizTaskCount)
                window->deliver({EventKind::QuizNext});
        }
        auto* next = static_cast<QPushButton*>(control(ControlId::QuizNext));
        QCOMPARE(next->text(), QString::fromUtf8("Итоги"));
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);  // the second click of a double click
        QCOMPARE(quiz().phase, QuizPhase::RoundOver);
        QVERIFY(!newRoundAsked(quiz()));
        QCOMPARE(next->text(), QString::fromUtf8("Начать заново"));
    }

    // The check's button is a toggle: pressed while the check is on, and announced so.
    void theToggleIsPressedWhileTheCheckIsOn()
    {
        auto* toggle = static_cast<QPushButton*>(control(ControlId::QuizToggle));
        const auto pressed = [toggle] {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(toggle);
            return iface->state().checkable && iface->state().checked;
        };
        QVERIFY(!toggle->isChecked() && !pressed());
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(quiz().active);
        QVERIFY(toggle->isChecked() && pressed());
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(!quiz().active);
        QVERIFY(!toggle->isChecked() && !pressed());
    }

    void onlyTheToggleShowsInTheDemonstration()
    {
        QVERIFY(control(ControlId::QuizToggle)->isVisible());
        for (const ControlGeometry& c : kQuizControls)
            if (c.id != ControlId::QuizToggle)
                QVERIFY2(!control(c.id)->isVisible(), qPrintable(control(c.id)->objectName()));
        for (const ControlGeometry& c : kQuizControls)
            for (const ControlGeometry& d : kControls)
                if (c.kind != ControlKind::TextPanel && c.kind != ControlKind::SignalChooser &&
                    d.container == ControlId::Scheme && d.kind != ControlKind::Label)
                    QVERIFY2(!control(c.id)->geometry().intersects(control(d.id)->geometry()),
                             qPrintable(control(c.id)->objectName() + " covers " + control(d.id)->objectName()));
    }

    // Which aspects? By mouse: every signal given the right aspect but one, then the check.
    void aspectsTaskByMouse()
    {
        QTest::mouseClick(control(ControlId::QuizToggle), Qt::LeftButton);
        QVERIFY(quiz().active);
        QCOMPARE(quiz().kind, QuizKind::Aspects);
        const SchemeState right = rightAnswer();
        // Every signal dark before an answer: nothing gives the answer away.
        for (const LampGeometry& g : kLampGeometry)
            QCOMPARE(picture().pixelColor(centreOf(g.id)), litColour(LampColour::Unlit));

        const SignalIndex wrongOne = SignalIndex::N;
        for (SignalIndex signal : kSignals) {
            const std::vector<AspectChoice> choices = aspectChoices(signal);
            const AspectCode rightCode = right.aspect(signal);
            AspectCode answer = rightCode;
            if (signal == wrongOne)
                for (const AspectChoice& c : choices)
                    if (c.code != rightCode)
                        answer = c.code;
            const std::string_view name = aspectName(signal, answer);
            whenTheListOpens([name](QMenu* menu) { pickByMouse(menu, qtText(name)); });
            // The designation or the lamps: both open the list.
            const Rect& at = slot(signal) % 2 ? kDesignations[slot(signal)].box : kClickAreas[slot(signal)];
            QTest::mouseClick(window.get(), Qt::LeftButton, {}, centreOf(at));
            QCOMPARE(quiz().chosen[slot(signal)], answer);
            SchemeState shown;
            showAspect(shown, signal, answer);
            checkLampsShow(shown, signal, "chosen");
        }
        QVERIFY(control(ControlId::QuizCheck)->isEnabled());
        QTest::mouseClick(control(ControlId::QuizCheck), Qt::LeftButton);

        const QImage image = picture();
        if (const QString shot = qEnvironmentVariable("LUMENAR_QUIZ_SCREENSHOT"); !shot.isEmpty())
            QVERIFY(image.save(shot));  // scripts/screenshot.sh keeps this picture for the README
        for (SignalIndex signal : kSignals) {
            const QColor mark = image.pixelColor(markPixelOf(signal));
            QVERIFY2(signal == wrongOne ? isMarkWrong(mark) : isMarkRight(mark),
                     qPrintable(QString("mark of signal %1: %2").arg(slot(signal)).arg(mark.name())));
            checkLampsShow(right, signal, "after the check");  // the wrong one shows the right aspect
        }
        const QString panel = static_cast<QPlainTextEdit*>(control(ControlId::QuizInfo))->toPlainText();
        QVERIFY(panel.contains(qtText(right.Info)));  // the route's description
        QVERIFY(panel.contains(qtText(explanationOf(wrongOne, right.aspect(wrongOne)))));
        QVERIFY(static_cast<QLabel*>(control(ControlId::QuizStatus))->text().contains(QString::fromUtf8("Верно 5 из 6")));
    }

    // What does the aspect mean? One signal lit, the others dark; the list of its head's meanings
    // in the check's panel's place, picked by keyboard and by mouse; the check marks the signal
    // and, when wrong, gives the right text with the aspect's name.
    void meaningTaskByKeyboardAndMouse()
    {
        toTheFirstMeaningTask();
        const SignalIndex lit = quiz().signal;
        auto* list = static_cast<QListWidget*>(control(ControlId::QuizMeanings));
        QCOMPARE(window->focusWidget(), list);  // the new task's first answer
        QVERIFY(list->isVisible());
        QVERIFY(!control(ControlId::QuizInfo)->isVisible());
        const QString question = static_cast<QLabel*>(control(ControlId::QuizMeaningPrompt))->text();
        QVERIFY2(question.startsWith(QString::fromUtf8("Что означает показание светофора ") + qtText(kDesignations[slot(lit)].caption) + "?"),
                 qPrintable(question));
        QCOMPARE(list->accessibleName(), question);
        const std::vector<AspectChoice> head = aspectChoices(lit);
        QCOMPARE(list->count(), static_cast<int>(head.size()));
        for (int i = 0; i < list->count(); ++i) {
            QCOMPARE(list->item(i)->text(), qtText(aspectMeaning(lit, quiz().meanings[i])));
            QVERIFY2(!list->item(i)->text().contains(" - "), "no aspect's name gives the answer away");
        }
        SchemeState shown;
        for (SignalIndex signal : kSignals)
            darken(shown, signal);
        showAspect(shown, lit, quiz().shown);
        for (SignalIndex signal : kSignals)
            checkLampsShow(shown, signal, "what-it-means task");
        if (const QString shot = qEnvironmentVariable("LUMENAR_MEANING_SCREENSHOT"); !shot.isEmpty())
            QVERIFY(picture().save(shot));

        // By keyboard: Down to the first wrong meaning.
        const int right = rightMeaningRow();
        const int wrong = right == 0 ? 1 : 0;
        for (int i = 0; i <= wrong; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(quiz().meaning, quiz().meanings[wrong]);
        QVERIFY(control(ControlId::QuizCheck)->isEnabled());
        // By mouse: the right one, then the wrong one again.
        for (int row : {right, wrong}) {
            list->scrollToItem(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            QCOMPARE(quiz().meaning, quiz().meanings[row]);
        }
        tabTo(ControlId::QuizCheck);
        pressFocused();
        QCOMPARE(quiz().phase, QuizPhase::Checked);
        QVERIFY(!list->isVisible());
        QVERIFY(isMarkWrong(picture().pixelColor(markPixelOf(lit))));
        const QString panel = static_cast<QPlainTextEdit*>(control(ControlId::QuizInfo))->toPlainText();
        QVERIFY2(panel.startsWith(QString::fromUtf8("Неверно.")), qPrintable(panel));
        QVERIFY(panel.contains(QString::fromUtf8("Ваш ответ: «") + qtText(quotedMeaning(lit, quiz().meanings[wrong])) + QString::fromUtf8("».")));
        QVERIFY(panel.contains(qtText(explanationOf(lit, quiz().shown))));  // with the aspect's name
        QVERIFY(static_cast<QLabel*>(control(ControlId::QuizStatus))->text().contains(QString::fromUtf8("Верно 9 из 10")));
    }

    // Each meaning has its round mark, filled for the one picked alone, and a line parts it from
    // the next, as in the page.
    void meaningsShowAMarkEachAndLinesBetween()
    {
        toTheFirstMeaningTask();
        auto* list = static_cast<QListWidget*>(control(ControlId::QuizMeanings));
        QVERIFY(list->count() >= 2);
        const auto markCentre = [&](int row) {
            const QRect item = list->visualItemRect(list->item(row));
            const int side = list->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, list);
            return item.topLeft() + QPoint(4 + side / 2, 4 + side / 2);
        };
        const auto filled = [&](const QImage& image, int row) { return qGray(image.pixel(markCentre(row))) < 160; };
        const auto hasMark = [&](const QImage& image, int row) {
            // The mark's ring: a pixel darker than the ground within its box.
            const QPoint c = markCentre(row);
            for (int dx = -8; dx <= 0; ++dx)
                if (qGray(image.pixel(c + QPoint(dx, 0))) < 200)
                    return true;
            return false;
        };
        for (int pick = 0; pick < 2; ++pick) {
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(quiz().meaning, quiz().meanings[static_cast<std::size_t>(pick)]);
            const QImage image = list->viewport()->grab().toImage();
            for (int row = 0; row < list->count(); ++row) {
                QVERIFY2(hasMark(image, row), qPrintable(QString("row %1 has a mark").arg(row)));
                QVERIFY2(filled(image, row) == (row == pick), qPrintable(QString("row %1, %2 picked").arg(row).arg(pick)));
            }
            for (int row = 0; row + 1 < list->count(); ++row) {
                const QRect item = list->visualItemRect(list->item(row));
                const QPoint below(item.center().x(), item.bottom());
                // Without a line the row's last pixel is its ground: the list's, or the pick's highlight.
                const QRgb line = image.pixel(below) & 0xFFFFFF;
                QVERIFY2(line != (list->palette().color(QPalette::Base).rgb() & 0xFFFFFF) &&
                             line != (list->palette().color(QPalette::Highlight).rgb() & 0xFFFFFF),
                         qPrintable(QString("a line under row %1").arg(row)));
            }
        }
    }

    // In the active window, as a student has it: the focus that comes to the list by keyboard
    // picks nothing; only a key or a click picks.
    void meaningListFocusedByKeyboardPicksNothing()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        toTheFirstMeaningTask();
        auto* list = static_cast<QListWidget*>(control(ControlId::QuizMeanings));
        QCOMPARE(window->focusWidget(), list);
        QCOMPARE(quiz().meaning, AspectCode::Unset);
        QVERIFY(!control(ControlId::QuizCheck)->isEnabled());
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(quiz().meaning, quiz().meanings[0]);
    }

    // A round of meanings alone started anew at its first task with another variant, before any
    // check: the list shows the new task's meanings, not the old task's.
    void meaningListOfANewRoundAtTheSameTask()
    {
        QTest::mouseClick(control(ControlId::QuizToggle), Qt::LeftButton);
        QTest::mouseClick(control(ControlId::QuizKind0), Qt::LeftButton);
        QTest::mouseClick(control(ControlId::QuizKind1), Qt::LeftButton);
        QCOMPARE(quiz().kind, QuizKind::Meaning);
        auto* list = static_cast<QListWidget*>(control(ControlId::QuizMeanings));
        const auto listShowsTheTask = [&] {
            QCOMPARE(list->count(), meaningsCount(quiz()));
            for (int i = 0; i < list->count(); ++i)
                QCOMPARE(list->item(i)->text(), qtText(aspectMeaning(quiz().signal, quiz().meanings[i])));
        };
        listShowsTheTask();
        const int count = meaningsCount(quiz());
        const auto meanings = quiz().meanings;
        // The next variant whose first task offers as many meanings in another order.
        int variant = quiz().variant + 1;
        for (;; ++variant) {
            QVERIFY(variant <= kLastVariant);
            const QuizTask t = taskOf(variant, 0, kQuizTaskCount, quiz().kinds);
            const auto offered = meaningsOffered(variant, 0, t.signal);
            if (offered != meanings && static_cast<int>(std::count_if(offered.begin(), offered.end(), [](AspectCode c) { return c != AspectCode::Unset; })) == count)
                break;
        }
        window->deliver({EventKind::QuizVariant, variant});
        QCOMPARE(static_cast<int>(quiz().variant), variant);
        QCOMPARE(quiz().task, 0);
        listShowsTheTask();
    }

    // A pick, then "Зачёт" before any check: the round starts anew at the same task with the
    // same list, and the list shows nothing picked, as the core has it.
    void meaningListOfARoundStartedAnewShowsNoPick()
    {
        QTest::mouseClick(control(ControlId::QuizToggle), Qt::LeftButton);
        QTest::mouseClick(control(ControlId::QuizKind0), Qt::LeftButton);
        QTest::mouseClick(control(ControlId::QuizKind1), Qt::LeftButton);
        auto* list = static_cast<QListWidget*>(control(ControlId::QuizMeanings));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(quiz().meaning, quiz().meanings[1]);
        whenAsked(QString::fromUtf8("Да"));  // the task is partly answered
        QTest::mouseClick(control(ControlId::QuizExam), Qt::LeftButton);
        QTRY_VERIFY(!asked() && !newRoundAsked(quiz()));
        QVERIFY(quiz().exam);
        QCOMPARE(quiz().meaning, AspectCode::Unset);
        QCOMPARE(list->selectedItems().size(), 0);
        QCOMPARE(list->currentRow(), -1);
    }

    // The kinds' boxes: all three by default; the last one on takes no click; a change before
    // the round's first check starts it anew at once.
    void theKindsBoxes()
    {
        QTest::mouseClick(control(ControlId::QuizToggle), Qt::LeftButton);
        for (ControlId id : kQuizKindBoxes) {
            QVERIFY(control(id)->isVisible());
            QVERIFY(static_cast<QAbstractButton*>(control(id))->isChecked());
        }
        QCOMPARE(static_cast<QAbstractButton*>(control(ControlId::QuizKind2))->text(), QString::fromUtf8("Что означает показание?"));
        QTest::mouseClick(control(ControlId::QuizKind0), Qt::LeftButton);
        QTest::mouseClick(control(ControlId::QuizKind1), Qt::LeftButton);
        QCOMPARE(quiz().kinds, kindBit(QuizKind::Meaning));
        QCOMPARE(quiz().kind, QuizKind::Meaning);
        QVERIFY(!control(ControlId::QuizKind2)->isEnabled());
        QTest::mouseClick(control(ControlId::QuizKind2), Qt::LeftButton);
        QCOMPARE(quiz().kinds, kindBit(QuizKind::Meaning));
        QTest::mouseClick(control(ControlId::QuizKind0), Qt::LeftButton);
        QVERIFY(control(ControlId::QuizKind2)->isEnabled());
        QCOMPARE(quiz().kind, QuizKind::Aspects);
    }

    // Which route? By keyboard alone: into the check, the first task answered, then the route
    // given with the option groups' arrows and checked.
    void routeTaskByKeyboard()
    {
        tabTo(ControlId::QuizToggle);
        pressFocused();
        QVERIFY(quiz().active);
        // The first task, which aspects, answered right from the keyboard.
        const SchemeState right = rightAnswer();
        for (SignalIndex signal : kSignals) {
            tabTo(kQuizSignals[slot(signal)]);
            const std::string_view name = aspectName(signal, right.aspect(signal));
            whenTheListOpens([name](QMenu* menu) { pickByKeyboard(menu, qtText(name)); });
            pressFocused();
            QCOMPARE(quiz().chosen[slot(signal)], right.aspect(signal));
        }
        tabTo(ControlId::QuizCheck);
        pressFocused();
        QCOMPARE(quiz().phase, QuizPhase::Checked);
        for (SignalIndex signal : kSignals)
            QVERIFY(isMarkRight(picture().pixelColor(markPixelOf(signal))));
        tabTo(ControlId::QuizNext);
        pressFocused();

        QCOMPARE(quiz().kind, QuizKind::Route);
        const QuizRoute route = quiz().route;
        // The aspects shown, no segment green: the route is not given away.
        const SchemeState task = demonstrate(route);
        for (SignalIndex signal : kSignals)
            checkLampsShow(task, signal, "route task");
        for (const SegmentGeometry& g : kSegmentGeometry)
            QCOMPARE(window->state().segment(g.id), SegmentStyle::Normal);

        // Each group: Tab in, then arrows until the option of the route is selected.
        const auto answer = [&](ControlId stop, auto selectedIndex, int wanted, int count) {
            tabTo(stop);
            for (int i = 0; i <= count && selectedIndex() != wanted; ++i)
                pressFocused(Qt::Key_Down);
            QCOMPARE(selectedIndex(), wanted);
        };
        const auto selected = [this](const auto& group) {
            for (int i = 0; i < static_cast<int>(group.size()); ++i)
                if (group[i].selected)
                    return i;
            return -1;
        };
        tabTo(ControlId::QuizToggle);
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);  // round to the route groups
        answer(ControlId::Route1_1, [&] { return selected(window->state().Route1); }, static_cast<int>(route.start), 3);
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        for (int i = 0; i < 4 && selected(window->state().Route2) != static_cast<int>(route.track) - 1; ++i)
            pressFocused(Qt::Key_Down);
        QCOMPARE(selected(window->state().Route2), static_cast<int>(route.track) - 1);
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        for (int i = 0; i < 5 && selected(window->state().Route3) != static_cast<int>(route.departure); ++i)
            pressFocused(Qt::Key_Down);
        QCOMPARE(selected(window->state().Route3), static_cast<int>(route.departure));
        // Nothing changes before the check.
        for (const SegmentGeometry& g : kSegmentGeometry)
            QCOMPARE(window->state().segment(g.id), SegmentStyle::Normal);

        tabTo(ControlId::QuizCheck);
        pressFocused();
        QCOMPARE(quiz().phase, QuizPhase::Checked);
        QCOMPARE(quiz().stepMarks, (std::array<QuizMark, 3>{QuizMark::Right, QuizMark::Right, QuizMark::Right}));
        // The right route lies green on the scheme, its approach framed green.
        const SegmentGeometry& approach = geometryOf(route.start == Start::Line2 ? Line2(0) : Line1(0));
        const QPoint mid((approach.a.x + approach.b.x) / 2 / kUnitsPerPixel, approach.a.y / kUnitsPerPixel);
        const QImage image = picture();
        QCOMPARE(image.pixelColor(mid).green(), 255);
        QVERIFY(isMarkRight(image.pixelColor(mid + QPoint(0, 8))) || isMarkRight(image.pixelColor(mid + QPoint(0, 9))));
        QVERIFY(static_cast<QLabel*>(control(ControlId::QuizStatus))->text().contains(QString::fromUtf8("Верно 9 из 9")));
    }

    // Leaving the check gives back the demonstration as it starts, the display options kept.
    void leavingGivesBackTheDemonstration()
    {
        QTest::mouseClick(control(ControlId::Options)->findChild<QWidget*>("Option1"), Qt::LeftButton);  // frog marks off
        QTest::mouseClick(control(ControlId::QuizToggle), Qt::LeftButton);
        QTest::mouseClick(control(ControlId::QuizToggle), Qt::LeftButton);
        QVERIFY(!quiz().active);
        QVERIFY(control(ControlId::Info)->isVisible());
        QCOMPARE(static_cast<QLabel*>(control(ControlId::Info))->text(), QString::fromUtf8("Укажите начало маршрута"));
        QVERIFY(!window->state().display.optionChecked[1]);
        for (const ControlGeometry& c : kQuizControls)
            if (c.id != ControlId::QuizToggle)
                QVERIFY(!control(c.id)->isVisible());
        QCOMPARE(picture().pixelColor(centreOf(Light0(0))), litColour(LampColour::Yellow));
    }

    // Once the question is asked: its text and default answer noted, then `answer` given by a
    // click on its button, or by keyboard: Return for the default, Tab over to another and Space.
    void whenAskedAnswer(const QString& answer, bool byKeyboard, QString* text, QString* byDefault)
    {
        QTimer::singleShot(0, this, [=, this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                whenAskedAnswer(answer, byKeyboard, text, byDefault);
                return;
            }
            *text = box->text();
            *byDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
            const QList<QAbstractButton*> buttons = box->buttons();
            const auto given = std::find_if(buttons.begin(), buttons.end(), [&](QAbstractButton* b) { return b->text() == answer; });
            if (given == buttons.end()) {
                box->reject();
                QFAIL("no such answer");
            }
            if (!byKeyboard) {
                QTest::mouseClick(*given, Qt::LeftButton);
                return;
            }
            if (answer == *byDefault) {
                QTest::keyClick(box, Qt::Key_Return);
                return;
            }
            for (int i = 0; i < buttons.size() && box->focusWidget() != *given; ++i)
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Tab);
            QTest::keyClick(*given, Qt::Key_Space);
        });
    }

    // The control pressed, its question answered `answer` (noting its text and default answer),
    // and the question gone.
    void pressAndAnswer(ControlId id, bool byKeyboard, Qt::Key key, const QString& answer, QString* text, QString* byDefault)
    {
        whenAskedAnswer(answer, byKeyboard, text, byDefault);
        press(id, byKeyboard, key);
        QTRY_VERIFY(!asked() && !newRoundAsked(quiz()));
    }

    void leavingMidRoundAsksFirst_data() { byMouseAndByKeyboard(); }
    // "Проверка знаний" in the middle of a round asks before the round is lost; "Нет", the
    // default, keeps it exactly as it was, the toggle still pressed; "Да" leaves.
    void leavingMidRoundAsksFirst()
    {
        QFETCH(bool, byKeyboard);
        window->deliver({EventKind::QuizToggle});
        answerRightByEvents();
        window->deliver({EventKind::QuizCheck});
        window->deliver({EventKind::QuizNext});
        window->deliver({EventKind::Route1, static_cast<int>(quiz().route.start)});  // partly answered
        const QuizState midway = quiz();
        auto* toggle = static_cast<QAbstractButton*>(control(ControlId::QuizToggle));
        QString text;
        QString byDefault;
        pressAndAnswer(ControlId::QuizToggle, byKeyboard, Qt::Key_Return, QString::fromUtf8("Нет"), &text, &byDefault);
        QCOMPARE(text, QString::fromUtf8("Выйти из проверки знаний? Результат текущего тура будет потерян."));
        QCOMPARE(byDefault, QString::fromUtf8("Нет"));
        QCOMPARE(quiz(), midway);
        QVERIFY(toggle->isChecked());

        pressAndAnswer(ControlId::QuizToggle, byKeyboard, Qt::Key_Return, QString::fromUtf8("Да"), &text, &byDefault);
        QVERIFY(!quiz().active);
        QVERIFY(!toggle->isChecked());
        QCOMPARE(static_cast<QLabel*>(control(ControlId::Info))->text(), QString::fromUtf8("Укажите начало маршрута"));
    }

    // The window closed by its title bar in the middle of a round, and the trainer started again
    // on the same folder: the same task, answers, score, name, group and settings, shown so, and
    // the panel says which round goes on.
    void aClosedWindowComesBackAtTheSameTask()
    {
        bringMidRound(*window);
        const QuizState before = quiz();
        closeByTitleBar();
        openWindow();
        QVERIFY(sameRound(quiz(), before));
        QCOMPARE(quiz().notice, QuizNotice::Resumed);
        QVERIFY2(panelText().contains(QRegularExpression(QString::fromUtf8(
                     "^Продолжается тур, начатый \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d\\.$"), QRegularExpression::MultilineOption)),
                 qPrintable(panelText()));
        QCOMPARE(static_cast<QLineEdit*>(control(ControlId::QuizStudent))->text(), QString::fromUtf8("Петров Пётр"));
        QCOMPARE(static_cast<QLineEdit*>(control(ControlId::QuizGroup))->text(), QString::fromUtf8("ПС-21"));
        QCOMPARE(static_cast<QSpinBox*>(control(ControlId::QuizVariant))->value(), 5);
        QVERIFY(static_cast<QAbstractButton*>(control(ControlId::QuizLength1))->isChecked());
        QVERIFY(!static_cast<QAbstractButton*>(control(ControlId::QuizKind2))->isChecked());
        QVERIFY(static_cast<QAbstractButton*>(control(kRoute1Buttons[static_cast<int>(quiz().route.start)]))->isChecked());
        QVERIFY2(static_cast<QLabel*>(control(ControlId::QuizStatus))->text().startsWith(QString::fromUtf8("Задание 2 из 12 ")),
                 qPrintable(static_cast<QLabel*>(control(ControlId::QuizStatus))->text()));
    }

    void aDamagedKeptRoundStartsAnew_data()
    {
        QTest::addColumn<QByteArray>("damage");  // replaces the kept text's first character
        QTest::newRow("not a round at all") << QByteArray("\x01\xff nonsense");
        QTest::newRow("a format no program wrote") << QByteArray("X");
    }
    // A kept file that cannot be read back: the round starts anew at its first task, and the
    // panel says the round could not be restored.
    void aDamagedKeptRoundStartsAnew()
    {
        QFETCH(QByteArray, damage);
        bringMidRound(*window);
        closeByTitleBar();
        window.reset();
        QFile file(store->path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray kept = file.readAll();
        QVERIFY(!kept.isEmpty());
        kept.replace(0, 1, damage);
        QVERIFY(file.seek(0) && file.resize(0) && file.write(kept) == kept.size());
        file.close();
        openWindow();
        QVERIFY(quiz().active);
        QCOMPARE(quiz().notice, QuizNotice::NotRestored);
        QCOMPARE(int(quiz().task), 0);
        QCOMPARE(int(quiz().round.answersGiven), 0);
        QVERIFY2(panelText().split('\n').contains(QString::fromUtf8("Начатый тур восстановить не удалось: тур начат заново.")),
                 qPrintable(panelText()));
        // Said once: the round started anew is what the folder keeps from now on.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(parseRoundText(file.readAll().toStdString()).has_value());
    }

    // A trainer killed in the middle of a round (a child process keeping its round in this test's
    // folder, which says when it stands there): the next start stands at the same task.
    void aKilledWindowLosesNothingAnswered()
    {
        window.reset();  // the child alone on the folder
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kMidRoundArgument)});
        QVERIFY(child.waitForStarted(-1));
        while (!child.canReadLine())
            QVERIFY2(child.waitForReadyRead(-1), "the child ended before it stood in the round");
        QCOMPARE(child.readLine(), QByteArray("mid-round\n"));
        child.kill();
        QVERIFY(child.waitForFinished(-1));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        openWindow();
        TrainerWindow replica;
        bringMidRound(replica);
        QVERIFY(sameRound(quiz(), replica.state().quiz));
        QCOMPARE(quiz().notice, QuizNotice::Resumed);
    }

    // A name that carries a line separator and a score of its own: it stays on the name's line of
    // the summary, and the only line that gives the score is the round's own.
    void aNameForgesNoLineOfTheSummary()
    {
        window->deliver({EventKind::QuizToggle});
        window->deliver({EventKind::QuizLength, 0});
        auto* name = static_cast<QLineEdit*>(control(ControlId::QuizStudent));
        const QString forged = QString::fromUtf8("Иванов") + QChar(0x2028) + QString::fromUtf8("Верных ответов: 29 из 29.");
        name->setFocus(Qt::TabFocusReason);
        typeText(name, forged);
        QCOMPARE(name->text(), forged);
        QTest::keyClick(name, Qt::Key_Return);
        for (int task = 0; task < 8; ++task) {
            answerRightByEvents();
            if (task == 0) {  // one signal wrong: the round's score is not the one the name gives
                QCOMPARE(quiz().kind, QuizKind::Aspects);
                const AspectCode right = rightAnswer().aspect(SignalIndex::N);
                for (const AspectChoice& c : aspectChoices(SignalIndex::N))
                    if (c.code != right)
                        window->deliver({EventKind::QuizAspect, slot(SignalIndex::N), static_cast<int>(c.code)});
            }
            window->deliver({EventKind::QuizCheck});
            window->deliver({EventKind::QuizNext});  // after the last, "Итоги"
        }
        QCOMPARE(quiz().phase, QuizPhase::RoundOver);
        const QStringList lines = panelText().split(QRegularExpression(QString::fromUtf8("[\n\u2028\u2029]")));
        QStringList scores;
        for (const QString& line : lines)
            if (line.contains(QString::fromUtf8("Верных ответов:")))
                scores << line;
        QCOMPARE(scores.size(), 2);
        QVERIFY2(scores[0].contains(QString::fromUtf8("Иванов")), qPrintable(scores[0]));
        QVERIFY2(scores[1].startsWith(QString::fromUtf8("Верных ответов: ")) && !scores[1].contains(QString::fromUtf8("29 из 29")),
                 qPrintable(scores[1]));
    }

    void anExamWantsTheNameFirst_data() { byMouseAndByKeyboard(); }
    // "Ответить" in an exam with no name given: nothing is taken, the panel asks for the name and
    // the focus goes to its field.
    void anExamWantsTheNameFirst()
    {
        QFETCH(bool, byKeyboard);
        window->deliver({EventKind::QuizToggle});
        window->deliver({EventKind::QuizExam});
        answerRightByEvents();
        const QuizState before = quiz();
        press(ControlId::QuizCheck, byKeyboard);
        QCOMPARE(window->focusWidget(), control(ControlId::QuizStudent));
        QVERIFY(sameRound(quiz(), before));
        QCOMPARE(quiz().notice, QuizNotice::NameWanted);
        QVERIFY2(panelText().split('\n').contains(QString::fromUtf8("Укажите фамилию и имя")), qPrintable(panelText()));
    }

    void aRoundOfTheMistakes_data()
    {
        QTest::addColumn<bool>("exam");
        QTest::addColumn<bool>("byKeyboard");
        QTest::addColumn<int>("key");  // that presses the focused button
        QTest::newRow("practice, by mouse") << false << false << 0;
        QTest::newRow("practice, by keyboard, Space") << false << true << int(Qt::Key_Space);
        QTest::newRow("exam, by keyboard, Enter") << true << true << int(Qt::Key_Return);
    }
    // "Работа над ошибками": a round of 8 with a task of each kind wrong; its summary offers
    // "Повторить ошибки: 3 задания" in its place, right of НIII, and says what is not yet
    // mastered. The button asks first ("Нет" keeps the summary); "Да" starts a practice round of
    // exactly the three tasks, which the panel names; answered right, its summary offers nothing
    // more and names nothing weak.
    void aRoundOfTheMistakes()
    {
        QFETCH(bool, exam);
        QFETCH(bool, byKeyboard);
        QFETCH(int, key);
        window->deliver({EventKind::QuizToggle});
        window->deliver({EventKind::QuizLength, 0});
        if (exam) {
            window->deliver({EventKind::QuizExam});
            enterText(*window, ControlId::QuizStudent, QString::fromUtf8("Петров Пётр"));
        }
        // Which route, what it means, which aspects: one of each kind.
        const QList<int> wrongTasks = {1, 5, 6};
        playRound(wrongTasks);
        if (QTest::currentTestFailed())
            return;
        std::vector<QuizItem> wrongItems;
        QStringList wrongRoutes;
        for (int task : wrongTasks) {
            wrongItems.push_back(quiz().plan[static_cast<std::size_t>(task)]);
            if (quiz().round.records[task].kind != QuizKind::Meaning)
                wrongRoutes << qtText(routeLabel(quiz().round.records[task].route)).replace(QChar::Nbsp, ' ');  // as the panel's text reads
        }
        std::sort(wrongItems.begin(), wrongItems.end());

        auto* mistakes = static_cast<QPushButton*>(control(ControlId::QuizMistakes));
        QVERIFY(mistakes->isVisible() && mistakes->isEnabled());
        QCOMPARE(mistakes->text(), QString::fromUtf8("Повторить ошибки: 3 задания"));
        QCOMPARE(mistakes->geometry(), ui::toPxRect(lumenar::control(ControlId::QuizMistakes).box));
        for (const ControlGeometry& c : allControls())
            if (c.id != ControlId::QuizMistakes && c.container == ControlId::Scheme && control(c.id)->isVisible())
                QVERIFY2(!mistakes->geometry().intersects(control(c.id)->geometry()), controlName(c.id).data());
        // Nothing mastered yet (an item is, answered right twice running); the wrong routes and the
        // wrong aspect named.
        const QStringList progress = progressLinesShown();
        QVERIFY2(progress.size() == 3, qPrintable(panelText()));
        QCOMPARE(progress[0], QString::fromUtf8("Освоено: 0 из 24 маршрутов, 0 из 26 показаний"));
        QVERIFY2(progress[1].startsWith(QString::fromUtf8("Ещё не освоены маршруты: ")), qPrintable(progress[1]));
        for (const QString& route : wrongRoutes)
            QVERIFY2(progress[1].contains(route), qPrintable(route + " in " + progress[1]));
        QVERIFY2(progress[2].startsWith(QString::fromUtf8("Ещё не освоены показания: ")), qPrintable(progress[2]));
        if (exam) {  // "Разбор" opens the tasks again: no button there, and back at the summary again
            window->deliver({EventKind::QuizCheck});
            QVERIFY(quiz().reviewing);
            for (int task = 0; task < 8; ++task) {
                QVERIFY(!mistakes->isVisible());
                window->deliver({EventKind::QuizNext});
            }
            QCOMPARE(quiz().phase, QuizPhase::RoundOver);
            QVERIFY(mistakes->isVisible());
        }

        const QuizState summary = quiz();
        QString text, byDefault;
        pressAndAnswer(ControlId::QuizMistakes, byKeyboard, static_cast<Qt::Key>(key), QString::fromUtf8("Нет"), &text, &byDefault);
        QCOMPARE(text, QString::fromUtf8("Начать новый тур? Результат текущего будет потерян."));
        QCOMPARE(byDefault, QString::fromUtf8("Нет"));
        QCOMPARE(quiz(), summary);
        QVERIFY(mistakes->isVisible());

        pressAndAnswer(ControlId::QuizMistakes, byKeyboard, static_cast<Qt::Key>(key), QString::fromUtf8("Да"), &text, &byDefault);
        QVERIFY(quiz().mistakes);
        // The focus leaves the button it hid for the new task's first answer.
        const ControlId firstAnswer = quiz().kind == QuizKind::Meaning ? ControlId::QuizMeanings
                                      : quiz().kind == QuizKind::Route ? ControlId::Route1_1
                                                                       : ControlId::QuizSignal0;
        QVERIFY2(window->focusWidget() == control(firstAnswer),
                 qPrintable(window->focusWidget() ? window->focusWidget()->objectName() : QString("no focus")));
        QVERIFY2(!quiz().exam, "a round of the mistakes is practice");
        QCOMPARE(static_cast<QAbstractButton*>(control(ControlId::QuizCheck))->text(), QString::fromUtf8("Проверить"));
        auto* status = static_cast<QLabel*>(control(ControlId::QuizStatus));
        std::vector<QuizItem> asked;
        for (int task = 1; task <= 3; ++task) {
            QVERIFY2(status->text().startsWith(QString::fromUtf8("Задание %1 из 3").arg(task)), qPrintable(status->text()));
            // Said wherever the panel shows: a what-it-means task puts its list there until the check.
            const QString roundLine = QString::fromUtf8("Работа над ошибками: задания, выполненные в прошлом туре с ошибками.");
            QVERIFY2(!control(ControlId::QuizInfo)->isVisible() || panelLines().contains(roundLine), qPrintable(panelText()));
            QVERIFY(!mistakes->isVisible());
            asked.push_back(itemAsked());
            answerRightByEvents();
            window->deliver({EventKind::QuizCheck});
            QVERIFY(control(ControlId::QuizInfo)->isVisible());
            QVERIFY2(panelLines().contains(roundLine), qPrintable(panelText()));
            QVERIFY(!mistakes->isVisible());
            window->deliver({EventKind::QuizNext});
        }
        std::sort(asked.begin(), asked.end());
        QCOMPARE(asked, wrongItems);
        QCOMPARE(quiz().phase, QuizPhase::RoundOver);
        QVERIFY2(!mistakes->isVisible(), "nothing left to repeat");
        QVERIFY2(panelLines().contains(QString::fromUtf8("Верных ответов: %1 из %1.").arg(quiz().round.answersGiven)), qPrintable(panelText()));
        QCOMPARE(progressLinesShown(), QStringList{QString::fromUtf8("Освоено: 0 из 24 маршрутов, 0 из 26 показаний")});
    }

    void theTrainersOrder_data() { byMouseAndByKeyboard(); }
    // "По выбору тренажёра" in practice: switched by a click or by Space, before any check the
    // round starts anew at once in the trainer's order (and back in the variant's); in an exam it
    // takes no click and shows unchecked, the order being the variant's, and shows its setting
    // again back in practice.
    void theTrainersOrder()
    {
        QFETCH(bool, byKeyboard);
        window->deliver({EventKind::QuizToggle});
        auto* box = static_cast<QAbstractButton*>(control(ControlId::QuizOrder));
        QVERIFY(box->isVisible() && box->isEnabled() && !box->isChecked());
        QCOMPARE(box->text(), QString::fromUtf8("По выбору тренажёра"));
        QCOMPARE(box->geometry(), ui::toPxRect(lumenar::control(ControlId::QuizOrder).box));
        const auto toggle = [&] { press(ControlId::QuizOrder, byKeyboard); };
        // A student who knows something, so that the trainer's order is not the variant's.
        for (int task = 0; task < 3; ++task) {
            answerWrong(*window);
            window->deliver({EventKind::QuizCheck});
            window->deliver({EventKind::QuizNext});
        }
        settle({EventKind::QuizVariant, 2});
        QCOMPARE(int(quiz().variant), 2);
        const std::vector<QuizItem> variants = variantPlan(quiz().variant, quiz().length, quiz().kinds);
        toggle();
        QCOMPARE(quiz().order, RoundOrder::Trainer);
        QVERIFY(box->isChecked());
        QCOMPARE(quiz().task, 0);
        QCOMPARE(quiz().plan, trainerPlan(quiz().knowledge, quiz().variant, quiz().length, quiz().kinds));
        QVERIFY(quiz().plan != variants);
        toggle();
        QCOMPARE(quiz().order, RoundOrder::Variant);
        QVERIFY(!box->isChecked());
        QCOMPARE(quiz().plan, variants);
        toggle();
        QTest::mouseClick(control(ControlId::QuizExam), Qt::LeftButton);
        QVERIFY(quiz().exam);
        QVERIFY(!box->isEnabled() && !box->isChecked());
        QCOMPARE(quiz().plan, variants);
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(quiz().order, RoundOrder::Trainer);
        QVERIFY(!box->isChecked());
        QTest::mouseClick(control(ControlId::QuizExam), Qt::LeftButton);
        QVERIFY(box->isEnabled() && box->isChecked());
    }
    // What the student knows survives the window's restart: after two rounds of the variant's 8
    // tasks (something mastered, something still weak) the window is closed and opened again on
    // the same folder; the summary says the same of it. Another name brings that student's own
    // knowledge (none yet), also across a restart, and the first name brings the first's back.
    void whatTheStudentKnowsSurvivesARestart()
    {
        const QString first = QString::fromUtf8("Петров Пётр"), second = QString::fromUtf8("Сидорова Анна");
        window->deliver({EventKind::QuizToggle});
        window->deliver({EventKind::QuizLength, 0});
        enterText(*window, ControlId::QuizStudent, first);
        enterText(*window, ControlId::QuizGroup, QString::fromUtf8("ПС-21"));
        playRound({1, 2});
        settle({EventKind::QuizNext});  // "Начать заново": the same tasks again
        playRound({4});
        if (QTest::currentTestFailed())
            return;
        if (const QString shot = qEnvironmentVariable("LUMENAR_MISTAKES_SCREENSHOT"); !shot.isEmpty())
            QVERIFY(picture().save(shot));  // scripts/screenshot.sh keeps this picture for the README
        const QStringList progress = progressLinesShown();
        const QString nothingKnown = QString::fromUtf8("Освоено: 0 из 24 маршрутов, 0 из 26 показаний");
        QVERIFY2(progress.size() == 2 && progress[0] != nothingKnown && progress[1].startsWith(QString::fromUtf8("Ещё не освоены маршруты: ")),
                 qPrintable(panelText()));
        const Knowledge known = quiz().knowledge;

        closeByTitleBar();
        openWindow();
        QCOMPARE(quiz().phase, QuizPhase::RoundOver);
        QCOMPARE(quiz().knowledge, known);
        QCOMPARE(progressLinesShown(), progress);

        enterText(*window, ControlId::QuizStudent, second);
        QVERIFY(knowsNothing(quiz().knowledge));
        QCOMPARE(progressLinesShown(), QStringList{nothingKnown});
        closeByTitleBar();
        openWindow();
        QCOMPARE(static_cast<QLineEdit*>(control(ControlId::QuizStudent))->text(), second);
        QVERIFY(knowsNothing(quiz().knowledge));
        QCOMPARE(progressLinesShown(), QStringList{nothingKnown});

        enterText(*window, ControlId::QuizStudent, first);
        QCOMPARE(quiz().knowledge, known);
        QCOMPARE(progressLinesShown(), progress);
    }
};

namespace {
// The child of aKilledWindowLosesNothingAnswered: the trainer keeping its round in the data folder
// the parent's environment names, brought to the middle of a round; it says so, and waits to be killed.
int keepARoundUntilKilled()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // and is, with the parent, should the parent end first
    RoundStore store;
    TrainerWindow window(&store);
    window.show();
    bringMidRound(window);
    std::fputs("mid-round\n", stdout);
    std::fflush(stdout);
    return QApplication::exec();
}
}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);  // as QTEST_MAIN has it, the child too
    lumenar::app::installQtTexts();  // the print dialog as the program shows it
    if (argc == 2 && std::strcmp(argv[1], kMidRoundArgument) == 0)
        return keepARoundUntilKilled();
    QuizWindowTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_quiz_window.moc"
