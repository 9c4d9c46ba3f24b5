#include "ui/shell/shell_style.hpp"

#include "ui/drawing/line_icon_painter.hpp"

namespace zorvi::ui::shell_style {

QPixmap iconPixmap(Icon icon, int size, std::string_view color, qreal ratio) {
    return draw::lineIconPixmap(iconShapes(icon, color), size, ratio);
}

} // namespace zorvi::ui::shell_style
