#pragma once
// Draws one row of the link picker: identifier, label (one line, elided),
// the kind's badge and, for a row that cannot be chosen, the reason; such
// rows are dimmed, the others highlight under the pointer.

#include <QRect>
#include <QStyledItemDelegate>

namespace zorvi::ui {

struct LinkRowGeometry {
    QRect id;
    QRect label;
    QRect badge;
    QRect reason; // empty without a reason
};

// Lays the parts of a row out from left to right; the label takes what the
// others leave. Widths are those of the texts in their fonts.
LinkRowGeometry linkRowGeometry(const QRect& row, int idWidth, int badgeTextWidth, int reasonWidth);

class LinkPickerDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit LinkPickerDelegate(QObject* parent = nullptr);

    static constexpr int rowHeight = 34;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The kind's tooltip label, over the badge only.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    LinkRowGeometry geometryFor(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QFont idFont_;
    QFont labelFont_;
    QFont badgeFont_;
    QFont reasonFont_;
};

} // namespace zorvi::ui
