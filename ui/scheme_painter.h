#pragma once
// Renders the picture of the scheme with QPainter: a thin adapter that decides nothing.
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QRegion>

#include <vector>

#include "view/picture.h"

namespace lumenar::ui {

void paintPicture(QPainter& painter, const Picture& picture, const QPalette& palette);
// The picture of the scheme, as much of it as lies in the exposed pixel rectangle.
void paintScheme(QPainter& painter, const Picture& picture, const QPalette& palette, const QRect& exposed);

// Layout-unit boxes as the pixels that cover them.
QRect pixelsCovering(const BoxF& box);
QRegion pixelsCovering(const std::vector<BoxF>& boxes);
BoxF unitsCovering(const QRect& pixels);

// The pixels a lamp's drawing covers, outline and antialiasing included: what its tick repaints.
QRect lampRepaintRect(LampId lamp);

}  // namespace lumenar::ui
