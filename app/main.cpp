// The trainer: one window, no options, no files, no settings.
#include <QApplication>

#include "ui/scheme_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    lumenar::ui::Scheme window;
    window.show();
    return QApplication::exec();
}
