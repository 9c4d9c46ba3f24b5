#pragma once
// What the layout hands to the canvas and the exporters: one instance per
// drawn occurrence of a node, the main diagram and the break blocks.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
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

// A diagram's instances, shared by the layouts that draw it the same: a
// layout made again after an edit takes the diagrams the edit left alone by
// copying a pointer, and a view compares them with the ones it drew by
// comparing that pointer. Changed through edit(), which copies them first
// while they are shared.
class LayoutInstances {
public:
    using const_iterator = std::vector<LayoutInstance>::const_iterator;

    LayoutInstances() = default;
    // Implicit, so that a vector can be assigned where the instances go.
    LayoutInstances(std::vector<LayoutInstance> items)
        : items_(std::make_shared<std::vector<LayoutInstance>>(std::move(items))) {}

    operator const std::vector<LayoutInstance>&() const { return items(); }
    const std::vector<LayoutInstance>& items() const { return items_ ? *items_ : none(); }
    const_iterator begin() const { return items().begin(); }
    const_iterator end() const { return items().end(); }
    std::size_t size() const { return items().size(); }
    bool empty() const { return items().empty(); }
    const LayoutInstance& operator[](std::size_t i) const { return items()[i]; }
    const LayoutInstance& front() const { return items().front(); }
    const LayoutInstance& back() const { return items().back(); }

    std::vector<LayoutInstance>& edit() {
        if (!items_)
            items_ = std::make_shared<std::vector<LayoutInstance>>();
        else if (items_.use_count() > 1)
            items_ = std::make_shared<std::vector<LayoutInstance>>(*items_);
        return *items_;
    }
    void reserve(std::size_t n) { edit().reserve(n); }
    void push_back(LayoutInstance instance) { edit().push_back(std::move(instance)); }
    LayoutInstance& emplace_back() { return edit().emplace_back(); }

    friend bool operator==(const LayoutInstances& a, const LayoutInstances& b) {
        return a.items_ == b.items_ || a.items() == b.items();
    }

private:
    static const std::vector<LayoutInstance>& none() {
        static const std::vector<LayoutInstance> empty;
        return empty;
    }
    std::shared_ptr<std::vector<LayoutInstance>> items_;
};

// Shifted so that the leftmost centre is at x 0; width and height are
// centre-to-centre extents (drawing adds its own margins).
struct TreeLayout {
    LayoutInstances instances;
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
