#pragma once
// The program's files in the user's data folder ($XDG_DATA_HOME/lumenar-trainer): the check kept
// and the window's size, side by side, as the environment names the folder when asked.
#include <QDir>
#include <QStandardPaths>
#include <QString>

namespace lumenar::ui {

inline QString dataFile(const QString& name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(name);
}

}  // namespace lumenar::ui
