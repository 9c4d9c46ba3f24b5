#pragma once
// The document's nodes: a persistent map from identifier to node that keeps
// insertion order. Every change returns a new map that shares all unchanged
// structure with the old one, so a long undo history of a large document
// costs memory in proportion to what each step changed, not to the document.

#include "ui/model/node.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvi::ui {

namespace detail {
struct OrderNode;
} // namespace detail

class NodeMap {
public:
    NodeMap();

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    bool contains(std::string_view id) const { return find(id) != nullptr; }
    // Null when absent.
    const Node* find(std::string_view id) const;
    NodePtr get(std::string_view id) const;

    // Replaces the node with the same id where it stands, or appends it last.
    [[nodiscard]] NodeMap set(NodePtr node) const;
    [[nodiscard]] NodeMap set(Node node) const {
        return set(std::make_shared<const Node>(std::move(node)));
    }
    // Unchanged (sharing everything) when absent.
    [[nodiscard]] NodeMap erase(std::string_view id) const;

    // The same as setting each node in turn on an empty map, without copying
    // paths: for building a whole document at once.
    static NodeMap fromNodes(const std::vector<NodePtr>& nodes);

    // Forward iteration in insertion order over `const Node&`.
    class const_iterator;
    const_iterator begin() const;
    const_iterator end() const;

    // Same content in the same order.
    friend bool operator==(const NodeMap& a, const NodeMap& b);

    // Calls `each(before, after)` for every place in the insertion order
    // where the maps hold different nodes (either may be null, for a place
    // one of them leaves empty). For two versions of one map it meets only
    // the places the edits between them touched: what they share is skipped
    // whole. A map built afresh (fromNodes) shares nothing and may number its
    // places differently.
    static void forEachDifference(const NodeMap& before, const NodeMap& after,
                                  const std::function<void(const Node*, const Node*)>& each);

    // Bytes of structure this map does not share with `other` (for tests and
    // benchmarks of history memory).
    std::size_t unsharedBytes(const NodeMap& other) const;

    // The hash the id index uses; public so that tests can build colliding ids.
    static std::uint32_t hashOf(std::string_view id);

private:
    struct Impl;
    explicit NodeMap(std::shared_ptr<const Impl> impl)
        : impl_(std::move(impl)) {}
    // Sets `node` in `impl`; in place only for trie nodes `impl` owns alone.
    static void put(Impl& impl, NodePtr node, bool inPlace);

    std::shared_ptr<const Impl> impl_;
    friend class const_iterator;
};

// Walks the order trie depth first. Valid while the map it came from lives.
class NodeMap::const_iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Node;
    using difference_type = std::ptrdiff_t;
    using pointer = const Node*;
    using reference = const Node&;

    const_iterator() = default;

    reference operator*() const { return *current_; }
    pointer operator->() const { return current_; }
    // The shared node, for keeping it beyond the map's life.
    NodePtr node() const;
    const_iterator& operator++();
    const_iterator operator++(int) {
        const_iterator old = *this;
        ++*this;
        return old;
    }
    // A node occurs once in a map, so its address identifies the position.
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
        return a.current_ == b.current_;
    }

private:
    friend class NodeMap;
    // Enough levels for any 64-bit sequence number at 32 ways per level.
    static constexpr std::size_t kMaxDepth = 13;
    struct Frame {
        const detail::OrderNode* node = nullptr;
        unsigned slot = 0;
    };

    // Moves to the first occupied leaf slot at or after the top frame's slot.
    void settle();

    std::array<Frame, kMaxDepth> stack_{};
    std::size_t depth_ = 0;  // frames in use
    std::size_t levels_ = 0; // levels of the trie; a frame at this depth holds nodes
    const Node* current_ = nullptr;
};

} // namespace zorvi::ui
