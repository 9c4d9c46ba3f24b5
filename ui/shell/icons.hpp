#pragma once
// The shell's line icons as drawing commands in a 24 × 24 box, so that they
// paint through the same shape painter as the diagrams.

#include "ui/drawing/shapes.hpp"

#include <string_view>
#include <vector>

namespace zorvi::ui {

enum class Icon {
    Open,
    Save,
    Undo,
    Redo,
    Transfer,
    Arrange,
    Compute,
    Export,
    Tree,
    NewFile,
    Sparkle,
    Flame,
    Bolt,
    Warning,
    Gear,
    Minimize,
    Maximize,
    Close,
};

// Strokes in `color` ("#RRGGBB"); 24 units wide and high.
std::vector<draw::Shape> iconShapes(Icon icon, std::string_view color);

} // namespace zorvi::ui
