#pragma once
// Where a key (an instance path, a node id) is drawn in one layout: (hash of
// the key, instance index) pairs in order, one flat array instead of a map
// entry per occurrence, so that a large tree's figures and canvas scene are
// built, kept and dropped without a heap block for each. A lookup narrows by
// hash; the caller confirms each match against the occurrence itself.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zorvi::ui {

std::uint64_t indexHash(std::string_view key);

struct IndexEntry {
    std::uint64_t hash = 0;
    std::size_t index = 0;
    friend auto operator<=>(const IndexEntry&, const IndexEntry&) = default;
};

class OccurrenceIndex {
public:
    OccurrenceIndex() = default;
    explicit OccurrenceIndex(std::vector<IndexEntry> entries);

    // The entries whose key hashes to `hash`, by ascending index.
    std::span<const IndexEntry> matching(std::uint64_t hash) const;
    const std::vector<IndexEntry>& entries() const { return entries_; }

    friend bool operator==(const OccurrenceIndex&, const OccurrenceIndex&) = default;

private:
    std::vector<IndexEntry> entries_;
};

} // namespace zorvi::ui
