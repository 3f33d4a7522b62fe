#pragma once
// The window's size between starts: the one the student gave it (maximised and full screen
// included), kept in the data folder beside the check, or, the first time or on another screen
// it no longer fits, the layout's own size made smaller where the screen has less room.
#include <QString>

class QWidget;

namespace lumenar::ui {

class WindowSize {
public:
    // In the application's data folder (QStandardPaths::AppDataLocation), as the environment
    // names it when it is made.
    WindowSize();

    // Sizes the window before it is first shown.
    void restore(QWidget& window) const;
    // What the window's size is now, for the next start.
    void keep(const QWidget& window) const;

    const QString& path() const { return path_; }

private:
    QString path_;
};

// The layout's own size at the opening scale of the screen the window opens on (view/layout_fit.h).
void resizeToFitScreen(QWidget& window);

}  // namespace lumenar::ui
