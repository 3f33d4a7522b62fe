// The window on the screen it opens on: CTest runs this under xvfb-run on screens of 800 × 600,
// 1024 × 768, 1920 × 1080 at a desktop scale of 150 % and 3840 × 2160 at 200 % (QT_SCALE_FACTOR).
// The window opens fully on the screen, shows the layout as its 1 × picture scaled, maximised as
// well and in full screen, repaints a lamp's tick exactly where the lamp lies at its scale, and starts again at the
// size the student gave it.
#include <QAbstractButton>
#include <QApplication>
#include <QStyleOptionButton>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "model/geometry.h"
#include "tests/window_answers.h"
#include "ui/scheme_painter.h"
#include "ui/trainer_window.h"
#include "ui/window_size.h"
#include "view/layout_fit.h"

using namespace lumenar;
using lumenar::ui::TrainerWindow;

namespace {

constexpr double kWidth = kClientWidth / double(kUnitsPerPixel), kHeight = kClientHeight / double(kUnitsPerPixel);

// The window's pixels as the screen shows them, in the screen's device pixels.
QImage shown(TrainerWindow& window)
{
    QCoreApplication::processEvents();
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How far the window's picture lies from the 1 × picture scaled to the size the window gives the
// layout: the share of the layout's pixels whose grey differs by more than a quarter of the range.
// Text drawn at its own size and smoothed lines differ from a stretched bitmap by their edges alone.
double differingShare(TrainerWindow& window)
{
    TrainerWindow reference;
    reference.resize(qRound(kWidth), qRound(kHeight));
    QImage one(reference.size(), QImage::Format_RGB32);
    reference.render(&one);
    const QImage screen = shown(window);
    const double dpr = screen.devicePixelRatio();
    // The test's own fit: as large as the window holds, centred.
    const double scale = std::min(window.width() / kWidth, window.height() / kHeight);
    const QSize size(qRound(kWidth * scale * dpr), qRound(kHeight * scale * dpr));
    const QPoint corner(qRound((window.width() - kWidth * scale) / 2), qRound((window.height() - kHeight * scale) / 2));
    const QRect area(corner * dpr, size);  // the layout's corner on a whole pixel of the window
    const QImage scaled = one.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    qint64 differing = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            differing += qAbs(qGray(scaled.pixel(x, y)) - qGray(screen.pixel(area.left() + x, area.top() + y))) > 64;
    return double(differing) / (area.width() * area.height());
}

}  // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

    QTemporaryDir data;

private slots:
    void initTestCase()
    {
        QVERIFY(data.isValid());
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());  // nothing kept from elsewhere
    }

    void opensFullyOnTheScreenAndScaled()
    {
        TrainerWindow window;
        ui::WindowSize().restore(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect screen = window.screen()->availableGeometry();
        QVERIFY2(screen.contains(window.frameGeometry()),
                 qPrintable(QString("%1 × %2 on %3 × %4").arg(window.width()).arg(window.height()).arg(screen.width()).arg(screen.height())));
        const double expected = std::min(1.0, std::min(screen.width() / kWidth, screen.height() / kHeight));
        QVERIFY(qAbs(window.fit().scale - expected) < 0.01);
        // Every control, the last button on the right included, within the window.
        for (const ControlGeometry& c : allControls())
            if (c.container == ControlId::Scheme && window.controlWidget(c.id)->isVisible())
                QVERIFY2(window.rect().contains(window.controlWidget(c.id)->geometry()), controlName(c.id).data());
        const double share = differingShare(window);
        QVERIFY2(share < kMeasuredShare, qPrintable(QString::number(share)));
        // The marks of the options and the boxes grow and shrink with the layout as well.
        TrainerWindow one;
        for (ControlId id : {ControlId::Route1_0, ControlId::Option0}) {
            const auto mark = [id](const TrainerWindow& w, QStyle::SubElement e) {
                auto* button = w.widget<QAbstractButton>(id);
                QStyleOptionButton option;
                option.initFrom(button);
                return button->style()->subElementRect(e, &option, button).width();
            };
            const QStyle::SubElement e = id == ControlId::Option0 ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator;
            QVERIFY2(qAbs(mark(window, e) - mark(one, e) * expected) <= 1,
                     qPrintable(QString("%1 px, %2 px at 1 x").arg(mark(window, e)).arg(mark(one, e))));
        }
    }

    void maximisedShowsTheLayoutLetterboxed()
    {
        TrainerWindow window;
        window.setGeometry(window.screen()->availableGeometry());  // what a maximised window is given
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const double share = differingShare(window);
        QVERIFY2(share < kMeasuredShare, qPrintable(QString::number(share)));
        if (const QString shot = qEnvironmentVariable("LUMENAR_MAXIMISED_SCREENSHOT"); !shot.isEmpty())
            QVERIFY(shown(window).save(shot));
    }

    // F11 on any control puts the window into full screen and back. (Xvfb has no window manager
    // to give it the screen's size: the layout at a screen's size is the maximised case above.)
    void f11TogglesFullScreen()
    {
        TrainerWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.focusWidget());
        QTest::keyClick(window.focusWidget(), Qt::Key_F11);
        QTRY_VERIFY(window.isFullScreen());
        QTest::keyClick(window.focusWidget(), Qt::Key_F11);
        QTRY_VERIFY(!window.isFullScreen());
    }

    // A tick repaints the lamp's pixels at the window's scale, and nothing else.
    void aTickRepaintsItsLampAtAnyScale()
    {
        TrainerWindow window;
        window.resize(qRound(kWidth * 1.37), qRound(kHeight * 1.5));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.click(ControlId::Route1_1);
        window.click(ControlId::Route2_1);  // 1 -> II: signal 1 flashes by Timer1
        for (TimerId t : kTimers)
            window.flashingTimer(t)->stop();
        QCoreApplication::processEvents();
        struct Spy : QObject {
            QRegion painted;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    painted += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } spy;
        window.installEventFilter(&spy);
        window.deliver({EventKind::Tick, slot(TimerId::Timer1)});
        QTRY_VERIFY(!spy.painted.isEmpty());
        QCOMPARE(spy.painted, QRegion(window.toWindow(QRectF(ui::lampRepaintRect(Light0(0))))));
    }

    void startsAgainAtTheSizeGiven()
    {
        const QSize given(900, 500);
        {
            TrainerWindow window;
            ui::WindowSize().restore(window);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.resize(given);
            QTRY_COMPARE(window.size(), given);
            ui::WindowSize().keep(window);
        }
        TrainerWindow again;
        ui::WindowSize().restore(again);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.size(), given);
    }

    // The check's controls at the window's scale, at the summary of a round of 24 all wrong,
    // when all of them show and "Повторить ошибки" counts two digits: every caption fits its
    // button or box, in the window.
    void theChecksCaptionsFitAtAnyScale()
    {
        TrainerWindow window;
        ui::WindowSize().restore(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.deliver({EventKind::QuizToggle});
        for (int task = 0; task < kQuizTaskCount; ++task) {
            testing::answerWrong(window);
            window.deliver({EventKind::QuizCheck});
            window.deliver({EventKind::QuizNext});
        }
        QCoreApplication::processEvents();
        auto* mistakes = window.widget<QAbstractButton>(ControlId::QuizMistakes);
        QVERIFY(mistakes->isVisible());
        QCOMPARE(mistakes->text(), QString::fromUtf8("Повторить ошибки: 24 задания"));
        if (const QString shot = qEnvironmentVariable("LUMENAR_FIT_SUMMARY_SCREENSHOT"); !shot.isEmpty())
            QVERIFY(shown(window).save(shot));
        for (const ControlGeometry& c : kQuizControls)
            if (auto* b = qobject_cast<QAbstractButton*>(window.controlWidget(c.id)); b && b->isVisible()) {
                QVERIFY2(window.rect().contains(b->geometry()), controlName(c.id).data());
                // The caption's own room: a button's inside its frame, a box's beside its mark.
                QStyleOptionButton option;
                option.initFrom(b);
                option.text = b->text();
                const QRect room = b->style()->subElementRect(
                    c.kind == ControlKind::CheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, b);
                const QSize needed(b->fontMetrics().horizontalAdvance(b->text()), b->fontMetrics().height());
                QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                         qPrintable(QString("%1: %2 × %3 px needed, %4 × %5 given")
                                        .arg(b->objectName())
                                        .arg(needed.width())
                                        .arg(needed.height())
                                        .arg(room.width())
                                        .arg(room.height())));
            }
    }

private:
    // The largest share measured over the four screens and both sizes is 2.0 % (800 × 600 and
    // 1024 × 768, where text is smallest); a control misplaced or a font left unscaled differs far more.
    static constexpr double kMeasuredShare = 0.025;
};

QTEST_MAIN(WindowFitTest)
#include "test_window_fit.moc"
