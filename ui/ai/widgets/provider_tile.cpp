/*
 * Draws a provider's logo into a new pixmap. providerLogo() looks up the preset, scales the
 * painter so that all drawing happens in a 22-unit box, and then either draws the plus tile and
 * returns or fills a coloured tile and hands the painter to paintMark(). Provider ids are compared
 * as plain strings in both functions, so a new preset needs a branch in each.
 */
#include "ui/ai/widgets/provider_tile.hpp"

#include "ui/ai/providers.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/style/colors.hpp"

#include <QPainter>
#include <QPainterPath>

namespace zorvi::ui::ai {
namespace {

// Each mark in a 22 × 22 box.
void paintMark(QPainter& painter, std::string_view provider) {
    // The round cap also turns the single drawPoint() below into a round dot 1.8 units wide.
    QPen pen(draw::cssColor(palette::onFill), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (provider == "deepseek") {
        // A wave over a crest: a whale's back.
        QPainterPath back;
        back.moveTo(5, 13);
        back.cubicTo(7, 7, 14, 6, 17, 10);
        back.cubicTo(18, 12, 16, 15, 12, 15);
        back.cubicTo(9, 15, 7, 14, 5, 13);
        painter.drawPath(back);
        painter.drawPoint(QPointF(14, 10.5));
    } else if (provider == "qwen") {
        // A hexagon open on one side.
        QPainterPath ring;
        ring.moveTo(11, 4.5);
        ring.lineTo(16.6, 7.75);
        ring.lineTo(16.6, 14.25);
        ring.lineTo(11, 17.5);
        ring.lineTo(5.4, 14.25);
        ring.lineTo(5.4, 7.75);
        ring.lineTo(8.2, 6.1);
        painter.drawPath(ring);
        painter.drawLine(QPointF(11, 8.5), QPointF(11, 13.5));
    } else if (provider == "openai") {
        // Three interlaced loops.
        for (int turn = 0; turn < 3; ++turn) {
            // Translation and rotation accumulate, so each turn starts from the saved state. An
            // ellipse looks the same after 180°, so 0°, 60° and 120° space the loops evenly.
            painter.save();
            painter.translate(11, 11);
            painter.rotate(turn * 60.0);
            painter.drawEllipse(QRectF(-6, -3, 12, 6));
            painter.restore();
        }
    }
}

} // namespace

QPixmap providerLogo(std::string_view provider, int size, qreal pixelRatio) {
    const ProviderPreset* preset = findPreset(provider);
    if (!preset) return {};
    // The pixmap holds physical pixels: size 13 at ratio 2 gives 26 × 26, still painted in 13
    // logical units.
    QPixmap picture(QSize(size, size) * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    // A new pixmap's content is undefined, and the corners outside the rounded tile stay visible.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 22.0, size / 22.0);
    if (preset->custom) {
        painter.setPen(QPen(draw::cssColor(palette::line), 1));
        painter.setBrush(draw::cssColor(palette::well));
        // Inset by half the 1-unit pen, so the outline's outer edge falls exactly on the box from
        // 0 to 22.
        painter.drawRoundedRect(QRectF(0.5, 0.5, 21, 21), 6, 6);
        painter.setPen(QPen(draw::cssColor(palette::ink2), 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(11, 6), QPointF(11, 16));
        painter.drawLine(QPointF(6, 11), QPointF(16, 11));
        return picture;
    }
    // A preset that is neither custom nor named here gets the last colour, and paintMark() leaves
    // its tile empty.
    const std::string_view tile = provider == "deepseek" ? palette::deepseekMark
                                  : provider == "qwen"   ? palette::qwenMark
                                                         : palette::openaiMark;
    painter.setPen(Qt::NoPen);
    painter.setBrush(draw::cssColor(tile));
    painter.drawRoundedRect(QRectF(0, 0, 22, 22), 6, 6);
    paintMark(painter, provider);
    return picture;
}

} // namespace zorvi::ui::ai
