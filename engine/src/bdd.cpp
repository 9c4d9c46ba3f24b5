/*
 * Stores decision diagrams as nodes in one growing array, where an index stands for a function and
 * indices 0 and 1 are the terminals. `mk` and `mk_family` drop nodes their reduction rule makes
 * redundant and pass the rest to `unique`, whose hash table returns an existing index for a known
 * triple. `apply` combines two diagrams recursively through `mk`, remembering results per
 * operation. Since children exist before their parents, a child's index is the smaller one, which
 * `copy_reachable` relies on when it rebuilds a diagram in a fresh store for `collect`.
 */
#include "zorvi/engine/bdd.hpp"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

namespace zorvi::engine {

namespace {
constexpr unsigned initial_unique_bits = 10;
// Below 2^32, so an index fits in 32 bits and a pair of indices never forms the caches' empty key.
constexpr NodeIndex max_nodes = 0xFFFFFFF0u;
constexpr std::size_t initial_node_slots = 1024;
constexpr std::uint32_t mk_calls_between_polls = 1u << 16;

// Node capacity summed over the stores of the whole process; atomic because stores may live on
// different threads.
std::atomic<std::size_t> live_slots{0};

std::uint32_t hash_of(std::uint32_t var, NodeIndex low, NodeIndex high) {
    return static_cast<std::uint32_t>(
        mix64(pair_key(low, high) ^ (std::uint64_t{var} * 0x9e3779b97f4a7c15ULL)));
}
} // namespace

Bdd::Bdd(Budget* budget)
    : Bdd(budget, 0) {}

// Sized so that adding `nodes` nodes grows neither array: 600 nodes need 1200 slots, so the table
// starts at 2048.
Bdd::Bdd(Budget* budget, std::size_t nodes)
    : budget_(budget)
    , unique_bits_(initial_unique_bits)
    , computed_{OpCache(budget), OpCache(budget)} {
    grow_nodes(std::max(initial_node_slots, nodes + 2));
    // The load factor stays at or below one half (see `unique`).
    while ((std::size_t{1} << unique_bits_) < 2 * nodes) ++unique_bits_;
    charge(budget_, (std::size_t{1} << unique_bits_) * sizeof(UniqueSlot));
    unique_.assign(std::size_t{1} << unique_bits_, UniqueSlot{0, 0});
    nodes_.push_back(Node{0, 0, terminal_var}); // FALSE
    nodes_.push_back(Node{0, 0, terminal_var}); // TRUE
}

// The capacity moves along with the nodes, so `live_slots` stays unchanged and the emptied `other`
// refunds nothing for them.
Bdd::Bdd(Bdd&& other) noexcept
    : budget_(other.budget_)
    , nodes_(std::exchange(other.nodes_, {}))
    , unique_(std::exchange(other.unique_, {}))
    , unique_bits_(other.unique_bits_)
    , computed_{std::move(other.computed_[0]), std::move(other.computed_[1])}
    , until_poll_(other.until_poll_) {}

Bdd& Bdd::operator=(Bdd&& other) noexcept {
    // Swapped, so that `other` gives back what this store held.
    std::swap(budget_, other.budget_);
    std::swap(nodes_, other.nodes_);
    std::swap(unique_, other.unique_);
    std::swap(unique_bits_, other.unique_bits_);
    std::swap(computed_[0], other.computed_[0]);
    std::swap(computed_[1], other.computed_[1]);
    std::swap(until_poll_, other.until_poll_);
    return *this;
}

Bdd::~Bdd() {
    live_slots -= nodes_.capacity();
    refund(budget_, nodes_.capacity() * sizeof(Node) + unique_.size() * sizeof(UniqueSlot));
}

std::size_t Bdd::live_node_slots() {
    return live_slots.load();
}

// Charged before reserving, so a refusal by the budget leaves the store as it was.
void Bdd::grow_nodes(std::size_t slots) {
    const std::size_t added = slots - nodes_.capacity();
    charge(budget_, added * sizeof(Node));
    nodes_.reserve(slots);
    live_slots += added;
}

// Takes the top `unique_bits_` bits of the product, so the table size must equal 2^`unique_bits_`.
std::size_t Bdd::home_slot(std::uint32_t hash) const {
    // Fibonacci hashing spreads the stored 32 bits over the whole table.
    return (hash * 0x9E3779B1u) >> (32 - unique_bits_);
}

NodeIndex Bdd::mk(std::uint32_t var, NodeIndex low, NodeIndex high) {
    if (low == high) return low;
    return unique(var, low, high);
}

// Zero-suppressed rule: a variable that no set contains needs no node. Equal sides are kept here,
// unlike in `mk`, because they mean the variable is optional.
NodeIndex Bdd::mk_family(std::uint32_t var, NodeIndex without_var, NodeIndex with_var) {
    if (with_var == false_node) return without_var;
    return unique(var, without_var, with_var);
}

NodeIndex Bdd::unique(std::uint32_t var, NodeIndex low, NodeIndex high) {
    if (until_poll_-- == 0) {
        until_poll_ = mk_calls_between_polls;
        if (budget_) budget_->poll();
    }
    const std::uint32_t hash = hash_of(var, low, high);
    const std::size_t mask = unique_.size() - 1;
    std::size_t slot = home_slot(hash);
    // Index 0 marks a free slot, which works because FALSE is never entered in the table. With
    // half the slots free, the probe ends.
    for (; unique_[slot].index != 0; slot = (slot + 1) & mask) {
        if (unique_[slot].hash != hash) continue;
        const Node& n = nodes_[unique_[slot].index];
        if (n.var == var && n.low == low && n.high == high) return unique_[slot].index;
    }
    if (nodes_.size() >= max_nodes) throw std::length_error("decision diagram too large");
    if (nodes_.size() == nodes_.capacity()) grow_nodes(nodes_.capacity() * 2);
    const auto index = static_cast<NodeIndex>(nodes_.size());
    nodes_.push_back(Node{low, high, var});
    unique_[slot] = UniqueSlot{index, hash};
    // Keep the load factor at or below one half: probes stay short.
    if ((nodes_.size() - 2) * 2 > unique_.size()) grow_unique();
    return index;
}

void Bdd::grow_unique() {
    // Only the added half is charged; the first half was paid for earlier.
    charge(budget_, unique_.size() * sizeof(UniqueSlot));
    std::vector<UniqueSlot> old(unique_.size() * 2, UniqueSlot{0, 0});
    old.swap(unique_);
    // Must precede the rehash, since `home_slot` reads it.
    ++unique_bits_;
    const std::size_t mask = unique_.size() - 1;
    for (const UniqueSlot& s : old) {
        if (s.index == 0) continue;
        std::size_t slot = home_slot(s.hash);
        while (unique_[slot].index != 0) slot = (slot + 1) & mask;
        unique_[slot] = s;
    }
}

NodeIndex Bdd::apply(Op op, NodeIndex a, NodeIndex b) {
    if (a == b) return a;
    // Both operations are commutative, so (7, 3) and (3, 7) share the entry for (3, 7).
    const NodeIndex lo = std::min(a, b);
    const NodeIndex hi = std::max(a, b);
    if (op == Op::Or) {
        if (lo == false_node) return hi;
        if (lo == true_node) return true_node;
    } else {
        if (lo == false_node) return false_node;
        if (lo == true_node) return hi;
    }

    // A table grows with the store when it is used: the stores that only
    // minimisation works in never pay for one.
    OpCache& computed = computed_[static_cast<std::size_t>(op)];
    computed.fit(nodes_.size());
    const std::uint64_t key = pair_key(lo, hi);
    if (const NodeIndex* hit = computed.find(key)) return *hit;

    // Copies, not references: the recursive calls may reallocate `nodes_`.
    const Node l = nodes_[lo];
    const Node h = nodes_[hi];
    const std::uint32_t v = std::min(l.var, h.var);
    // An operand that starts below `v` does not depend on it and stands for both of its halves:
    // with variables 2 and 5, `v` is 2 and `h0` and `h1` are both `hi`.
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

std::vector<NodeIndex> Bdd::reachable(NodeIndex root) const {
    return reachable(std::span(&root, 1));
}

// Uses its own stack, so depth costs no call frames. Terminals are left out, and a node pushed by
// several parents is listed once.
std::vector<NodeIndex> Bdd::reachable(std::span<const NodeIndex> roots) const {
    std::vector<bool> seen(nodes_.size(), false);
    std::vector<NodeIndex> stack(roots.begin(), roots.end());
    std::vector<NodeIndex> found;
    while (!stack.empty()) {
        const NodeIndex f = stack.back();
        stack.pop_back();
        if (f <= true_node || seen[f]) continue;
        seen[f] = true;
        found.push_back(f);
        stack.push_back(nodes_[f].low);
        stack.push_back(nodes_[f].high);
    }
    return found;
}

Bdd Bdd::copy_reachable(std::span<NodeIndex> roots, Budget* budget, bool swap_sides) const {
    std::vector<NodeIndex> nodes = reachable(roots);
    // In the old order, so that children still come before their parents.
    std::sort(nodes.begin(), nodes.end());
    Bdd copy(budget, nodes.size());
    std::vector<NodeIndex> image(nodes_.size(), false_node);
    image[false_node] = swap_sides ? true_node : false_node;
    image[true_node] = swap_sides ? false_node : true_node;
    for (NodeIndex f : nodes) {
        const Node& n = nodes_[f];
        // `unique` instead of `mk` keeps family nodes with equal sides. Swapping turns x0 and x1
        // into x0 or x1: the root's FALSE low side becomes its TRUE high side.
        image[f] = swap_sides ? copy.unique(n.var, image[n.high], image[n.low])
                              : copy.unique(n.var, image[n.low], image[n.high]);
    }
    // Rewritten last, so an exception during the copy leaves the caller's roots valid for the old
    // store.
    for (NodeIndex& root : roots) root = image[root];
    return copy;
}

// Indices not passed in `roots` are invalid afterwards, and the operation caches start empty
// because their entries name old indices.
void Bdd::collect(std::span<NodeIndex> roots) {
    Bdd kept = copy_reachable(roots, budget_);
    kept.until_poll_ = until_poll_;
    // Swapped: `kept` now holds the old store and frees it on leaving.
    *this = std::move(kept);
}

std::size_t Bdd::computed_entries() const {
    return computed_[0].entries() + computed_[1].entries();
}

std::size_t Bdd::memory_bytes() const {
    return nodes_.capacity() * sizeof(Node) + unique_.capacity() * sizeof(UniqueSlot) +
           computed_[0].memory_bytes() + computed_[1].memory_bytes();
}

} // namespace zorvi::engine
