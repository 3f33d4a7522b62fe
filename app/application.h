#pragma once
// The application object of the trainer. The trainer has no command line and every start is the
// same: Qt is shown the program's name and nothing else, so arguments such as "-reverse",
// "-style" or "-qwindowtitle" change nothing.
#include <memory>

#include <QApplication>

namespace lumenar::app {

// Builds the one QApplication from main's arguments, passing only argv[0] on to Qt.
std::unique_ptr<QApplication> makeApplication(int argc, char** argv);

// The program speaks Russian whatever the desktop's language, and so do Qt's own dialogs (the
// print dialog above all). makeApplication installs it; a test's own application may too.
void installQtTexts();

}  // namespace lumenar::app
