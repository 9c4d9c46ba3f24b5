/*
 * Makes the list items and draws them: mentionItem stores identifier and label under two private
 * roles, and the delegate reads them back for painting and measuring. The delegate therefore suits
 * only items made by mentionItem. Painting and measuring share the fonts and spacings, so a change
 * to one of these reaches both.
 */
#include "ui/ai/chat/mention_delegate.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"

#include <QFontMetrics>
#include <QPainter>

namespace zorvi::ui::ai {
namespace {

constexpr int idRole = Qt::UserRole;
constexpr int labelRole = Qt::UserRole + 1;
constexpr int padX = 10;
constexpr int gap = 8;
constexpr int rowHeight = 28;

QFont idFont() {
    return style::monoFont(11);
}
QFont labelFont() {
    return style::uiFont(12.5);
}

} // namespace

QListWidgetItem* mentionItem(const Mention& mention) {
    auto* item = new QListWidgetItem(QString::fromStdString(mention.id + "  " + mention.label));
    item->setData(idRole, QString::fromStdString(mention.id));
    item->setData(labelRole, QString::fromStdString(mention.label));
    // Gives the full label where the row has to cut it short.
    item->setToolTip(QString::fromStdString(mention.label));
    return item;
}

void MentionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const bool current = option.state.testFlag(QStyle::State_Selected);
    const QString id = index.data(idRole).toString();
    const QString label = index.data(labelRole).toString();
    const QRect row = option.rect.adjusted(padX, 0, -padX, 0);
    const int idWidth = QFontMetrics(idFont()).horizontalAdvance(id);
    // The view goes on using this painter for other rows, so pen and font are put back at the end.
    painter->save();
    // The wash covers the whole row, padding included, while the text keeps to the padded
    // rectangle.
    if (current) painter->fillRect(option.rect, draw::cssColor(palette::accentSoft));
    painter->setFont(idFont());
    painter->setPen(draw::cssColor(palette::ink3));
    painter->drawText(row, Qt::AlignLeft | Qt::AlignVCenter, id);
    painter->setFont(labelFont());
    painter->setPen(draw::cssColor(current ? palette::accent : palette::ink));
    // The label starts right after the identifier, so labels don't line up in a column. In a row
    // 200 px wide with an identifier of 20, it starts at 10 + 20 + 8 = 38 and has 152 px before it
    // is elided.
    const QRect labelBox = row.adjusted(idWidth + gap, 0, 0, 0);
    painter->drawText(
        labelBox, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(labelFont()).elidedText(label, Qt::ElideRight, labelBox.width()));
    painter->restore();
}

// The width at which nothing is elided: an identifier of 20 and a label of 60 need 20 + 8 + 60 +
// 20 = 108.
QSize MentionDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const int width = QFontMetrics(idFont()).horizontalAdvance(index.data(idRole).toString()) +
                      gap +
                      QFontMetrics(labelFont()).horizontalAdvance(index.data(labelRole).toString());
    return {2 * padX + width, rowHeight};
}

} // namespace zorvi::ui::ai
