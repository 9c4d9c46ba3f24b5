/*
 * Computes the geometry of a results-table cell and draws nothing itself. A caller takes the
 * column's right padding and, if the cell has one, its field box, turns them into a text area and
 * hands that to placeIds. Nothing is kept between calls, so painting and hit testing agree as long
 * as both pass the same texts, font, area and alignment.
 */
#include "ui/results/cell_layout.hpp"

#include "ui/drawing/primitives.hpp"
#include "ui/drawing/shapes.hpp"
#include "ui/results/table_roles.hpp"

#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace zorvi::ui {
namespace {

constexpr double kFieldInset = 3;
constexpr double kFieldTextInset = 5; // 1 px border + 4 px padding
constexpr double kBadgeGap = 6;
constexpr double kBadgePixelSize = 10;

// Cell fonts are sized in points (for fractional pixel sizes) or in pixels.
double pixelSizeOf(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// Scales in whichever unit the font was set in. Pixel sizes are whole numbers in Qt, so the result
// is rounded and held at 1 or more, since a size of 0 is not accepted.
QFont scaled(const QFont& font, double factor) {
    QFont out = font;
    if (font.pointSizeF() > 0)
        out.setPointSizeF(font.pointSizeF() * factor);
    else
        out.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
    return out;
}

} // namespace

double cellPaddingRight(const QAbstractItemModel& model, int column) {
    const QVariant padding =
        model.headerData(column, Qt::Horizontal, table_roles::CellPaddingRight);
    return padding.isValid() ? padding.toDouble() : kCellPaddingRight;
}

// A 120 x 30 cell with fieldWidth 0 gives a box 106 wide (120 - 14) and 24 high (30 - 2 * 3). A
// width of 90 is kept there but cut to 66 in an 80 px cell. Cells smaller than the insets yield a
// zero size, not a negative one.
QRectF fieldBox(const QRectF& cell, int fieldWidth) {
    const double available = cell.width() - kCellPaddingRight;
    const double width = fieldWidth > 0 ? std::min<double>(fieldWidth, available) : available;
    return {cell.left(), cell.top() + kFieldInset, std::max(0.0, width),
            std::max(0.0, cell.height() - 2 * kFieldInset)};
}

QRectF textArea(const QRectF& cell, const QRectF* field, double paddingRight) {
    if (field) return field->adjusted(kFieldTextInset, 0, -kFieldTextInset, 0);
    return cell.adjusted(0, 0, -paddingRight, 0);
}

QFont badgeFont(const QFont& cellFont) {
    return scaled(cellFont, kBadgePixelSize / pixelSizeOf(cellFont));
}

CellText placeIds(const QStringList& ids, const QString& separator, const QString& badge,
                  const QFont& font, const QRectF& area, Qt::Alignment alignment) {
    const QFont subscript = scaled(font, draw::subscriptScale);
    const double drop = pixelSizeOf(font) * draw::subscriptDrop;
    CellText cell;
    double x = 0;
    // Pieces are first placed relative to 0, because right alignment needs the total width. The
    // loop after the badge is measured shifts them to their final position.
    const auto add = [&](const QString& text, const QFont& pieceFont, double dy) {
        cell.pieces.push_back({QPointF(x, dy), text, pieceFont});
        x += QFontMetricsF(pieceFont).horizontalAdvance(text);
    };
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0) add(separator, font, 0);
        for (const draw::TextRun& run : draw::identifierRuns(ids[i].toStdString()))
            add(QString::fromStdString(run.text), run.subscript ? subscript : font,
                run.subscript ? drop : 0);
    }
    double badgeWidth = 0;
    const QFont small = badgeFont(font);
    if (!badge.isEmpty()) badgeWidth = kBadgeGap + QFontMetricsF(small).horizontalAdvance(badge);
    const double width = x + badgeWidth;
    cell.width = width;
    double left = area.left();
    if (alignment & Qt::AlignRight) left = area.right() - width;
    const QFontMetricsF metrics(font);
    // Centres the font's ascent plus descent: with 12 and 4 the baseline lies 4 below the middle,
    // so the text reaches 8 either way.
    const double baseline = area.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    for (PlacedText& piece : cell.pieces)
        piece.baseline = QPointF(left + piece.baseline.x(), baseline + piece.baseline.y());
    if (!badge.isEmpty()) {
        const QFontMetricsF badgeMetrics(small);
        cell.badge = QRectF(left + x + kBadgeGap, baseline - badgeMetrics.ascent(),
                            badgeWidth - kBadgeGap, badgeMetrics.height());
    }
    return cell;
}

} // namespace zorvi::ui
