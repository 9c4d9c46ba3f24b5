#include "zorvi/engine/bdd.hpp"

#include <stdexcept>
#include <utility>

namespace zorvi::engine {

namespace {
constexpr std::size_t initial_unique_slots = 1024;
constexpr NodeIndex max_nodes = 0xFFFFFFF0u;
} // namespace

Bdd::Bdd() : unique_(initial_unique_slots, 0) {
    nodes_.push_back(Node{0, 0, terminal_var}); // FALSE
    nodes_.push_back(Node{0, 0, terminal_var}); // TRUE
}

std::uint64_t Bdd::hash_of(const Node& n) const {
    return mix64(pair_key(n.low, n.high) ^ (std::uint64_t{n.var} * 0x9e3779b97f4a7c15ULL));
}

NodeIndex Bdd::mk(std::uint32_t var, NodeIndex low, NodeIndex high) {
    if (low == high) return low;
    const Node wanted{low, high, var};
    const std::size_t mask = unique_.size() - 1;
    std::size_t slot = hash_of(wanted) & mask;
    for (; unique_[slot] != 0; slot = (slot + 1) & mask) {
        const Node& n = nodes_[unique_[slot]];
        if (n.var == var && n.low == low && n.high == high) return unique_[slot];
    }
    if (nodes_.size() >= max_nodes) throw std::length_error("decision diagram too large");
    const auto index = static_cast<NodeIndex>(nodes_.size());
    nodes_.push_back(wanted);
    unique_[slot] = index;
    // Keep the load factor at or below one half: probes stay short.
    if ((nodes_.size() - 2) * 2 > unique_.size()) grow_unique();
    return index;
}

void Bdd::grow_unique() {
    std::vector<NodeIndex> slots(unique_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (NodeIndex index : unique_) {
        if (index == 0) continue;
        std::size_t slot = hash_of(nodes_[index]) & mask;
        while (slots[slot] != 0) slot = (slot + 1) & mask;
        slots[slot] = index;
    }
    unique_.swap(slots);
}

NodeIndex Bdd::apply(Op op, NodeIndex a, NodeIndex b) {
    if (a == b) return a;
    const NodeIndex lo = std::min(a, b);
    const NodeIndex hi = std::max(a, b);
    if (op == Op::Or) {
        if (lo == false_node) return hi;
        if (lo == true_node) return true_node;
    } else {
        if (lo == false_node) return false_node;
        if (lo == true_node) return hi;
    }

    FlatMap<NodeIndex>& computed = computed_[static_cast<std::size_t>(op)];
    const std::uint64_t key = pair_key(lo, hi);
    if (const NodeIndex* hit = computed.find(key)) return *hit;

    const Node l = nodes_[lo];
    const Node h = nodes_[hi];
    const std::uint32_t v = std::min(l.var, h.var);
    const NodeIndex l0 = l.var == v ? l.low : lo;
    const NodeIndex l1 = l.var == v ? l.high : lo;
    const NodeIndex h0 = h.var == v ? h.low : hi;
    const NodeIndex h1 = h.var == v ? h.high : hi;

    const NodeIndex low = apply(op, l0, h0);
    const NodeIndex high = apply(op, l1, h1);
    const NodeIndex r = mk(v, low, high);
    computed.insert(key, r);
    return r;
}

std::size_t Bdd::computed_entries() const { return computed_[0].size() + computed_[1].size(); }

std::size_t Bdd::memory_bytes() const {
    return nodes_.capacity() * sizeof(Node) + unique_.capacity() * sizeof(NodeIndex) +
           computed_[0].memory_bytes() + computed_[1].memory_bytes();
}

} // namespace zorvi::engine
