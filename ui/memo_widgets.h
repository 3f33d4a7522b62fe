#pragma once
// The window's labels, frames, option buttons and check boxes paint through a memo of their last
// paint (ui/paint_memo.h): the window is often painted whole while they show the same thing. Each
// key holds everything their drawing reads: the style's option the widget builds for it (state,
// direction, size, palette, text), its font and its style. The labels and frames keep Qt's class
// name (no Q_OBJECT of their own), by which assistive technology finds their interfaces.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOption>

#include "ui/paint_memo.h"

namespace lumenar::ui {

// Qt's own styles draw these controls the same at every paint of the same state; a desktop's
// style of its own may fade a hover or a press in over several paints, which a memo would stop
// at one: under such a style the controls draw as usual.
inline bool drawsStill(const QStyle* style)
{
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        style = proxy->baseStyle();
    const QString name = style->name();
    return name.compare(u"fusion", Qt::CaseInsensitive) == 0 || name.compare(u"windows", Qt::CaseInsensitive) == 0;
}

// A control's paint through its memo, where its style draws it still; else as usual.
inline void paintControl(PaintMemo& memo, QWidget* control, const QPaintEvent* event,
                         const std::function<MemoKey()>& key, const std::function<void()>& draw)
{
    if (drawsStill(control->style()))
        memo.paint(control, event, key, draw);
    else
        draw();
}

inline void addWidgetLook(MemoKey& key, const QWidget* widget, const QStyleOption& option)
{
    key << option.version << option.type << static_cast<int>(option.state) << static_cast<int>(option.direction)
        << option.rect << option.palette.cacheKey() << widget->font().key() << widget->font().families().join(u'\n')
        << static_cast<const void*>(widget->style())
        << widget->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, widget);
}

inline MemoKey buttonKey(const QWidget* button, const QStyleOptionButton& option)
{
    MemoKey key;
    addWidgetLook(key, button, option);
    key << static_cast<int>(option.features) << option.text << option.icon.cacheKey() << option.iconSize;
    return key;
}

class LabelWidget : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        paintControl(memo_, this, event, [&] {
            QStyleOptionFrame option;
            initStyleOption(&option);
            MemoKey key;
            addWidgetLook(key, this, option);
            key << option.lineWidth << option.midLineWidth << static_cast<int>(option.features)
                << static_cast<int>(option.frameShape) << text() << static_cast<int>(textFormat())
                << static_cast<int>(alignment()) << wordWrap() << margin() << indent() << frameStyle() << frameRect()
                << contentsRect() << static_cast<int>(textInteractionFlags()) << hasScaledContents()
                << pixmap().cacheKey() << static_cast<int>(foregroundRole()) << static_cast<int>(backgroundRole());
            return key;
        }, [&] { QLabel::paintEvent(event); });
    }

private:
    PaintMemo memo_;
};

class FrameWidget : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        paintControl(memo_, this, event, [&] {
            QStyleOptionGroupBox option;
            initStyleOption(&option);
            MemoKey key;
            addWidgetLook(key, this, option);
            key << static_cast<int>(option.subControls) << static_cast<int>(option.activeSubControls) << option.text
                << static_cast<int>(option.textAlignment) << option.textColor.rgba64()
                << static_cast<int>(option.features) << option.lineWidth << option.midLineWidth;
            return key;
        }, [&] { QGroupBox::paintEvent(event); });
    }

private:
    PaintMemo memo_;
};

}  // namespace lumenar::ui
