/*
 * Paints table cells from the roles a model supplies and edits them in a line edit. fieldOf
 * decides whether a cell has a field box, and both painting and the editor's position follow from
 * it. Text goes one of two ways: cells with an identifier list are laid out by placeIds, others
 * are drawn as one elided string. helpEvent repeats the identifier layout to find the badge under
 * the mouse, so its arguments have to match those in paint.
 */
#include "ui/results/result_cell_delegate.hpp"

#include "ui/drawing/palette.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/results/cell_layout.hpp"
#include "ui/results/table_roles.hpp"
#include "ui/style/style_sheet.hpp"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>
#include <optional>

namespace zorvi::ui {
namespace {

constexpr double kFieldRadius = 4;

// Validity decides, not the number: a width of 0 still gives a box, filling the cell less its
// padding.
std::optional<QRectF> fieldOf(const QRectF& cell, const QModelIndex& index) {
    const QVariant width = index.data(table_roles::FieldWidth);
    if (!width.isValid()) return std::nullopt;
    return fieldBox(cell, width.toInt());
}

Qt::Alignment alignmentOf(const QModelIndex& index) {
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    return alignment.isValid() ? alignment.value<Qt::Alignment>() : Qt::AlignLeft;
}

} // namespace

// Works from option.rect, option.font and the model's roles alone. It neither calls the base class
// nor looks at option.state, so selection and hover leave no trace in the cell.
void ResultCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    painter->save();
    const QRectF cell = option.rect;
    painter->setPen(draw::cssColor(palette::hairline));
    // Drawn before the clip is set below, since the line runs to the cell's right edge and beyond.
    painter->drawLine(QPointF(cell.left(), cell.bottom() + 0.5),
                      QPointF(cell.right() + 1, cell.bottom() + 0.5));

    const std::optional<QRectF> field = fieldOf(cell, index);
    const QVariant background = index.data(Qt::BackgroundRole);
    // The background fills just the field box; a cell with a background but no field stays
    // unpainted.
    if (field && background.isValid()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(background.value<QColor>());
        painter->drawRoundedRect(*field, kFieldRadius, kFieldRadius);
    }

    const QRectF area =
        textArea(cell, field ? &*field : nullptr, cellPaddingRight(*index.model(), index.column()));
    const QVariant foreground = index.data(Qt::ForegroundRole);
    painter->setPen(foreground.isValid() ? foreground.value<QColor>()
                                         : draw::cssColor(palette::ink));
    // Identifiers are not shortened, so the clip is what stops long ones. It leaves half the
    // standard padding, 7 px, free at the right edge, whatever padding the column itself asks for.
    painter->setClipRect(cell.adjusted(0, 0, -kCellPaddingRight / 2, 0));
    const QStringList ids = index.data(table_roles::Ids).toStringList();
    if (!ids.isEmpty()) {
        const CellText placed = placeIds(ids, index.data(table_roles::IdSeparator).toString(),
                                         index.data(table_roles::Badge).toString(), option.font,
                                         area, alignmentOf(index));
        for (const PlacedText& piece : placed.pieces) {
            painter->setFont(piece.font);
            painter->drawText(piece.baseline, piece.text);
        }
        if (!placed.badge.isEmpty()) {
            // The same font that placeIds measured the badge with; another one would no longer fit
            // the rectangle.
            const QFont small = badgeFont(option.font);
            painter->setFont(small);
            painter->setPen(draw::cssColor(palette::accent));
            painter->drawText(placed.badge, Qt::AlignLeft | Qt::AlignVCenter,
                              index.data(table_roles::Badge).toString());
        }
    } else {
        QString text = index.data(Qt::DisplayRole).toString();
        // An empty value shows the placeholder, drawn in the cell's own foreground colour. The
        // editor gets the same text as its placeholder.
        if (text.isEmpty()) text = index.data(table_roles::Placeholder).toString();
        painter->setFont(option.font);
        const QString shown =
            QFontMetricsF(option.font).elidedText(text, Qt::ElideRight, area.width());
        painter->drawText(area, static_cast<int>(alignmentOf(index) | Qt::AlignVCenter), shown);
    }
    painter->restore();
}

QWidget* ResultCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(option.font);
    editor->setAccessibleName(index.data(table_roles::EditorName).toString());
    editor->setPlaceholderText(index.data(table_roles::Placeholder).toString());
    // This margin and the 1 px border add up to the 5 px text inset that cell_layout.cpp uses for
    // painted fields, so they should change together.
    editor->setTextMargins(4, 0, 4, 0);
    editor->setStyleSheet(style::styleSheet(
        QStringLiteral("QLineEdit { border: 1px solid {accent}; border-radius: 4px; "
                       "background: white; color: {ink}; padding: 0; }")));
    return editor;
}

void ResultCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The cast relies on createEditor, which makes nothing but QLineEdit objects; a new editor
    // type has to be handled here and in setModelData.
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void ResultCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    // The return value is ignored: a model that refuses the text or finds it unchanged returns
    // false, and the cell goes on showing the model's value.
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

void ResultCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    const std::optional<QRectF> field = fieldOf(option.rect, index);
    // Rounds outwards to whole pixels, so the editor covers the painted field completely.
    editor->setGeometry((field ? *field : QRectF(option.rect)).toAlignedRect());
}

bool ResultCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    const QString badgeTip = index.data(table_roles::BadgeToolTip).toString();
    if (event && event->type() == QEvent::ToolTip && !badgeTip.isEmpty()) {
        const QStringList ids = index.data(table_roles::Ids).toStringList();
        // Passes no field to textArea, which matches paint as long as cells with a badge have no
        // field box, as in the event list.
        const CellText placed = placeIds(
            ids, index.data(table_roles::IdSeparator).toString(),
            index.data(table_roles::Badge).toString(), option.font,
            textArea(option.rect, nullptr, cellPaddingRight(*index.model(), index.column())),
            alignmentOf(index));
        if (placed.badge.contains(event->pos())) {
            QToolTip::showText(event->globalPos(), badgeTip, view);
            return true;
        }
    }
    // Anywhere off the badge the base class takes over and shows the cell's ordinary ToolTipRole
    // text.
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace zorvi::ui
