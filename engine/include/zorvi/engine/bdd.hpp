#pragma once
// Reduced ordered binary decision diagrams in one node store addressed by
// index, with a unique table (hash-consing) and lossy computed tables (memo of
// `apply`) that grow with the store as `apply` uses them. A store lives for one
// analysis of one tree and charges what it holds to the analysis's budget,
// when it has one.

#include "zorvi/engine/budget.hpp"
#include "zorvi/engine/op_cache.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace zorvi::engine {

using NodeIndex = std::uint32_t;

inline constexpr NodeIndex false_node = 0;
inline constexpr NodeIndex true_node = 1;
// Terminals test this variable, so they sort below every real variable.
inline constexpr std::uint32_t terminal_var = 0xFFFFFFFFu;

struct Node {
    NodeIndex low;
    NodeIndex high;
    std::uint32_t var;
};

enum class Op : std::uint8_t { And = 0, Or = 1 };

class Bdd {
public:
    explicit Bdd(Budget* budget = nullptr);
    // A store with room for `nodes` nodes before either table grows.
    Bdd(Budget* budget, std::size_t nodes);
    Bdd(Bdd&& other) noexcept;
    Bdd& operator=(Bdd&& other) noexcept;
    ~Bdd();

    // Node slots held by every store of the process, for leak checks.
    static std::size_t live_node_slots();

    // The node testing `var`, reduced and shared.
    NodeIndex mk(std::uint32_t var, NodeIndex low, NodeIndex high);
    // The node of a set family, read zero-suppressed (a variable that a path
    // skips is not in the set): the sets without `var`, and those with it.
    // When no set has `var` the node is its other branch.
    NodeIndex mk_family(std::uint32_t var, NodeIndex without_var, NodeIndex with_var);
    // a AND b, or a OR b.
    NodeIndex apply(Op op, NodeIndex a, NodeIndex b);

    const Node& node(NodeIndex i) const { return nodes_[i]; }
    std::uint32_t var(NodeIndex i) const { return nodes_[i].var; }
    std::size_t size() const { return nodes_.size(); }

    Budget* budget() const { return budget_; }

    // The nodes reachable from `root`, terminals left out, in no set order.
    std::vector<NodeIndex> reachable(NodeIndex root) const;
    std::vector<NodeIndex> reachable(std::span<const NodeIndex> roots) const;

    // The nodes `roots` reach, copied into a new store that charges `budget`,
    // in the same relative order (children still before their parents);
    // `roots` are rewritten to their indices there. With `swap_sides` every
    // node's two sides swap and so do the terminals: the copy is then the
    // dual function, f^d(x) = not f(not x).
    Bdd copy_reachable(std::span<NodeIndex> roots, Budget* budget, bool swap_sides = false) const;

    // Frees every node that none of `roots` reaches: the nodes kept move into
    // a store of their size (copy_reachable) and `roots` are rewritten to
    // their new indices. The computed tables start empty.
    void collect(std::span<NodeIndex> roots);

    // Occupied slots of the computed tables.
    std::size_t computed_entries() const;
    std::size_t memory_bytes() const;

private:
    // A unique-table slot keeps 32 bits of the node's hash beside its index,
    // so that a probe reads a node only when the hash matches, and growing
    // the table reads no node at all.
    struct UniqueSlot {
        NodeIndex index; // 0 marks an empty slot
        std::uint32_t hash;
    };
    // The shared node (var, low, high), added when new.
    NodeIndex unique(std::uint32_t var, NodeIndex low, NodeIndex high);
    std::size_t home_slot(std::uint32_t hash) const;
    void grow_nodes(std::size_t slots);
    void grow_unique();

    Budget* budget_;
    std::vector<Node> nodes_;
    std::vector<UniqueSlot> unique_;
    unsigned unique_bits_;
    OpCache computed_[2];
    // Calls to `mk` until the budget's cancel flag is looked at again.
    std::uint32_t until_poll_ = 0;
};

} // namespace zorvi::engine
