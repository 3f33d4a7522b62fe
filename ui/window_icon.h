#pragma once
#include <QIcon>
#include <QImage>

namespace lumenar::ui {

// The window's icon, drawn here: a colour-light signal beside a track, 100 x 61 pixels, 24-bit.
QIcon windowIcon100x61();

// The application icon of the menus, size x size pixels: the same picture as
// data/org.lumenar.Trainer.svg, drawn from the same coordinates.
QImage applicationIcon(int size);

}  // namespace lumenar::ui
