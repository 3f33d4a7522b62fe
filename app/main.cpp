// The trainer: one window, no options, no settings; the knowledge check in progress kept in the
// user's data folder, so that the next start takes it up where it was left.
#include "app/application.h"
#include "ui/round_store.h"
#include "ui/trainer_window.h"

int main(int argc, char* argv[])
{
    const std::unique_ptr<QApplication> app = lumenar::app::makeApplication(argc, argv);
    lumenar::ui::RoundStore store;  // after the application: its name names the folder
    lumenar::ui::TrainerWindow window(&store);
    window.show();
    return QApplication::exec();
}
