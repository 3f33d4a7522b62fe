#pragma once
#include <QIcon>

namespace lumenar::ui {

// The window's icon, drawn here: a colour-light signal beside a track, 100 x 61 pixels, 24-bit.
QIcon windowIcon100x61();

}  // namespace lumenar::ui
