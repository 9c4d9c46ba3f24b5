#include "ui/results/result_table_view.hpp"

#include "ui/drawing/palette.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/results/result_cell_delegate.hpp"
#include "ui/results/table_roles.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace zorvi::ui {
namespace {

constexpr double kHeaderPixelSize = 11;
constexpr int kHeaderHeight = 26; // 11 px type, 5 px padding above and below
constexpr double kBodyPixelSize = 12;
constexpr double kPaddingRight = 14;

} // namespace

SortHeader::SortHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent) {
    setFont(draw::fontFor(draw::FontFamily::Label, kHeaderPixelSize, 500, this));
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHighlightSections(false);
}

QSize SortHeader::sizeHint() const {
    return {QHeaderView::sizeHint().width(), kHeaderHeight};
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
    setHorizontalHeader(new SortHeader(this));
    setModel(model);
    setItemDelegate(new ResultCellDelegate(this));
    setFont(draw::fontFor(draw::FontFamily::Identifier, kBodyPixelSize, 400, this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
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

void ResultTableView::setColumnShare(int column, double share) {
    shareColumn_ = column;
    share_ = share;
    setColumnWidth(column, static_cast<int>(std::lround(viewport()->width() * share)));
}

void ResultTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    if (shareColumn_ >= 0)
        setColumnWidth(shareColumn_, static_cast<int>(std::lround(viewport()->width() * share_)));
}

void ResultTableView::onClicked(const QModelIndex& index) {
    if (index.flags() & Qt::ItemIsEditable)
        edit(index);
    else
        emit rowClicked(index.row());
}

} // namespace zorvi::ui
