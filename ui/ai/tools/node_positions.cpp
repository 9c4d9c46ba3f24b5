/*
 * Builds a hash table with linear probing from node ids to their positions in map order. The
 * constructor first fills the id buffer and the offsets, because idAt reads both while the slots
 * are being filled. Lookup repeats the same probe sequence and stops at an empty slot. The table
 * is a copy, so later changes to the document do not reach it.
 */
#include "ui/ai/tools/node_positions.hpp"

#include <bit>
#include <functional>

namespace zorvi::ui::ai {
namespace {

std::size_t hashOf(std::string_view id) {
    return std::hash<std::string_view>{}(id);
}

} // namespace

NodePositions::NodePositions(const NodeMap& nodes) {
    starts_.reserve(nodes.size() + 1);
    for (const Node& node : nodes) {
        starts_.push_back(static_cast<std::uint32_t>(ids_.size()));
        ids_ += node.id();
    }
    starts_.push_back(static_cast<std::uint32_t>(ids_.size()));
    // At most half full, so that a probe meets an empty slot soon.
    slots_.assign(std::bit_ceil(2 * nodes.size() + 2), 0);
    // The slot count is a power of two, so the mask stands in for a modulo. Three nodes give 8
    // slots and the mask 7.
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t position = 0; position + 1 < starts_.size(); ++position) {
        std::size_t slot = hashOf(idAt(position)) & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = position + 1;
    }
}

std::optional<std::uint32_t> NodePositions::find(std::string_view id) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hashOf(id) & mask; slots_[slot] != 0; slot = (slot + 1) & mask)
        if (idAt(slots_[slot] - 1) == id) return slots_[slot] - 1;
    return std::nullopt;
}

std::string_view NodePositions::idAt(std::uint32_t position) const {
    // The extra offset at the end gives the last id its length. For T and M1 the buffer is TM1 and
    // the offsets are 0, 1, 3, so position 1 reads two characters from index 1.
    return std::string_view(ids_).substr(starts_[position],
                                         starts_[position + 1] - starts_[position]);
}

} // namespace zorvi::ui::ai
