#pragma once
// Walks along the links of a document for the editing operations. Visited
// nodes are recorded by address in one flat table instead of a hash set of
// strings.

#include "ui/model/node_map.hpp"

#include <cstddef>
#include <string_view>
#include <vector>

namespace zorvi::ui {

// The slot of a node's address in a power-of-two table (`mask` = size - 1):
// Fibonacci hashing of the address, whose top bits are the best mixed.
std::size_t addressSlot(const Node* node, std::size_t mask);

// A set of nodes of one map, by address.
class NodeMarks {
public:
    // Room for up to `capacity` nodes.
    explicit NodeMarks(std::size_t capacity);
    bool marked(const Node* node) const; // false for null
    bool mark(const Node* node);         // false when it was marked already

private:
    std::vector<const Node*> slots_;
};

struct Reach {
    NodeMarks nodes;
    // Identifiers met on the way that name no node (views into the map).
    std::vector<std::string_view> missing;
};

// `from` and everything reachable from it through the children of gate nodes.
Reach reachableFrom(const NodeMap& nodes, std::string_view from);

// The nodes that `target` is reachable from, `target` included.
NodeMarks reaching(const NodeMap& nodes, const Node* target);

} // namespace zorvi::ui
