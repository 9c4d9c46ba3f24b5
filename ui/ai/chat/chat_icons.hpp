#pragma once
// The chat panel's own line icons, drawn in a 24 × 24 box; the sparkle, plus
// and chevron come from the AI icons.

#include <QPixmap>
#include <QRectF>
#include <string_view>

class QPainter;

namespace zorvi::ui::ai {

enum class ChatIcon { Gear, Collapse, Check, Dash, Error, Warning, Atom, ArrowUp, Stop, Arc };

void paintChatIcon(QPainter& painter, ChatIcon icon, const QRectF& box, std::string_view color);
QPixmap chatIconPixmap(ChatIcon icon, int size, std::string_view color, qreal pixelRatio = 2);

} // namespace zorvi::ui::ai
