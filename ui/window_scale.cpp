// The window at any size: the scheme and every control scaled together by the core's one rule for
// fitting the layout (view/layout_fit.h), centred in the window's ground where the shape differs.
// The controls are laid out anew at each size and their fonts made at it, and the scheme is
// painted through one transform, so text and lines are drawn at the screen's own resolution and
// stay sharp at every scale. F11 puts the window into full screen and back, as the page does.
#include <QKeyEvent>
#include <QResizeEvent>

#include "ui/look.h"
#include "ui/scaled_style.h"
#include "ui/trainer_window.h"

namespace lumenar::ui {

namespace {
// Where a control lies in the layout's pixels, counted from the window's corner: controls in a
// frame are placed from the frame's corner.
QRectF layoutBox(const ControlGeometry& c)
{
    QRectF box = toPx(c.box);
    for (ControlId in = c.container; in != ControlId::Scheme; in = control(in).container)
        box.translate(toPx(control(in).box).topLeft());
    return box;
}
}  // namespace

QTransform TrainerWindow::layoutToWindow() const
{
    return QTransform::fromTranslate(fit_.left, fit_.top).scale(fit_.scale, fit_.scale);
}

QRect TrainerWindow::toWindow(const QRectF& layoutPixels) const { return layoutToWindow().mapRect(layoutPixels).toAlignedRect(); }

QRegion TrainerWindow::toWindow(const QRegion& layoutPixels) const
{
    if (fit_.scale == 1 && fit_.left == 0 && fit_.top == 0)
        return layoutPixels;
    QRegion shown;
    for (const QRect& r : layoutPixels)
        shown += toWindow(QRectF(r));
    return shown;
}

QPointF TrainerWindow::toLayout(const QPointF& windowPixel) const { return layoutToWindow().inverted().map(windowPixel); }

QRect TrainerWindow::toLayout(const QRect& windowPixels) const
{
    return layoutToWindow().inverted().mapRect(QRectF(windowPixels)).toAlignedRect();
}

void TrainerWindow::placeControls()
{
    const LayoutFit fit = fitLayout(width(), height());
    fit_ = {fit.scale, std::round(fit.left), std::round(fit.top)};
    style_->setScale(fit_.scale);
    for (const ControlGeometry& c : allControls()) {
        QRect shown = toWindow(layoutBox(c));
        if (c.container != ControlId::Scheme)
            shown.translate(-toWindow(layoutBox(control(c.container))).topLeft());
        QWidget* w = controlWidget(c.id);
        w->setGeometry(shown);
        w->setFont(fontFor(c.font, fit_.scale, logicalDpiY()));
    }
    update();
}

void TrainerWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void TrainerWindow::toggleFullScreen() { setWindowState(windowState() ^ Qt::WindowFullScreen); }

}  // namespace lumenar::ui
