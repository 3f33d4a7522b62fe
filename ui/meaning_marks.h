#pragma once
// How the list of meanings draws each one, as the page's list does: a round mark before it, filled
// for the meaning picked, and a line between one meaning and the next, so that meanings of two
// lines each read apart.
#include <QStyledItemDelegate>

namespace lumenar::ui {

class MeaningMarks : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int markWidth(const QStyleOptionViewItem& option) const;
};

}  // namespace lumenar::ui
