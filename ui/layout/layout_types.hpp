#pragma once
// What the layout hands to the canvas and the exporters: one instance per
// drawn occurrence of a node, the main diagram and the break blocks.

#include <string>
#include <vector>

namespace zorvi::ui {

enum class Xfer {
    None,
    Out, // transfer-out marker: this event is a break block drawn on its own
};

struct LayoutInstance {
    // Instance path: the node identifiers from the top event down to this
    // occurrence, also inside break blocks, so that one path names one
    // occurrence wherever it is clicked.
    std::vector<std::string> path;
    std::string nodeId; // path.back()
    double x = 0;       // centre
    double y = 0;
    bool transfer = false; // a sub-tree drawn elsewhere or cut off by the limits
    Xfer xfer = Xfer::None;

    friend bool operator==(const LayoutInstance&, const LayoutInstance&) = default;
};

// Shifted so that the leftmost centre is at x 0; width and height are
// centre-to-centre extents (drawing adds its own margins).
struct TreeLayout {
    std::vector<LayoutInstance> instances;
    double width = 0;
    double height = 0;

    friend bool operator==(const TreeLayout&, const TreeLayout&) = default;
};

struct LayoutBlock {
    std::string nodeId; // the intermediate event cut out
    double n = 0;       // block number
    double x = 0;       // position on the canvas, from the document
    double y = 0;
    TreeLayout layout; // block-local: the block's root is at y 0

    friend bool operator==(const LayoutBlock&, const LayoutBlock&) = default;
};

struct BlockedLayout {
    TreeLayout main;
    std::vector<LayoutBlock> blocks; // ascending n; equal n in document order

    friend bool operator==(const BlockedLayout&, const BlockedLayout&) = default;
};

} // namespace zorvi::ui
