/*
 * Sorts the (hash, index) pairs once on construction, so that a lookup is a binary search and a
 * short scan.
 */
#include "ui/layout/occurrence_index.hpp"

#include <algorithm>
#include <functional>

namespace zorvi::ui {

std::uint64_t indexHash(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

OccurrenceIndex::OccurrenceIndex(std::vector<IndexEntry> entries)
    : entries_(std::move(entries)) {
    std::sort(entries_.begin(), entries_.end());
}

std::span<const IndexEntry> OccurrenceIndex::matching(std::uint64_t hash) const {
    // Index 0 is the smallest, so the search stops at the first entry with this hash, if any.
    const auto from = std::lower_bound(entries_.begin(), entries_.end(), IndexEntry{hash, 0});
    auto to = from;
    while (to != entries_.end() && to->hash == hash) ++to;
    return {from, to};
}

} // namespace zorvi::ui
