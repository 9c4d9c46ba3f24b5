#include "ui/shell/shell_style.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/platform/interface_font.hpp"

#include <QPainter>

namespace zorvi::ui::shell_style {

QFont uiFont(double pixelSize, int weight) {
    QFont font;
    font.setFamilies(interfaceFontFamilies());
    font.setPixelSize(static_cast<int>(pixelSize + 0.5));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QFont monoFont(double pixelSize, int weight) {
    QFont font;
    font.setFamilies(
        {"ui-monospace", "Menlo", "Consolas", "DejaVu Sans Mono", "Noto Sans CJK SC", "monospace"});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(static_cast<int>(pixelSize + 0.5));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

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
