/*
 * Scrolls and paints the rows that TraceRows lays out. New entries and new widths go to rows_
 * first, then the scroll range is derived from the resulting height, and only then is the scroll
 * position set. Painting turns the scroll value into row coordinates, asks rows_ for the rows in
 * view and draws just those. Text is never laid out while painting.
 */
#include "ui/ai/widgets/trace_pane.hpp"

#include "ui/ai/trace/trace_texts.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace zorvi::ui::ai {

TracePane::TracePane(QWidget* parent)
    : QAbstractScrollArea(parent)
    , rows_(style::monoFont(11.5)) {
    setObjectName(QStringLiteral("trace-pane"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The dark fill is painted by the TraceView behind, so the viewport must stay transparent.
    viewport()->setAutoFillBackground(false);
    viewport()->setFont(rows_.font());
    verticalScrollBar()->setSingleStep(static_cast<int>(rows_.lineHeight()));
    // A thin handle that belongs on the dark fill.
    verticalScrollBar()->setStyleSheet(
        style::thinScrollBar(QStringLiteral("QScrollBar"), QStringLiteral("traceButtonLine")));
}

void TracePane::setEntries(const std::vector<TraceEntry>& entries) {
    // Both values are read before the rows change, because the new range may clamp the scroll
    // value and move the maximum.
    const bool sticky = nearBottom();
    const int value = verticalScrollBar()->value();
    // With the reader at 300 and 40 px of rows dropped, the value becomes 260 and the same rows
    // stay in view.
    const qreal dropped = rows_.update(entries);
    updateScrollRange();
    QScrollBar* bar = verticalScrollBar();
    // Rows dropped at the top would otherwise move what the reader is looking at.
    bar->setValue(sticky ? bar->maximum() : value - static_cast<int>(std::round(dropped)));
    // Needed even when the scroll value stays the same, since a row's text may have grown.
    viewport()->update();
}

bool TracePane::nearBottom() const {
    const QScrollBar* bar = verticalScrollBar();
    // With a maximum of 500, 476 still counts as the bottom and 475 does not. An empty pane has 0
    // for both, so the first entries start out at the bottom.
    return bar->maximum() - bar->value() <= kStickyDistance;
}

void TracePane::updateScrollRange() {
    // A row height of 201 makes 217 px of content; in a 150 px viewport the bar then runs from 0
    // to 67.
    const int content = static_cast<int>(std::ceil(rows_.height())) + 2 * kPaddingY;
    const int page = viewport()->height();
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setRange(0, std::max(0, content - page));
}

void TracePane::resizeEvent(QResizeEvent* event) {
    const bool sticky = nearBottom();
    QAbstractScrollArea::resizeEvent(event);
    // Wrapping depends on the width, so the rows are laid out again before their height sets the
    // range.
    rows_.setWidth(viewport()->width() - 2 * kPaddingX);
    updateScrollRange();
    if (sticky) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TracePane::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal left = kPaddingX;
    if (rows_.rows().empty()) {
        painter.setPen(draw::cssColor(palette::traceMutedInk));
        painter.setFont(rows_.font());
        painter.drawText(viewport()->rect().adjusted(kPaddingX, kPaddingY, -kPaddingX, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         qtString(text::traceEmpty));
        return;
    }
    // The row coordinate at the viewport's top edge. At scroll value 0 it is -8, which puts the
    // first row 8 px down.
    const qreal scroll = verticalScrollBar()->value() - kPaddingY;
    const auto [first, last] = rows_.visible(scroll, scroll + viewport()->height());
    for (std::size_t i = first; i < last; ++i) {
        const TraceRow& row = rows_.rows()[i];
        paintRow(painter, row, left, row.top - scroll);
    }
}

void TracePane::paintRow(QPainter& painter, const TraceRow& row, qreal left, qreal top) const {
    const qreal right = viewport()->width() - kPaddingX;
    if (row.kind == TraceKind::User || row.kind == TraceKind::Round) {
        QColor rule = row.color;
        rule.setAlphaF(row.kind == TraceKind::User ? 0.25f : 0.5f);
        QPen pen(rule, 1, row.kind == TraceKind::Round ? Qt::DashLine : Qt::SolidLine);
        painter.setPen(pen);
        // The middle of the 1 px that blockTextTop() reserves for the rule between gap and
        // padding.
        const qreal ruleY = top + TraceRows::kBlockGap + 0.5;
        painter.drawLine(QPointF(left, ruleY), QPointF(right, ruleY));
        painter.setPen(row.color);
        row.body->draw(&painter, QPointF(left, top + TraceRows::blockTextTop()));
        return;
    }
    const QFontMetricsF metrics(rows_.font());
    // Centres the text in the line as layOut() does for the body, so time and tag line up with its
    // first line: a line of 20, a font height of 15 and an ascent of 12 give 14.5.
    const qreal baseline = top + (rows_.lineHeight() - metrics.height()) / 2 + metrics.ascent();
    painter.setFont(rows_.font());
    painter.setPen(draw::cssColor(palette::traceMutedInk));
    painter.drawText(QPointF(left, baseline), row.time);
    painter.setFont(rows_.boldFont());
    // Also colours the body, as QTextLayout draws with the painter's pen.
    painter.setPen(row.color);
    painter.drawText(QPointF(left + rows_.tagLeft(), baseline), row.tag);
    row.body->draw(&painter, QPointF(left + rows_.textLeft(), top));
}

} // namespace zorvi::ui::ai
