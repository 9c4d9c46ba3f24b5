#pragma once
// Trees the fuzz targets analyse: with at most 16 events there are at most
// 12,870 minimal sets, so one run stays in milliseconds; larger trees are
// only decoded and validated.

#include "zorvi/engine/model.hpp"

#include <cstddef>

namespace zorvi::fuzz {

inline bool isSmallTree(const engine::Tree& tree) {
    std::size_t inputs = 0;
    for (const engine::Gate& gate : tree.gates) inputs += gate.inputs.size();
    return tree.events.size() <= 16 && tree.gates.size() <= 12 && inputs <= 48;
}

} // namespace zorvi::fuzz
