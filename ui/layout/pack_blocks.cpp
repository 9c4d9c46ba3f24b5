/*
 * Turns the items' extents into origins in one pass, keeping the input order.
 */
#include "ui/layout/pack_blocks.hpp"

namespace zorvi::ui {

std::vector<std::pair<std::string, Point>> packBlocks(const std::vector<PackItem>& items,
                                                      double startX, double y, double gap) {
    std::vector<std::pair<std::string, Point>> placed;
    placed.reserve(items.size());
    double cursor = startX;
    for (const PackItem& item : items) {
        // A negative left pushes the origin right: cursor 100 and left -42 give x 142.
        const double x = cursor - item.left;
        placed.emplace_back(item.id, Point{x, y});
        cursor = x + item.right + gap;
    }
    return placed;
}

} // namespace zorvi::ui
