#pragma once
// Minimal solutions of monotone functions: the family of minimal cut sets as
// a zero-suppressed diagram in the function's store, counted and listed.

#include "zorvi/engine/bdd.hpp"
#include "zorvi/engine/op_cache.hpp"
#include "zorvi/engine/set_family.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace zorvi::engine {

// The family of minimal solutions of the monotone function f.
NodeIndex minsol(Bdd& bdd, NodeIndex f);

// The sets of a family (a zero-suppressed diagram) on which the function g (a
// diagram of the same store) is false.
using FailingMemo = OpCache;
NodeIndex sets_failing(Bdd& bdd, NodeIndex family, NodeIndex g, FailingMemo& memo);
NodeIndex sets_failing(Bdd& bdd, NodeIndex family, NodeIndex g);

inline constexpr std::uint64_t saturated_count = ~std::uint64_t{0};

// Number of sets in the family, saturating at 2^64 - 1.
std::uint64_t count_sets(const Bdd& bdd, NodeIndex f);

// Every set of the family as sorted identifiers; sets ordered by size, then
// element by element, all in byte-wise string order.
SetFamily enumerate_sets(const Bdd& bdd, NodeIndex f, const std::vector<std::string>& names);

} // namespace zorvi::engine
