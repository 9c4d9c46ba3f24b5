#pragma once
// The links of one version of a document resolved to positions: each gate's
// inputs as the indices of the nodes they name, in map order. Pruning walks
// this table instead of looking every identifier up again, and the table of
// the next version is derived from the one before it: a node that kept its
// value keeps its resolved inputs, so an edit costs one pass over the map and
// the look-ups of what it changed.

#include "ui/model/node_map.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvi::ui {

class ChildTable {
public:
    // An input that names no node.
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // Resolves every link of `nodes`.
    explicit ChildTable(NodeMap nodes);
    // The table of `nodes`, taking what still holds from `earlier` (a table
    // of any map: an unrelated one only costs a full resolution).
    ChildTable(const ChildTable& earlier, NodeMap nodes);

    const NodeMap& nodes() const { return map_; }
    std::size_t size() const { return order_.size(); }
    const Node& node(std::size_t index) const { return *order_[index]; }
    // Empty for nodes that are not gates.
    std::span<const std::uint32_t> inputs(std::size_t index) const {
        return {inputs_.data() + first_[index], inputs_.data() + first_[index + 1]};
    }
    // kNone when no node has the id.
    std::uint32_t indexOf(std::string_view id) const;

    // Per node, whether it is reachable from the node at `start` through the
    // inputs of gates (`start` included).
    std::vector<bool> reachableFrom(std::uint32_t start) const;

private:
    void resolveAll();
    std::uint32_t indexOfNode(const Node* node) const;
    void appendResolved(const Node& node);

    NodeMap map_; // keeps the addresses in `order_` valid
    std::vector<const Node*> order_;
    std::vector<std::uint32_t> first_; // inputs of node i: [first_[i], first_[i + 1])
    std::vector<std::uint32_t> inputs_;
    // Address to index, made on the first look-up that needs it.
    mutable std::vector<std::pair<const Node*, std::uint32_t>> positions_;
    mutable std::size_t scans_ = 0;
};

// The nodes `from` does not reach in `nodes`, in map order; everything when
// no node has the id `from`. Resolved through the table of the last map this
// thread asked about, brought up to date, so that successive versions of one
// document cost what changed between them.
std::vector<const Node*> unreachableFrom(const NodeMap& nodes, std::string_view from);

} // namespace zorvi::ui
