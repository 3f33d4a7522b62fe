#pragma once
// The desktop's style at the window's scale: every size the style measures (the marks of option
// buttons and check boxes, margins, frames, scroll bars) multiplied by the one factor the layout is
// shown at, so that the controls keep their proportions to the scheme and to their text. At the
// layout's own size it is the desktop's style itself.
#include <QProxyStyle>

namespace lumenar::ui {

class ScaledStyle : public QProxyStyle {
public:
    ScaledStyle();

    void setScale(double scale) { scale_ = scale; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;

private:
    double scale_ = 1;
};

}  // namespace lumenar::ui
