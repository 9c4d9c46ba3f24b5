#pragma once
// The providers' logos: a rounded tile in the service's colour with a simple
// white mark, or a plus sign for the custom entry. Drawn at any size (22 px in
// the settings dialog, 13 px in the model menu).

#include <QPixmap>
#include <string_view>

namespace zorvi::ui::ai {

// Null for a provider no preset names.
QPixmap providerLogo(std::string_view provider, int size, qreal pixelRatio = 2);

} // namespace zorvi::ui::ai
