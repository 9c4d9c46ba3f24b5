#pragma once
// The trace log's entries laid out as rows for a given width: texts, colours,
// wrapped lines and places, so the pane only paints. Bringing the rows up to
// a new snapshot lays out only the entries that are new or have grown.

#include "ui/ai/trace/trace_entry.hpp"

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>

namespace zorvi::ui::ai {

struct TraceRow {
    std::int64_t id = 0;
    std::size_t textSize = 0; // of the entry's text, which only grows
    TraceKind kind = TraceKind::Info;
    QColor color;
    QString time; // plain rows: time and tag in columns before the text
    QString tag;
    std::shared_ptr<QTextLayout> body; // user and round rows: the whole block
    qreal top = 0;
    qreal height = 0;
};

class TraceRows {
public:
    explicit TraceRows(const QFont& font);

    static constexpr qreal kColumnGap = 8;
    static constexpr qreal kMinTagWidth = 30;
    static constexpr qreal kBlockGap = 8;    // above a user or round block
    static constexpr qreal kRulePadding = 4; // between its rule and its text
    static constexpr qreal kRowGap = 2;

    // Brings the rows up to `entries`; answers the height of the rows dropped at the top.
    qreal update(const std::vector<TraceEntry>& entries);
    // Lays every row out again for `width`.
    void setWidth(qreal width);

    const std::vector<TraceRow>& rows() const { return rows_; }
    qreal height() const { return rows_.empty() ? 0 : rows_.back().top + rows_.back().height; }
    // The rows that meet [top, bottom), as a half-open index range.
    std::pair<std::size_t, std::size_t> visible(qreal top, qreal bottom) const;

    const QFont& font() const { return font_; }
    const QFont& boldFont() const { return bold_; }
    qreal lineHeight() const { return lineHeight_; }
    qreal tagLeft() const { return tagLeft_; }
    qreal textLeft() const { return textLeft_; }
    // Where a block's text starts below the row's top (its rule lies above).
    static qreal blockTextTop() { return kBlockGap + 1 + kRulePadding; }

private:
    TraceRow makeRow(const TraceEntry& entry) const;
    void layOut(std::size_t index);
    void placeFrom(std::size_t index);

    QFont font_;
    QFont bold_;
    qreal lineHeight_;
    qreal tagLeft_;
    qreal textLeft_;
    qreal width_ = 400;
    std::vector<TraceRow> rows_;
    std::vector<QString> texts_; // each row's text as shown, kept for laying out again
};

// The colour of an entry's tag and text.
QColor traceColor(TraceKind kind);

} // namespace zorvi::ui::ai
