#pragma once
// A row of the "@" mention list: the node's identifier in an 11-px monospace
// face in `ink3`, then its label; the current row in the accent's soft wash.

#include "ui/ai/chat/composer_rules.hpp"

#include <QListWidgetItem>
#include <QStyledItemDelegate>

namespace zorvi::ui::ai {

// A list item for `mention`: its text reads "{id}  {label}".
QListWidgetItem* mentionItem(const Mention& mention);

class MentionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace zorvi::ui::ai
