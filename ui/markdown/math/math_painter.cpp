/*
 * Draws a finished MathBox onto a QPainter and supplies the measure for text that the math font
 * lacks. Measuring and drawing both go through fallbackFont, so a text's measured width matches
 * what is painted. Positions in the box are offsets from the baseline point, with y growing
 * downwards.
 */
#include "ui/markdown/math/math_painter.hpp"

#include "ui/markdown/math/math_font.hpp"
#include "ui/style/fonts.hpp"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <map>

namespace zorvi::ui::markdown::math {
namespace {

// Loaded once and kept for the process's life: a raw font must not be torn
// down after the application's font database.
const QRawFont& mathRawFont() {
    static const QRawFont* font = new QRawFont(QString::fromStdString(MathFont::standard()->path()),
                                               16, QFont::PreferNoHinting);
    return *font;
}

} // namespace

QFont fallbackFont(double pixelSize) {
    return style::uiFont(pixelSize);
}

TextMeasure fallbackTextMeasure() {
    return [](std::string_view utf8, double pixelSize) {
        const QFontMetricsF metrics(fallbackFont(pixelSize));
        const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        // Ascent and descent come from the font, not the string, so all texts of one size share
        // the same height.
        return TextExtent{metrics.horizontalAdvance(text), metrics.ascent(), metrics.descent()};
    };
}

void paintMath(QPainter& painter, const MathBox& box, QPointF baseline, const QColor& color) {
    // A QGlyphRun holds one raw font and so one size; glyphs are grouped by size, indexes and
    // positions kept in step.
    std::map<double, std::pair<QList<quint32>, QList<QPointF>>> runs;
    for (const PlacedGlyph& g : box.glyphs) {
        auto& [indexes, positions] = runs[g.size];
        indexes.push_back(g.glyph);
        positions.push_back(QPointF(g.x, g.y));
    }
    painter.save();
    painter.setPen(color);
    for (const auto& [size, run] : runs) {
        // A copy, so setting the size leaves the shared font alone.
        QRawFont font = mathRawFont();
        font.setPixelSize(size);
        QGlyphRun glyphs;
        glyphs.setRawFont(font);
        glyphs.setGlyphIndexes(run.first);
        glyphs.setPositions(run.second);
        painter.drawGlyphRun(baseline, glyphs);
    }
    for (const PlacedRule& r : box.rules)
        painter.fillRect(QRectF(baseline + QPointF(r.x, r.y), QSizeF(r.width, r.height)), color);
    for (const PlacedText& t : box.texts) {
        painter.setFont(fallbackFont(t.size));
        painter.drawText(baseline + QPointF(t.x, t.y), QString::fromStdString(t.utf8));
    }
    painter.restore();
}

} // namespace zorvi::ui::markdown::math
