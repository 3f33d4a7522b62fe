#include "ui/scaled_style.h"

#include <QApplication>
#include <QStyleFactory>

namespace lumenar::ui {

// A style of its own, made like the application's: the proxy owns what it wraps.
ScaledStyle::ScaledStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int own = QProxyStyle::pixelMetric(metric, option, widget);
    return scale_ == 1 ? own : static_cast<int>(std::lround(own * scale_));
}

}  // namespace lumenar::ui
