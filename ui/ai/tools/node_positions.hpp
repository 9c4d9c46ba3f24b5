#pragma once
// The position of each node of a map, in map order, looked up by identifier.
// The identifiers are copied into one buffer and the table holds only
// numbers, so that resolving every link of a large document stays within a
// few compact arrays instead of chasing each node in memory.

#include "ui/model/node_map.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui::ai {

class NodePositions {
public:
    explicit NodePositions(const NodeMap& nodes);
    std::optional<std::uint32_t> find(std::string_view id) const;

private:
    std::string_view idAt(std::uint32_t position) const;

    std::string ids_;                   // every identifier, one after another
    std::vector<std::uint32_t> starts_; // where each one starts, and the end
    std::vector<std::uint32_t> slots_;  // position + 1, 0 for an empty slot
};

} // namespace zorvi::ui::ai
