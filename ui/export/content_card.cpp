/*
 * Paints a checkable button as a card whose look depends on its size, its checked state and two
 * strings. The title is stored as the button's own text and the subtitle as a member. sizeHint()
 * and paintEvent() repeat the same fonts and insets, so a change in one must be made in the other
 * or the text no longer fits.
 */
#include "ui/export/content_card.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"

#include <QPainter>
#include <QPainterPath>

namespace zorvi::ui::exporting {
namespace {

constexpr int ring = 3; // room for the chosen card's outer ring
constexpr int markSize = 15;

} // namespace

ContentCard::ContentCard(std::string_view title, std::string_view subtitle, QWidget* parent)
    : QAbstractButton(parent)
    , subtitle_(qtString(subtitle)) {
    setText(qtString(title));
    setAccessibleName(text());
    setCheckable(true);
    // Exclusion works among siblings, so cards that form one choice must share a parent.
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
}

QSize ContentCard::sizeHint() const {
    const QFontMetrics title(style::uiFont(12.5, QFont::DemiBold));
    const QFontMetrics sub(style::uiFont(10.5));
    // Height adds up the ring on both sides (6), the border (2), the 8 px padding above and below
    // (16), and the two text lines with 2 between them.
    return {200, 2 * ring + 2 + 16 + title.height() + 2 + sub.height()};
}

void ContentCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool chosen = isChecked();
    const QRectF box = QRectF(rect()).adjusted(ring + 0.5, ring + 0.5, -ring - 0.5, -ring - 0.5);
    if (chosen) {
        painter.setPen(QPen(draw::cssColor(palette::choiceRing), ring));
        painter.setBrush(Qt::NoBrush);
        // The box edge lies 3.5 px in, so this outline runs at 1.5 px and its 3 px pen covers 0 to
        // 3, just the reserved ring.
        painter.drawRoundedRect(box.adjusted(-2, -2, 2, 2), 9.5, 9.5);
    }
    painter.setPen(draw::cssColor(chosen ? palette::accent : palette::line));
    painter.setBrush(draw::cssColor(palette::surface));
    painter.drawRoundedRect(box, 8, 8);

    const QRectF inner = box.adjusted(12, 8, -12, -8);
    const QFont titleFont = style::uiFont(12.5, QFont::DemiBold);
    const QFont subFont = style::uiFont(10.5);
    const int titleHeight = QFontMetrics(titleFont).height();
    painter.setFont(titleFont);
    painter.setPen(draw::cssColor(palette::ink));
    painter.drawText(QRectF(inner.left(), inner.top(), inner.width() - markSize - 8, titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
    painter.setFont(subFont);
    painter.setPen(draw::cssColor(palette::ink3));
    painter.drawText(QRectF(inner.left(), inner.top() + titleHeight + 2,
                            inner.width() - markSize - 8, inner.height() - titleHeight - 2),
                     Qt::AlignLeft | Qt::AlignTop, subtitle_);

    // The radio mark: a thick accent ring when chosen, a thin grey one otherwise.
    const double width = chosen ? 4.5 : 1.5;
    const QRectF mark(inner.right() - markSize, box.center().y() - markSize / 2.0, markSize,
                      markSize);
    painter.setPen(QPen(draw::cssColor(chosen ? palette::accent : palette::line), width));
    painter.setBrush(draw::cssColor(palette::surface));
    // Insetting by half the pen keeps the outer diameter at 15 in both states: 10.5 + 4.5 when
    // chosen, 13.5 + 1.5 otherwise.
    painter.drawEllipse(mark.adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

} // namespace zorvi::ui::exporting
