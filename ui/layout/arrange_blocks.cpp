/*
 * Lays out the whole project once, reduces each block to its horizontal reach, and packs those
 * reaches in a row that starts beyond the main diagram's width. Only the x positions are snapped
 * after packing.
 */
#include "ui/layout/arrange_blocks.hpp"

#include "ui/layout/pack_blocks.hpp"
#include "ui/layout/snap_block.hpp"
#include "ui/layout/tree_layout.hpp"

#include <algorithm>

namespace zorvi::ui {
namespace {

// Fixed extents, whatever the display mode: gate events are wider than leaves.
constexpr double gateExtent = 60;
constexpr double leafExtent = 42;
constexpr double besideMain = 140; // from the main diagram's rightmost centre
constexpr double blockGap = 60;

// Measures from the block's local x 0. A leaf centred at 0 and a gate at 10 give left -50 and
// right 70, so the leftmost centre need not set the left edge. An identifier without a node counts
// as a leaf.
PackItem extentOf(const LayoutBlock& block, const NodeMap& nodes) {
    PackItem item{block.nodeId, 0, 0};
    bool first = true;
    for (const LayoutInstance& instance : block.layout.instances) {
        const Node* node = nodes.find(instance.nodeId);
        const double h = node != nullptr && node->isGate() ? gateExtent : leafExtent;
        item.left = first ? instance.x - h : std::min(item.left, instance.x - h);
        item.right = first ? instance.x + h : std::max(item.right, instance.x + h);
        first = false;
    }
    return item;
}

} // namespace

std::vector<std::pair<std::string, Point>> arrangeBlocks(const Project& project, DisplayMode mode) {
    const BlockedLayout layout = layoutWithBlocks(project, mode);
    std::vector<PackItem> items;
    items.reserve(layout.blocks.size());
    for (const LayoutBlock& block : layout.blocks)
        items.push_back(extentOf(block, project.nodes));
    auto placed = packBlocks(items, snapToGrid(layout.main.width + besideMain), 0, blockGap);
    for (auto& [id, at] : placed)
        at.x = snapToGrid(at.x);
    return placed;
}

} // namespace zorvi::ui
