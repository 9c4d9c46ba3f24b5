/*
 * Draws the chat icons as vector strokes on a 24 by 24 grid, so one set of coordinates serves any
 * size. paintChatIcon() maps the grid onto the target box and sets a default pen, which some icons
 * replace before drawing. chatIconPixmap() runs the same code on a transparent pixmap for widgets
 * that need an image.
 */
#include "ui/ai/chat/chat_icons.hpp"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace zorvi::ui::ai {
namespace {

QColor colorOf(std::string_view color) {
    return QColor(QString::fromUtf8(color.data(), static_cast<qsizetype>(color.size())));
}

// Eight teeth stand 45 degrees apart, each a line from radius 6.5 to 9 around the centre (12, 12).
// The first runs from (18.5, 12) to (21, 12). They start on the outer ring drawn last.
void gear(QPainter& p) {
    p.drawEllipse(QPointF(12, 12), 3, 3);
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        teeth.moveTo(12 + 6.5 * std::cos(a), 12 + 6.5 * std::sin(a));
        teeth.lineTo(12 + 9 * std::cos(a), 12 + 9 * std::sin(a));
    }
    p.drawPath(teeth);
    p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
}

void atom(QPainter& p) {
    p.drawEllipse(QPointF(12, 12), 1.2, 1.2);
    for (int angle : {0, 60, 120}) {
        // Each orbit starts again from the grid's own coordinates. Without save and restore the
        // shifts and turns would add up from one orbit to the next.
        p.save();
        p.translate(12, 12);
        p.rotate(angle);
        p.drawEllipse(QPointF(0, 0), 9, 3.6);
        p.restore();
    }
}

} // namespace

void paintChatIcon(QPainter& painter, ChatIcon icon, const QRectF& box, std::string_view color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving comes before scaling, so the box's corner counts in the caller's units. A 16 px box
    // scales by 16 / 24, which also thins the 2-unit pen to about 1.3 px.
    painter.translate(box.topLeft());
    painter.scale(box.width() / 24, box.height() / 24);
    const QColor ink = colorOf(color);
    QPen pen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (icon) {
    case ChatIcon::Gear:
        gear(painter);
        break;
    case ChatIcon::Collapse:
        painter.drawRoundedRect(QRectF(3, 4, 18, 16), 3, 3);
        painter.drawLine(QPointF(9, 4), QPointF(9, 20));
        painter.drawPolyline(QPolygonF({{16, 9}, {13, 12}, {16, 15}}));
        break;
    case ChatIcon::Check:
        painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({{5, 12.5}, {10, 17.5}, {19, 7}}));
        break;
    case ChatIcon::Dash:
        painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(6, 12), QPointF(18, 12));
        break;
    case ChatIcon::Error:
        painter.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        painter.drawLine(QPointF(12, 7), QPointF(12, 13));
        // A point takes its size and shape from the pen, so the round cap is what turns it into a
        // dot 2 units wide.
        painter.drawPoint(QPointF(12, 17));
        break;
    case ChatIcon::Warning:
        painter.drawPolygon(QPolygonF({{12, 3}, {22, 20}, {2, 20}}));
        painter.drawLine(QPointF(12, 9), QPointF(12, 14));
        painter.drawPoint(QPointF(12, 17));
        break;
    case ChatIcon::Atom:
        atom(painter);
        break;
    case ChatIcon::ArrowUp:
        painter.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(12, 19), QPointF(12, 5));
        painter.drawPolyline(QPolygonF({{6, 11}, {12, 5}, {18, 11}}));
        break;
    case ChatIcon::Stop:
        // This icon is a filled shape, so the outline is switched off and the brush takes the ink.
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawRoundedRect(QRectF(7, 7, 10, 10), 2, 2);
        break;
    case ChatIcon::Arc:
        painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, and negative spans run clockwise. The
        // arc starts at the top and covers 270 degrees to the left side, leaving the upper left
        // quarter open.
        painter.drawArc(QRectF(3, 3, 18, 18), 90 * 16, -270 * 16);
        break;
    }
    painter.restore();
}

QPixmap chatIconPixmap(ChatIcon icon, int size, std::string_view color, qreal pixelRatio) {
    // The pixmap holds real pixels but is painted in logical ones: size 16 at ratio 2 gives 32 by
    // 32 pixels, and the box below stays 16 by 16.
    QPixmap pixmap(QSize(size, size) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    // A new pixmap has undefined contents, so it is cleared before the strokes go on.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintChatIcon(painter, icon, QRectF(0, 0, size, size), color);
    return pixmap;
}

} // namespace zorvi::ui::ai
