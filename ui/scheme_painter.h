#pragma once
// Paints the station scheme of a SchemeState: a pure function of the state and the exposed area.
#include <QPainter>
#include <QPalette>
#include <QRect>

#include "model/scheme_state.h"

namespace lumenar::ui {

void paintScheme(QPainter& painter, const SchemeState& s, const QPalette& palette, const QRect& exposed);

// The pixel rectangle a lamp's drawing covers, outline included: what a tick repaints.
QRect lampRepaintRect(LampId lamp);

}  // namespace lumenar::ui
