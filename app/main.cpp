// The trainer: one window, no options; the knowledge check in progress and the window's size kept
// in the user's data folder, so that the next start takes them up where they were left.
#include "app/application.h"
#include "ui/round_store.h"
#include "ui/trainer_window.h"
#include "ui/window_size.h"

int main(int argc, char* argv[])
{
    const std::unique_ptr<QApplication> app = lumenar::app::makeApplication(argc, argv);
    lumenar::ui::RoundStore store;  // after the application: its name names the folder
    const lumenar::ui::WindowSize size;
    lumenar::ui::TrainerWindow window(&store);
    size.restore(window);
    window.show();
    const int status = QApplication::exec();
    size.keep(window);
    return status;
}
