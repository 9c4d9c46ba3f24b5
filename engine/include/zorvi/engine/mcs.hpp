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

// The sets of f that are not supersets of any set of g (g a family of minimal sets).
using WithoutMemo = OpCache;
NodeIndex without(Bdd& bdd, NodeIndex f, NodeIndex g, WithoutMemo& memo);
NodeIndex without(Bdd& bdd, NodeIndex f, NodeIndex g);

inline constexpr std::uint64_t saturated_count = ~std::uint64_t{0};

// Number of sets in the family, saturating at 2^64 - 1.
std::uint64_t count_sets(const Bdd& bdd, NodeIndex f);

// Every set of the family as sorted identifiers; sets ordered by size, then
// element by element, all in byte-wise string order.
SetFamily enumerate_sets(const Bdd& bdd, NodeIndex f, const std::vector<std::string>& names);

} // namespace zorvi::engine
