/*
 * Measures, lays out and paints the rows of the picker from the roles of its model. geometryFor()
 * measures the texts in the delegate's own fonts and passes the widths to linkRowGeometry(), which
 * does the arithmetic without touching any widget. paint() and helpEvent() both take their
 * rectangles from there, so the tooltip area matches the badge as drawn. A font changed in paint()
 * alone would break that match, because the widths come from the same font members.
 */
#include "ui/inspector/link_picker_delegate.hpp"

#include "ui/drawing/palette.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/inspector/link_picker_model.hpp"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace zorvi::ui {

namespace {

constexpr int kSidePadding = 10;
constexpr int kGap = 8;
// Identifiers up to this width take the same room, so the labels after them start at the same
// position.
constexpr int kMinIdWidth = 28;
constexpr int kBadgePadding = 5;
constexpr int kBadgeHeight = 17;

} // namespace

// Works inwards from both ends: the identifier from the left, the reason and then the badge from
// the right, and the label in between. For a row 400 wide at 0 with an identifier of 20, a badge
// text of 30 and no reason, the identifier takes 10 to 38, the badge 350 to 390 and the label 46
// to 342. A reason of 60 moves the badge to 282 and ends the label at 274.
LinkRowGeometry linkRowGeometry(const QRect& row, int idWidth, int badgeTextWidth,
                                int reasonWidth) {
    LinkRowGeometry g;
    const int top = row.top();
    const int height = row.height();
    int left = row.left() + kSidePadding;
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge after
    // it.
    int right = row.right() + 1 - kSidePadding;
    g.id = QRect(left, top, std::max(idWidth, kMinIdWidth), height);
    left = g.id.right() + 1 + kGap;
    if (reasonWidth > 0) {
        g.reason = QRect(right - reasonWidth, top, reasonWidth, height);
        right = g.reason.left() - kGap;
    }
    const int badgeWidth = badgeTextWidth + 2 * kBadgePadding;
    g.badge =
        QRect(right - badgeWidth, top + (height - kBadgeHeight) / 2, badgeWidth, kBadgeHeight);
    right = g.badge.left() - kGap;
    // In a row too narrow for all parts the label shrinks to nothing instead of getting a negative
    // width.
    g.label = QRect(left, top, std::max(0, right - left), height);
    return g;
}

LinkPickerDelegate::LinkPickerDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , idFont_(draw::fontFor(draw::FontFamily::Identifier, 13, 400, nullptr))
    , labelFont_(draw::fontFor(draw::FontFamily::Label, 13, 400, nullptr))
    , badgeFont_(draw::fontFor(draw::FontFamily::Label, 10.5, 400, nullptr))
    , reasonFont_(draw::fontFor(draw::FontFamily::Label, 11.5, 400, nullptr)) {}

LinkRowGeometry LinkPickerDelegate::geometryFor(const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
    const QString reason = index.data(LinkPickerModel::ReasonRole).toString();
    return linkRowGeometry(
        option.rect,
        QFontMetrics(idFont_).horizontalAdvance(index.data(LinkPickerModel::IdRole).toString()),
        QFontMetrics(badgeFont_)
            .horizontalAdvance(index.data(LinkPickerModel::BadgeRole).toString()),
        reason.isEmpty() ? 0 : QFontMetrics(reasonFont_).horizontalAdvance(reason));
}

void LinkPickerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const bool valid = index.data(LinkPickerModel::ValidRole).toBool();
    const LinkRowGeometry g = geometryFor(option, index);
    // The painter is shared with the rows drawn next, so the opacity, font and pen set here must
    // be undone at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Set before the first part is drawn, so it dims the whole row, badge and reason included.
    if (!valid) painter->setOpacity(0.5);
    if (valid && (option.state & QStyle::State_MouseOver)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(draw::cssColor(palette::well));
        painter->drawRoundedRect(QRectF(option.rect).adjusted(2, 1, -2, -1), 6, 6);
    }
    const int middle = Qt::AlignVCenter;
    painter->setFont(idFont_);
    painter->setPen(draw::cssColor(palette::ink3));
    painter->drawText(g.id, Qt::AlignLeft | middle, index.data(LinkPickerModel::IdRole).toString());

    painter->setFont(labelFont_);
    painter->setPen(draw::cssColor(palette::ink));
    // The label is the one part whose width does not come from its own text, so it is cut with an
    // ellipsis to fit.
    painter->drawText(g.label, Qt::AlignLeft | middle,
                      QFontMetrics(labelFont_)
                          .elidedText(index.data(LinkPickerModel::LabelRole).toString(),
                                      Qt::ElideRight, g.label.width()));

    painter->setPen(Qt::NoPen);
    painter->setBrush(draw::cssColor(palette::well));
    painter->drawRoundedRect(QRectF(g.badge), 4, 4);
    painter->setFont(badgeFont_);
    painter->setPen(draw::cssColor(palette::ink2));
    painter->drawText(g.badge, Qt::AlignCenter, index.data(LinkPickerModel::BadgeRole).toString());

    if (!g.reason.isEmpty()) {
        painter->setFont(reasonFont_);
        painter->setPen(draw::cssColor(palette::warn));
        painter->drawText(g.reason, Qt::AlignRight | middle,
                          index.data(LinkPickerModel::ReasonRole).toString());
    }
    painter->restore();
}

QSize LinkPickerDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& /*index*/) const {
    // LinkPicker::showRows() multiplies rowHeight by the number of rows, so each row must have
    // exactly this height.
    return {option.rect.width(), rowHeight};
}

bool LinkPickerDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid()) return false;
    // Off the badge a tooltip still open is hidden, and the event counts as handled so that no
    // default tooltip appears.
    if (!geometryFor(option, index).badge.contains(event->pos())) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), index.data(Qt::ToolTipRole).toString(), view);
    return true;
}

} // namespace zorvi::ui
