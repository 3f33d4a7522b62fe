#include "app/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lumenar::app {

namespace {
char kProgramName[] = "lumenar-trainer";
}  // namespace

void installQtTexts()
{
    // Qt's translation of its own dialogs, as Debian installs it.
    static QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
}

std::unique_ptr<QApplication> makeApplication(int argc, char** argv)
{
    // QApplication keeps referring to both for its whole life.
    static int qtArgc = 1;
    static char* qtArgv[] = {kProgramName, nullptr};
    if (argc > 0 && argv[0] != nullptr)
        qtArgv[0] = argv[0];
    auto app = std::make_unique<QApplication>(qtArgc, qtArgv);
    // The desktop knows the window by these: its X11 class (the menu entry's StartupWMClass)
    // whatever path started it, and its entry (the Wayland app id).
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lumenar.Trainer"));
    installQtTexts();
    return app;
}

}  // namespace lumenar::app
