/*
 * Finds the nodes that lie below a given node and those that lie above one, by following the child
 * identifiers of gate nodes through lookups in the map. Both walks keep an explicit stack, so a
 * deep document costs no call recursion, and both record visits in an open-addressed table of node
 * addresses. The marks are bare pointers and mean something only while the map's nodes stay where
 * they are.
 */
#include "ui/editing/reachability.hpp"

#include <bit>
#include <cstdint>

namespace zorvi::ui {

// Two slots per node plus two, rounded up to a power of two: capacity 3 gives 8 slots, capacity 0
// gives 2. The power of two lets `size - 1` serve as the index mask.
NodeMarks::NodeMarks(std::size_t capacity)
    : slots_(std::bit_ceil(2 * capacity + 2), nullptr) {}

std::size_t addressSlot(const Node* node, std::size_t mask) {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

bool NodeMarks::marked(const Node* node) const {
    if (node == nullptr) return false;
    // Linear probing that wraps at the end. A null slot ends the search because marks are never
    // removed, so no gap can open in a run.
    for (std::size_t i = addressSlot(node, slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i] == node) return true;
        if (slots_[i] == nullptr) return false;
    }
}

bool NodeMarks::mark(const Node* node) {
    // At most half full by construction, so a free slot is always found.
    for (std::size_t i = addressSlot(node, slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i] == node) return false;
        if (slots_[i] == nullptr) {
            slots_[i] = node;
            return true;
        }
    }
}

namespace {

template <typename Find> Reach walk(std::size_t size, std::string_view from, const Find& find) {
    Reach reach{NodeMarks(size), {}};
    const Node* start = find(from);
    if (start == nullptr) {
        reach.missing.push_back(from);
        return reach;
    }
    reach.nodes.mark(start);
    std::vector<const Node*> stack{start};
    while (!stack.empty()) {
        const Node* node = stack.back();
        stack.pop_back();
        if (!node->isGate()) continue;
        for (const std::string& id : node->children()) {
            const Node* child = find(id);
            if (child == nullptr)
                reach.missing.push_back(id);
            else if (reach.nodes.mark(child))
                stack.push_back(child);
        }
    }
    return reach;
}

} // namespace

Reach reachableFrom(const NodeMap& nodes, std::string_view from) {
    return walk(nodes.size(), from, [&](std::string_view id) { return nodes.find(id); });
}

NodeMarks reaching(const NodeMap& nodes, const Node* target) {
    NodeMarks seen(nodes.size());
    NodeMarks reaches(nodes.size());
    if (target == nullptr) return reaches;
    // Marking the target in both sets first means the walk never enters it, and a parent that
    // meets it has its answer at once.
    seen.mark(target);
    reaches.mark(target);
    // Depth first from every node; a node reaches the target when one of its
    // children does. Documents have no cycles, so a child met again is done.
    struct Frame {
        const Node* node;
        std::size_t next = 0;
        bool reaches = false;
    };
    std::vector<Frame> stack;
    for (const Node& root : nodes) {
        if (!seen.mark(&root)) continue;
        stack.push_back({&root});
        while (!stack.empty()) {
            // This reference dies when `push_back` grows the stack, so after a push the loop goes
            // round and fetches the frame again.
            Frame& frame = stack.back();
            const Node& node = *frame.node;
            if (node.isGate() && frame.next < node.children().size()) {
                const Node* child = nodes.find(node.children()[frame.next++]);
                if (child == nullptr) continue;
                if (seen.mark(child))
                    stack.push_back({child});
                else
                    frame.reaches = frame.reaches || reaches.marked(child);
                continue;
            }
            const bool found = frame.reaches;
            if (found) reaches.mark(&node);
            stack.pop_back();
            if (found && !stack.empty()) stack.back().reaches = true;
        }
    }
    return reaches;
}

} // namespace zorvi::ui
