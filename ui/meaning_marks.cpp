#include "ui/meaning_marks.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace lumenar::ui {

namespace {
constexpr int kGap = 4;  // pixels either side of the mark, as the page's label keeps

const QStyle* styleOf(const QStyleOptionViewItem& option) { return option.widget ? option.widget->style() : QApplication::style(); }
}  // namespace

int MeaningMarks::markWidth(const QStyleOptionViewItem& option) const
{
    return styleOf(option)->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, option.widget);
}

void MeaningMarks::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QStyle* style = styleOf(option);
    const int mark = markWidth(option);
    QStyleOptionButton radio;
    radio.QStyleOption::operator=(option);
    radio.rect = QRect(option.rect.left() + kGap, option.rect.top() + kGap, mark,
                       style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, option.widget));
    radio.state = (option.state & QStyle::State_Enabled) | (option.state & QStyle::State_Selected ? QStyle::State_On : QStyle::State_Off);
    QStyleOptionViewItem text = option;
    text.rect.setLeft(option.rect.left() + mark + 2 * kGap);
    QStyledItemDelegate::paint(painter, text, index);
    style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &radio, painter, option.widget);
    if (index.row() + 1 < index.model()->rowCount()) {
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
}

QSize MeaningMarks::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int mark = markWidth(option) + 2 * kGap;
    QStyleOptionViewItem text = option;
    text.rect.setWidth(option.rect.width() - mark);
    const QSize size = QStyledItemDelegate::sizeHint(text, index);
    return {size.width() + mark, std::max(size.height() + 1, mark)};  // the line below
}

}  // namespace lumenar::ui
