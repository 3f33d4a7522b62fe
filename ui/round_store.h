#pragma once
// The knowledge check kept between starts of the window: the core's text of it (Session::keptText)
// in one small file of the user's data folder, $XDG_DATA_HOME/lumenar-trainer/check.txt, rewritten
// whole after every event that changes it, so that a closed window, a crash or a power cut loses
// nothing answered.
#include <optional>
#include <string>

#include <QString>

namespace lumenar::ui {

class RoundStore {
public:
    // In the application's data folder (QStandardPaths::AppDataLocation), as the environment
    // names it when the store is made.
    RoundStore();

    // What the file holds; empty where nothing was kept or it cannot be read.
    std::string read();
    // The text in place of what the file holds, unless it holds it already. A file that cannot be
    // written costs the student nothing but the keeping: the round goes on, and the next change
    // tries again.
    void keep(const std::string& text);

    const QString& path() const { return path_; }

private:
    QString path_;
    std::optional<std::string> kept_;  // what the file is known to hold
};

}  // namespace lumenar::ui
