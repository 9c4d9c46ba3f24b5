/*
 * Paints the collapsed column as a single button: background, right border, sparkle, vertical word
 * and chevron. Click handling comes from QAbstractButton, so only the look is defined here.
 */
#include "ui/ai/chat/assistant_rail.hpp"

#include "ui/ai/chat/chat_texts.hpp"
#include "ui/ai/widgets/ai_icons.hpp"
#include "ui/style/colors.hpp"

#include <QPainter>

namespace zorvi::ui::ai {
namespace {

// A string_view need not end in a null character, so its length is passed along.
QColor colorOf(std::string_view color) {
    return QColor(QString::fromUtf8(color.data(), static_cast<qsizetype>(color.size())));
}

} // namespace

AssistantRail::AssistantRail(QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName("ai-rail");
    setFixedWidth(width);
    setToolTip(chat_texts::kExpand);
    setAccessibleName(chat_texts::kExpand);
    setCursor(Qt::PointingHandCursor);
}

void AssistantRail::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), colorOf(underMouse() ? palette::hoverFill : palette::panel));
    painter.fillRect(QRect(width - 1, 0, 1, height()), colorOf(palette::line));
    paintAiIcon(painter, AiIcon::Sparkle, QRectF(8, 14, 18, 18), palette::accent);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(colorOf(palette::ink3));
    painter.save();
    // The origin moves to (21, 44), from 34 / 2 + 4, and the quarter turn clockwise makes the
    // baseline run downwards from there.
    painter.translate(width / 2.0 + 4, 44);
    painter.rotate(90);
    painter.drawText(QPointF(0, 0), chat_texts::kRailWord);
    painter.restore();
    painter.save();
    // The chevron's box is centred on the moved origin, 17 being half the rail's width, so it
    // turns in place.
    painter.translate(17, height() - 22);
    painter.rotate(-90);
    paintAiIcon(painter, AiIcon::Chevron, QRectF(-7, -7, 14, 14), palette::ink3);
    painter.restore();
}

} // namespace zorvi::ui::ai
