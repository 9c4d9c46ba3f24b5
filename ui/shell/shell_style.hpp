#pragma once
// Colours, fonts and icon pictures as the shell's widgets use them.

#include "ui/shell/icons.hpp"

#include <QFont>
#include <QPixmap>
#include <string_view>

namespace zorvi::ui::shell_style {

// The interface face (CJK first) and the identifier face, at a pixel size.
QFont uiFont(double pixelSize, int weight = QFont::Normal);
QFont monoFont(double pixelSize, int weight = QFont::Normal);

// `icon` drawn `size` px square in `color`, sharp on a screen of `ratio`.
QPixmap iconPixmap(Icon icon, int size, std::string_view color, qreal ratio = 2.0);

} // namespace zorvi::ui::shell_style
