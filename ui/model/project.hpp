#pragma once
// The fault-tree document: metadata, the tree of nodes, the stored layout and
// the break blocks. A value: copies are cheap and share the node map, the
// layout and every node.

#include "ui/model/node_map.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zorvi::ui {

struct BreakBlock {
    double x = 0;
    double y = 0;
    double n = 0; // block number
    friend bool operator==(const BreakBlock&, const BreakBlock&) = default;
};

// Insertion-ordered map from intermediate-event id to its block.
using Breaks = std::vector<std::pair<std::string, BreakBlock>>;

struct Project {
    Json meta = Json::object(); // as read, unknown keys included
    std::string topEventId;     // "" for an empty document
    NodeMap nodes;
    std::shared_ptr<const Json> layout; // {id: {x, y}}, kept for the file only
    std::optional<Breaks> breaks;       // absent until the first block

    friend bool operator==(const Project&, const Project&);
};

// Model queries.
bool isGate(const Node* node);
// A gate's condition: its `condition` when set and among its children.
std::optional<std::string> conditionOf(const Node* node);
// A gate's children without its condition; empty for a leaf.
std::vector<std::string> inputsOf(const Node* node);

} // namespace zorvi::ui
