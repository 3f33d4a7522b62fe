#include "app/application.h"

namespace lumenar::app {

namespace {
char kProgramName[] = "lumenar-trainer";
}  // namespace

std::unique_ptr<QApplication> makeApplication(int argc, char** argv)
{
    // QApplication keeps referring to both for its whole life.
    static int qtArgc = 1;
    static char* qtArgv[] = {kProgramName, nullptr};
    if (argc > 0 && argv[0] != nullptr)
        qtArgv[0] = argv[0];
    return std::make_unique<QApplication>(qtArgc, qtArgv);
}

}  // namespace lumenar::app
