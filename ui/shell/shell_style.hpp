#pragma once
// Icon pictures as the shell's widgets use them.

#include "ui/shell/icons.hpp"

#include <QPixmap>
#include <string_view>

namespace zorvi::ui::shell_style {

// `icon` drawn `size` px square in `color`, sharp on a screen of `ratio`.
QPixmap iconPixmap(Icon icon, int size, std::string_view color, qreal ratio = 2.0);

} // namespace zorvi::ui::shell_style
