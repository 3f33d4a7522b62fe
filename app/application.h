#pragma once
// The application object of the trainer. The trainer has no command line and every start is the
// same: Qt is shown the program's name and nothing else, so arguments such as "-reverse",
// "-style" or "-qwindowtitle" change nothing.
#include <memory>

#include <QApplication>

namespace lumenar::app {

// Builds the one QApplication from main's arguments, passing only argv[0] on to Qt.
std::unique_ptr<QApplication> makeApplication(int argc, char** argv);

}  // namespace lumenar::app
