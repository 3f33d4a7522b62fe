#pragma once
// The desktop's own style for the option groups' frames and the marks of the options and check
// boxes, drawn on the painting thread alone.
#include <QProxyStyle>

class QWidget;

namespace lumenar::ui {

// Qt's raster engine hands a fill of more than 95 spans to its thread pool; Fusion draws a group
// box's frame by stretching a small picture (a span a row), and an option's round mark at a
// device scale of 2 has several spans a row, so each of them woke the pool's workers at every
// paint. This style draws them exactly as the desktop's style does, in bands of rows that stay
// below that size, so every pixel is the same and nothing leaves the painting thread.
class BandedStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    using QProxyStyle::QProxyStyle;
};

// Gives the widget (a frame, an option, a check box) the style above, made once, of the same
// kind as the application's; where that style has no name to make it by, the widget keeps it.
void drawOnPaintingThread(QWidget* widget);

}  // namespace lumenar::ui
