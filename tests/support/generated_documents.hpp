#pragma once
// Generated documents for the benchmarks and the tests that need a large
// tree. The same arguments give the same document on every machine.

#include "ui/model/project.hpp"

#include <cstddef>
#include <cstdint>

namespace zorvi::ui::testing {

// `nodeCount` nodes: the top event T, intermediate events M1.. (three in ten
// nodes are gates) and basic events X1.. with probabilities. Every node below
// the top hangs under a random earlier gate, and about one node in five gets a
// second parent as well, so it is shared. Breaks cut out the first `blocks`
// intermediate events.
Project generateDocument(std::size_t nodeCount, std::size_t blocks = 0, std::uint64_t seed = 1);

// Five levels of gates over 15 001 basic events (20 000 nodes). Every gate has
// four inputs of its own from the level below and one more picked at random
// from that level, which is then shared. Break blocks, when asked for, cut out
// the first `blocks` gates of level 2.
Project sharedLevelsDocument(std::size_t blocks);

// Five levels of four-input gates (1365 gates, all kinds of gate symbol)
// over 4608 basic events with Chinese labels: 5973 instances.
Project layeredDocument();
inline constexpr std::size_t layeredDocumentInstances = 5973;

// Sixteen chains of fourteen gates under the top event, each gate with one
// basic event: a page of about 4000 by 2000 units, so that the PNG at scale
// 2 is a large raster rather than one shrunk to the width cap.
Project deepDocument();

// Four levels of gates with five inputs each over 4300 basic events, with
// long labels; every gate of the lowest level also shares one event of its
// neighbour, which takes the drawing past the layout's budget of 6000
// occurrences.
Project overBudgetDocument();

} // namespace zorvi::ui::testing
