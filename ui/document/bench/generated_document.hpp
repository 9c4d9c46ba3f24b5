#pragma once
// Large documents for the benchmarks: a random DAG of gates and leaves.

#include "ui/document/project.hpp"

#include <cstddef>
#include <cstdint>

namespace zorvi::ui::bench {

// `nodeCount` nodes: the top event T, intermediate events M1.. (three in ten
// nodes are gates) and basic events X1.. with probabilities. Every node below
// the top hangs under a random earlier gate, and about one node in five gets a
// second parent as well, so it is shared. Breaks cut out the first `blocks`
// intermediate events. The same seed gives the same document on every machine.
Project generateDocument(std::size_t nodeCount, std::size_t blocks = 0, std::uint64_t seed = 1);

} // namespace zorvi::ui::bench
