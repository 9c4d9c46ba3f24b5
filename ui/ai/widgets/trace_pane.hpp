#pragma once
// The trace log's scrolling pane: the laid-out rows painted on the dark
// fill, or the empty note. It stays at the bottom after an update while the
// reader has not scrolled more than 24 px away from it.

#include "ui/ai/widgets/trace_rows.hpp"

#include <QAbstractScrollArea>

namespace zorvi::ui::ai {

class TracePane : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kStickyDistance = 24;
    static constexpr int kPaddingX = 12;
    static constexpr int kPaddingY = 8;

    explicit TracePane(QWidget* parent = nullptr);

    void setEntries(const std::vector<TraceEntry>& entries);
    const TraceRows& rows() const { return rows_; }
    bool showsEmptyNote() const { return rows_.rows().empty(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool nearBottom() const;
    void updateScrollRange();
    void paintRow(QPainter& painter, const TraceRow& row, qreal left, qreal top) const;

    TraceRows rows_;
};

} // namespace zorvi::ui::ai
