#pragma once
// Compilation of a validated tree into one decision diagram.

#include "zorvi/engine/bdd.hpp"
#include "zorvi/engine/model.hpp"

#include <span>
#include <string>
#include <vector>

namespace zorvi::engine {

struct Compiled {
    Bdd bdd;
    NodeIndex root = false_node;
    std::vector<std::string> names; // names[var] = identifier of event `var`
};

// Stores smaller than this are never collected during a build: small trees
// build without ever walking their store.
inline constexpr std::size_t default_collect_from = std::size_t{1} << 16;

// Only for trees that passed `validate`. Between two gates, a store that has
// reached `collect_from` nodes and doubled since its last collection keeps
// only the diagrams that gates still to be built may read.
Compiled build_bdd(const Tree& tree, Budget* budget = nullptr,
                   std::size_t collect_from = default_collect_from);

// The diagram of the dual tree's function, f^d(x) = not f(not x), in a new
// store: every node's two sides swap and so do the terminals. The same
// function as `build_bdd(dual(tree))`, in time linear in the diagram.
Compiled build_dual_bdd(const Compiled& compiled, Budget* budget = nullptr);

// The same diagram without what building it left in the store: the nodes
// `compiled.root` reaches, in a new store of their size, with the same
// relative order of indices (so every later walk visits them alike).
Compiled compact(const Compiled& compiled, Budget* budget = nullptr);

namespace vote {
// Memo of one vote gate, keyed by (position, threshold).
using Memo = FlatMap<NodeIndex>;

// At least k of children[i..] are true.
NodeIndex choose(Bdd& bdd, std::span<const NodeIndex> children, std::size_t i, std::uint32_t k,
                 Memo& memo);
} // namespace vote

} // namespace zorvi::engine
