#pragma once
// Places items side by side from left to right with a fixed gap.

#include "ui/layout/geometry.hpp"

#include <string>
#include <utility>
#include <vector>

namespace zorvi::ui {

struct PackItem {
    std::string id;
    double left; // extent relative to the item's own origin
    double right;
};

// A cursor starts at startX; each item's origin goes where its left edge
// meets the cursor, and the cursor moves past its right edge plus `gap`.
std::vector<std::pair<std::string, Point>> packBlocks(const std::vector<PackItem>& items,
                                                      double startX, double y, double gap);

} // namespace zorvi::ui
