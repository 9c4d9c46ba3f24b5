#pragma once
// Synthetic trees whose shape stresses one part of the engine. Every event
// has a probability, so the quantitative part of `analyze` runs too.

#include "zorvi/engine/model.hpp"

#include <cstddef>
#include <cstdint>

namespace zorvi::engine::bench {

// `gates` nested gates, alternately AND and OR, each over one event of its
// own and the next gate; the deepest gate takes two events. With 2000 gates
// this is the deepest tree that validation accepts.
Tree chain_tree(std::size_t gates);

// One gate of `kind` over `inputs` distinct events.
Tree wide_gate_tree(GateKind kind, std::size_t inputs);

// One k-of-n vote gate over n distinct events.
Tree vote_tree(std::uint32_t n, std::uint32_t k);

// An AND of `ors` OR gates over `width` events each, all events distinct:
// width^ors minimal cut sets. With `extra_event` the top is an OR of that AND
// and one more event, which adds exactly one cut set.
Tree and_of_ors_tree(std::size_t ors, std::size_t width, bool extra_event);

} // namespace zorvi::engine::bench
