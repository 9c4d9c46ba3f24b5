/*
 * Turns trace entries into measured, positioned rows. update() compares a snapshot with the rows
 * by id and text size, and each changed entry passes through makeRow() for its fields, layOut()
 * for its wrapped body and height, and finally placeFrom() for its top. rows_ and texts_ run in
 * parallel and must always change together. setWidth() repeats the last two steps from the kept
 * texts, and visible() relies on the tops being in ascending order.
 */
#include "ui/ai/widgets/trace_rows.hpp"

#include "ui/ai/trace/trace_texts.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/style/colors.hpp"

#include <QFontMetricsF>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace zorvi::ui::ai {
namespace {

// Used to measure the tag column. A kind left out would not widen it, so its tag could run into
// the text.
constexpr std::array kAllKinds{TraceKind::User,      TraceKind::Round,    TraceKind::Reply,
                               TraceKind::Reasoning, TraceKind::ToolCall, TraceKind::ToolResult,
                               TraceKind::Usage,     TraceKind::Error,    TraceKind::Info};

bool isBlock(TraceKind kind) {
    return kind == TraceKind::User || kind == TraceKind::Round;
}

// Line feeds become line separators so the lines stay in one paragraph.
QString shownText(const std::string& text) {
    // Carriage returns are removed first, so a CR LF pair ends up as a single line break.
    if (text.empty()) return qtString(text::traceBlank);
    QString shown = qtString(text);
    shown.remove(QLatin1Char('\r'));
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return shown;
}

QString blockText(const TraceEntry& entry) {
    const QString time = qtString(traceTimeText(entry.t));
    if (entry.kind == TraceKind::Round) {
        const QString rule = qtString(text::traceRoundRule);
        // The multi-argument arg() fills every place in one pass, so the rule stands at both ends
        // and a percent sign in an argument is not taken for a place marker.
        return QStringLiteral("%1 %2 · %3 %1")
            .arg(rule, qtString(traceRoundText(entry.round)), time);
    }
    return qtString(text::traceUserHeading) + time + QChar(0x3000) + shownText(entry.text);
}

} // namespace

QColor traceColor(TraceKind kind) {
    using namespace palette;
    switch (kind) {
    case TraceKind::User:
        return draw::cssColor(traceUser);
    case TraceKind::Round:
        return draw::cssColor(accent);
    case TraceKind::Reply:
        return draw::cssColor(traceReply);
    case TraceKind::Reasoning:
        return draw::cssColor(traceReasoning);
    case TraceKind::ToolCall:
        return draw::cssColor(traceToolCall);
    case TraceKind::ToolResult:
        return draw::cssColor(traceToolResult);
    case TraceKind::Usage:
        return draw::cssColor(traceUsage);
    case TraceKind::Error:
        return draw::cssColor(traceError);
    case TraceKind::Info:
        return draw::cssColor(traceInfo);
    }
    // Reached only by a value outside the listed kinds. With no default label, compilers can warn
    // about a kind that lacks a case.
    return draw::cssColor(traceInk);
}

TraceRows::TraceRows(const QFont& font)
    : font_(font)
    , bold_(font) {
    bold_.setWeight(QFont::Bold);
    const QFontMetricsF metrics(font_);
    const QFontMetricsF boldMetrics(bold_);
    // Rounded up to whole pixels: a font height of 15 gives 19.5, so 20.
    lineHeight_ = std::ceil(std::max(metrics.height(), boldMetrics.height()) * 1.3);
    // The widest tag of all kinds sets the column, so the text does not shift as new kinds turn
    // up.
    qreal tagWidth = kMinTagWidth;
    for (const TraceKind kind : kAllKinds)
        tagWidth = std::max(tagWidth, boldMetrics.horizontalAdvance(qtString(traceTag(kind))));
    tagLeft_ = std::ceil(metrics.horizontalAdvance(QStringLiteral("00:00:00.000"))) + kColumnGap;
    // A time 83.2 wide puts the tags at 84 + 8 = 92; with a tag width of 42 the text starts at
    // 142.
    textLeft_ = tagLeft_ + std::ceil(tagWidth) + kColumnGap;
}

qreal TraceRows::update(const std::vector<TraceEntry>& entries) {
    // The cap drops entries at the top; the ids tell how many.
    std::size_t dropped = 0;
    // Needs ids that ascend. With rows 5 to 9 and entries 7 to 10, two rows go, 7 to 9 are kept
    // and 10 is appended. An empty snapshot drops everything.
    while (dropped < rows_.size() && (entries.empty() || rows_[dropped].id < entries.front().id))
        ++dropped;
    // Must be read before the erase, while the last dropped row still holds its place.
    const qreal droppedHeight =
        dropped == 0 ? 0 : rows_[dropped - 1].top + rows_[dropped - 1].height;
    rows_.erase(rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(dropped));
    texts_.erase(texts_.begin(), texts_.begin() + static_cast<std::ptrdiff_t>(dropped));

    // A drop moves every remaining row, so all are placed again; otherwise entries.size() stands
    // for no change so far.
    std::size_t firstChanged = dropped > 0 ? 0 : entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TraceEntry& entry = entries[i];
        // The size is enough to detect a change because an entry's text only grows.
        if (i < rows_.size() && rows_[i].id == entry.id && rows_[i].textSize == entry.text.size())
            continue;
        TraceRow row = makeRow(entry);
        QString shown = isBlock(entry.kind) ? blockText(entry) : shownText(entry.text);
        if (i < rows_.size()) {
            rows_[i] = std::move(row);
            texts_[i] = std::move(shown);
        } else {
            rows_.push_back(std::move(row));
            texts_.push_back(std::move(shown));
        }
        // Reads both rows_[i] and texts_[i], so they must be stored by now.
        layOut(i);
        firstChanged = std::min(firstChanged, i);
    }
    // Removes rows left over at the end when the snapshot has fewer entries.
    rows_.resize(std::min(rows_.size(), entries.size()));
    texts_.resize(rows_.size());
    placeFrom(std::min(firstChanged, rows_.size()));
    return droppedHeight;
}

void TraceRows::setWidth(qreal width) {
    // Leaves plain rows at least 40 px for text: with the text at 142, a width of 150 is raised to
    // 182.
    width_ = std::max<qreal>(width, textLeft_ + 40);
    for (std::size_t i = 0; i < rows_.size(); ++i) layOut(i);
    placeFrom(0);
}

std::pair<std::size_t, std::size_t> TraceRows::visible(qreal top, qreal bottom) const {
    // With tops at 0, 22, 44 and 66, visible(22, 60) gives 1 and 3: row 0 ends exactly at 22 and
    // row 3 starts below 60.
    const auto first = std::partition_point(rows_.begin(), rows_.end(), [top](const TraceRow& row) {
        return row.top + row.height <= top;
    });
    const auto last = std::partition_point(
        first, rows_.end(), [bottom](const TraceRow& row) { return row.top < bottom; });
    return {static_cast<std::size_t>(first - rows_.begin()),
            static_cast<std::size_t>(last - rows_.begin())};
}

TraceRow TraceRows::makeRow(const TraceEntry& entry) const {
    TraceRow row;
    row.id = entry.id;
    row.textSize = entry.text.size();
    row.kind = entry.kind;
    row.color = traceColor(entry.kind);
    // User and round rows carry their time inside the text from blockText(), so these columns stay
    // empty.
    if (!isBlock(entry.kind)) {
        row.time = qtString(traceTimeText(entry.t));
        row.tag = qtString(traceTag(entry.kind));
    }
    return row;
}

void TraceRows::layOut(std::size_t index) {
    TraceRow& row = rows_[index];
    const bool block = isBlock(row.kind);
    auto layout = std::make_shared<QTextLayout>(texts_[index], block ? bold_ : font_);
    QTextOption option;
    // There is no horizontal scrolling, so a long word without a break must be split.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    const qreal lineWidth = block ? width_ : width_ - textLeft_;
    qreal y = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(lineWidth);
        // Centres the line's own height in the fixed line height: 15 in 20 starts 2.5 lower.
        line.setPosition(QPointF(0, y + (lineHeight_ - line.height()) / 2));
        y += lineHeight_;
    }
    layout->endLayout();
    row.body = std::move(layout);
    // Three lines of 20 make 62 for a plain row and 75 for a block, whose text starts 13 below its
    // top.
    row.height = std::max(y, lineHeight_) + (block ? blockTextTop() : 0) + kRowGap;
}

void TraceRows::placeFrom(std::size_t index) {
    // Continues from the row before, so every row above index must already have its final top and
    // height.
    qreal top = index == 0 ? 0 : rows_[index - 1].top + rows_[index - 1].height;
    for (std::size_t i = index; i < rows_.size(); ++i) {
        rows_[i].top = top;
        top += rows_[i].height;
    }
}

} // namespace zorvi::ui::ai
