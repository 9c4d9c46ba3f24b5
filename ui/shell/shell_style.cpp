#include "ui/shell/shell_style.hpp"

#include "ui/drawing/shape_painter.hpp"

#include <QPainter>

namespace zorvi::ui::shell_style {

QPixmap iconPixmap(Icon icon, int size, std::string_view color, qreal ratio) {
    QPixmap pixmap(static_cast<int>(size * ratio), static_cast<int>(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / iconBox, size / iconBox);
    draw::paintShapes(painter, iconShapes(icon, color));
    return pixmap;
}

} // namespace zorvi::ui::shell_style
