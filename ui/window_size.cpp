#include "ui/window_size.h"

#include <QScreen>
#include <QSettings>
#include <QWidget>

#include "model/geometry.h"
#include "ui/data_folder.h"
#include "ui/look.h"
#include "view/layout_fit.h"

namespace lumenar::ui {

namespace {
const QString kGeometry = QStringLiteral("window/geometry");
}  // namespace

WindowSize::WindowSize() : path_(dataFile(QStringLiteral("window.ini"))) {}

void resizeToFitScreen(QWidget& window)
{
    const QSize room = window.screen()->availableGeometry().size();
    const double scale = openingScale(room.width(), room.height());
    window.resize(qFloor(toPx(kClientWidth) * scale), qFloor(toPx(kClientHeight) * scale));
}

// Qt's own keeping of a window's geometry: it brings a window back onto the screen it was kept for
// when that screen is no longer there or smaller.
void WindowSize::restore(QWidget& window) const
{
    const QSettings kept(path_, QSettings::IniFormat);
    if (!window.restoreGeometry(kept.value(kGeometry).toByteArray()))
        resizeToFitScreen(window);
}

void WindowSize::keep(const QWidget& window) const
{
    QSettings kept(path_, QSettings::IniFormat);
    kept.setValue(kGeometry, window.saveGeometry());
}

}  // namespace lumenar::ui
