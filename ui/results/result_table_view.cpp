/*
 * Paints, sizes and handles clicks for the result lists, using a header that draws its own titles
 * and sort marks. Fixed widths are set once, while the share and fill settings are remembered and
 * applied again after each fit and each resize. Fitting measures the title through the header and
 * the body text through the view's font, so the constructor sets up both before any width call. A
 * click either opens an editor or is signalled as a row number.
 */
#include "ui/results/result_table_view.hpp"

#include "ui/drawing/palette.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/results/cell_layout.hpp"
#include "ui/results/result_cell_delegate.hpp"
#include "ui/results/table_roles.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zorvi::ui {
namespace {

constexpr double kHeaderPixelSize = 11;
constexpr int kHeaderHeight = 26; // 11 px type, 5 px padding above and below
constexpr double kBodyPixelSize = 12;
constexpr double kPaddingRight = 14;
// The wider of the two marks' forms, reserved in every title so that sorting
// does not move the columns.
constexpr const char* kWidestSortMark = " ▼";

} // namespace

SortHeader::SortHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent) {
    setFont(draw::fontFor(draw::FontFamily::Label, kHeaderPixelSize, 500, this));
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHighlightSections(false);
    // The room right of the last column is the panel, not an empty header button.
    setStyleSheet(QStringLiteral("QHeaderView { background: transparent; border: none; }"));
}

QSize SortHeader::sizeHint() const {
    return {QHeaderView::sizeHint().width(), kHeaderHeight};
}

int SortHeader::titleWidth(int logicalIndex) const {
    const QString title = model()->headerData(logicalIndex, Qt::Horizontal).toString();
    const double width =
        QFontMetricsF(font()).horizontalAdvance(title + QString::fromUtf8(kWidestSortMark));
    // Rounding up keeps a fraction of a pixel from clipping the text: a measured 61.2 plus 14
    // gives 75.2, so the section asks for 76.
    return static_cast<int>(std::ceil(width + kPaddingRight));
}

void SortHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    painter->fillRect(rect, draw::cssColor(palette::panel));
    painter->setPen(draw::cssColor(palette::line));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const QAbstractItemModel* source = model();
    const QString title = source->headerData(logicalIndex, Qt::Horizontal).toString();
    const QString mark =
        source->headerData(logicalIndex, Qt::Horizontal, table_roles::SortMark).toString();
    const QRectF area = QRectF(rect).adjusted(0, 0, -kPaddingRight, 0);
    const QFontMetricsF metrics(font());
    painter->setFont(font());
    painter->setPen(draw::cssColor(palette::ink3));
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, title);
    // The mark starts where the title's measured advance ends, so measuring and drawing have to
    // use the same font. An unmarked column simply leaves the reserved room empty.
    if (!mark.isEmpty()) {
        painter->setPen(draw::cssColor(palette::accent));
        painter->drawText(area.adjusted(metrics.horizontalAdvance(title), 0, 0, 0),
                          Qt::AlignLeft | Qt::AlignVCenter, mark);
    }
    painter->restore();
}

ResultTableView::ResultTableView(const QString& objectName, QAbstractItemModel* model,
                                 int rowHeight, QWidget* parent)
    : QTableView(parent) {
    setObjectName(objectName);
    // fitColumn casts the horizontal header to SortHeader without a check, so no other header type
    // may be installed.
    setHorizontalHeader(new SortHeader(this));
    setModel(model);
    setItemDelegate(new ResultCellDelegate(this));
    setFont(draw::fontFor(draw::FontFamily::Identifier, kBodyPixelSize, 400, this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setStyleSheet(QStringLiteral("QTableView { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    connect(this, &QAbstractItemView::clicked, this, &ResultTableView::onClicked);
}

void ResultTableView::setColumnWidths(const std::map<int, int>& widths) {
    for (const auto& [column, width] : widths) setColumnWidth(column, width);
}

void ResultTableView::fitColumn(int column, const QString& widestText) {
    const double body = QFontMetricsF(font()).horizontalAdvance(widestText);
    const int cells = static_cast<int>(std::ceil(body + cellPaddingRight(*model(), column)));
    // The wider of title and cells wins: a title of 76 and cells of 103.4, rounded up to 104, give
    // 104. The flexible columns follow, since their room depends on this width.
    setColumnWidth(
        column, std::max(static_cast<SortHeader*>(horizontalHeader())->titleWidth(column), cells));
    applyFlexibleWidths();
}

void ResultTableView::setColumnShare(int column, double share) {
    shareColumn_ = column;
    share_ = share;
    applyFlexibleWidths();
}

void ResultTableView::setFillColumn(int column, double contentWidth) {
    fillColumn_ = column;
    fillMinimum_ = static_cast<int>(std::ceil(contentWidth + cellPaddingRight(*model(), column)));
    applyFlexibleWidths();
}

// The share comes first because the fill column is computed from the widths of all the others. In
// a viewport of 1000, a share of 0.4 gives 400; with 250 in the remaining columns, the fill column
// gets 350, or its minimum if that is larger, and the table then scrolls.
void ResultTableView::applyFlexibleWidths() {
    const int available = viewport()->width();
    if (shareColumn_ >= 0)
        setColumnWidth(shareColumn_, static_cast<int>(std::lround(available * share_)));
    // The fill column may be unset, or absent after the model has changed its columns.
    if (fillColumn_ < 0 || fillColumn_ >= model()->columnCount()) return;
    int others = 0;
    for (int column = 0; column < model()->columnCount(); ++column)
        if (column != fillColumn_) others += columnWidth(column);
    setColumnWidth(fillColumn_, std::max(fillMinimum_, available - others));
}

void ResultTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    applyFlexibleWidths();
}

void ResultTableView::onClicked(const QModelIndex& index) {
    // The model's flags decide for each cell, so a click on an inline field does not also report
    // its row.
    if (index.flags() & Qt::ItemIsEditable)
        edit(index);
    else
        emit rowClicked(index.row());
}

} // namespace zorvi::ui
