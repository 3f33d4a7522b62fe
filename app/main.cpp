// The trainer: one window, no options, no files, no settings.
#include "app/application.h"
#include "ui/trainer_window.h"

int main(int argc, char* argv[])
{
    const std::unique_ptr<QApplication> app = lumenar::app::makeApplication(argc, argv);
    lumenar::ui::TrainerWindow window;
    window.show();
    return QApplication::exec();
}
