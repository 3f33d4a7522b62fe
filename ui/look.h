#pragma once
// How model values look on screen: colours from the desktop's palette or from 0xBBGGRR values,
// fonts for the font names of the railway drawing, and layout units to pixels.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRectF>
#include <QString>

#include <string_view>

#include "model/controls.h"
#include "model/geometry.h"

namespace lumenar::ui {

QColor fromBgr(std::uint32_t bbggrr);

// The model's texts are UTF-8 views of built-in constants.
inline QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
QColor systemColour(const QPalette& palette, SystemColour colour, QPalette::ColorGroup group = QPalette::Active);
// The standard light look's system colours as a palette (view/standard_palette.h).
QPalette standardPalette();

// Point sizes are kept as on a 96 dpi screen, so text keeps its size against the fixed layout.
// Fonts are resolved once and kept: matching a font is the dearest step of drawing text.
const QFont& fontFor(const FontSpec& spec);
// The font at a scale of the layout, on a screen of dpi logical dots per inch: its pixel size
// scaled without rounding, so that text keeps its proportion to the controls.
QFont fontFor(const FontSpec& spec, double scale, int dpi);

constexpr double toPx(int units) { return units / static_cast<double>(kUnitsPerPixel); }
inline QRectF toPx(const Rect& r) { return {toPx(r.left), toPx(r.top), toPx(r.width), toPx(r.height)}; }
inline QRect toPxRect(const Rect& r) { return toPx(r).toAlignedRect(); }

}  // namespace lumenar::ui
