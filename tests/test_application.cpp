// The trainer ignores its command line: Qt's own options given to the program change nothing.
// Runs on the offscreen platform (CTest sets QT_QPA_PLATFORM=offscreen; no display is needed).
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QWindow>
#include <QtTest>

#include "app/application.h"
#include "ui/trainer_window.h"

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void noArgumentReachesQt()
    {
        QCOMPARE(QCoreApplication::arguments().size(), 1);
        QCOMPARE(QCoreApplication::arguments().value(0), QString::fromLocal8Bit(programName));
    }

    void captionsAreNotMirrored()  // "-reverse"
    {
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        lumenar::ui::TrainerWindow window;
        QCOMPARE(window.layoutDirection(), Qt::LeftToRight);
    }

    void theLookIsNotChosenFromOutside()  // "-style windows"
    {
        QVERIFY2(QApplication::style()->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0,
                 qPrintable(QApplication::style()->name()));
    }

    void theCaptionIsTheTrainers()  // "-qwindowtitle"
    {
        lumenar::ui::TrainerWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString::fromUtf8("Луменар - Тренажер"));
        QCOMPARE(window.windowHandle()->title(), QString::fromUtf8("Луменар - Тренажер"));
    }

    // Qt's own dialogs in the program's language, whatever the desktop's (CTest runs this with
    // the desktop in English).
    void qtsDialogsSpeakRussian()
    {
        QPrinter printer;
        QPrintDialog dialog(&printer);
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Печать"));
    }

public:
    static inline const char* programName = nullptr;
};

int main(int argc, char** argv)
{
    // The program is started with Qt's options for the mirrored layout, another look and another
    // caption, and with a word Qt does not know, which it would hand on in arguments().
    char reverse[] = "-reverse";
    char style[] = "-style";
    char windows[] = "windows";
    char title[] = "-qwindowtitle";
    char other[] = "Other";
    char word[] = "1-II-3";
    char* given[] = {argv[0], reverse, style, windows, title, other, word, nullptr};
    ApplicationTest::programName = argv[0];
    const std::unique_ptr<QApplication> app = lumenar::app::makeApplication(7, given);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
