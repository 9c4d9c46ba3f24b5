#include "ui/model/node_map.hpp"

#include <bit>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

// Two persistent tries. The index is a hash array mapped trie from id to the
// node's sequence number; the order trie is a 32-way radix trie from sequence
// number to node. A new id takes the next sequence number, so walking the
// order trie gives insertion order, and replacing a node keeps its number and
// therefore its place. Each change copies one path in each trie.

namespace zorvi::ui {

namespace {

constexpr unsigned kBits = 5;
constexpr unsigned kWidth = 1u << kBits;
constexpr unsigned kHashBits = 32;
// Rough cost of one heap block beyond its payload (control block, header).
constexpr std::size_t kAllocOverhead = 16;

struct IndexEntry {
    std::string id;
    std::uint64_t seq;
};

// At depths where the hash is used up, a node is a plain list of colliding
// entries and both maps are zero.
struct IndexNode {
    std::uint32_t dataMap = 0; // slots holding an entry
    std::uint32_t nodeMap = 0; // slots holding a deeper node
    std::vector<IndexEntry> entries;
    std::vector<std::shared_ptr<const IndexNode>> children;
};

using IndexPtr = std::shared_ptr<const IndexNode>;

// A bulk build owns every trie node it has made so far, so it may change them
// in place instead of copying the path.
enum class Edit { Copy, InPlace };

template <class T> std::shared_ptr<T> editable(const std::shared_ptr<const T>& node, Edit edit) {
    if (!node) return std::make_shared<T>();
    if (edit == Edit::InPlace) return std::const_pointer_cast<T>(node);
    return std::make_shared<T>(*node);
}

unsigned slotOf(std::uint32_t hash, unsigned shift) {
    return (hash >> shift) & (kWidth - 1);
}

std::size_t rank(std::uint32_t map, std::uint32_t bit) {
    return static_cast<std::size_t>(std::popcount(map & (bit - 1)));
}

template <class V> auto at(V& v, std::size_t i) {
    return v.begin() + static_cast<std::ptrdiff_t>(i);
}

const std::uint64_t* indexFind(const IndexNode* node, std::uint32_t hash, std::string_view id) {
    for (unsigned shift = 0; node; shift += kBits) {
        if (shift >= kHashBits) {
            for (const auto& e : node->entries)
                if (e.id == id) return &e.seq;
            return nullptr;
        }
        std::uint32_t bit = 1u << slotOf(hash, shift);
        if (node->dataMap & bit) {
            const IndexEntry& e = node->entries[rank(node->dataMap, bit)];
            return e.id == id ? &e.seq : nullptr;
        }
        if (!(node->nodeMap & bit)) return nullptr;
        node = node->children[rank(node->nodeMap, bit)].get();
    }
    return nullptr;
}

IndexPtr indexPair(IndexEntry a, std::uint32_t hashA, IndexEntry b, std::uint32_t hashB,
                   unsigned shift) {
    auto node = std::make_shared<IndexNode>();
    if (shift >= kHashBits) {
        node->entries = {std::move(a), std::move(b)};
        return node;
    }
    unsigned slotA = slotOf(hashA, shift);
    unsigned slotB = slotOf(hashB, shift);
    if (slotA == slotB) {
        node->nodeMap = 1u << slotA;
        node->children = {indexPair(std::move(a), hashA, std::move(b), hashB, shift + kBits)};
        return node;
    }
    node->dataMap = (1u << slotA) | (1u << slotB);
    if (slotA < slotB)
        node->entries = {std::move(a), std::move(b)};
    else
        node->entries = {std::move(b), std::move(a)};
    return node;
}

// `id` must be absent.
IndexPtr indexInsert(const IndexPtr& node, std::uint32_t hash, IndexEntry entry, unsigned shift,
                     Edit edit) {
    auto copy = editable(node, edit);
    if (shift >= kHashBits) {
        copy->entries.push_back(std::move(entry));
        return copy;
    }
    std::uint32_t bit = 1u << slotOf(hash, shift);
    if (copy->dataMap & bit) {
        std::size_t i = rank(copy->dataMap, bit);
        IndexEntry resident = std::move(copy->entries[i]);
        copy->entries.erase(at(copy->entries, i));
        copy->dataMap ^= bit;
        std::uint32_t residentHash = NodeMap::hashOf(resident.id);
        copy->nodeMap |= bit;
        copy->children.insert(
            at(copy->children, rank(copy->nodeMap, bit)),
            indexPair(std::move(resident), residentHash, std::move(entry), hash, shift + kBits));
    } else if (copy->nodeMap & bit) {
        auto& child = copy->children[rank(copy->nodeMap, bit)];
        child = indexInsert(child, hash, std::move(entry), shift + kBits, edit);
    } else {
        copy->dataMap |= bit;
        copy->entries.insert(at(copy->entries, rank(copy->dataMap, bit)), std::move(entry));
    }
    return copy;
}

// `id` must be present. Returns null for a node left empty, and pulls a
// lone entry up so that the trie stays as shallow as its content allows.
IndexPtr indexErase(const IndexNode* node, std::uint32_t hash, std::string_view id,
                    unsigned shift) {
    auto copy = std::make_shared<IndexNode>(*node);
    if (shift >= kHashBits) {
        std::erase_if(copy->entries, [&](const IndexEntry& e) { return e.id == id; });
    } else {
        std::uint32_t bit = 1u << slotOf(hash, shift);
        if (copy->dataMap & bit) {
            copy->entries.erase(at(copy->entries, rank(copy->dataMap, bit)));
            copy->dataMap ^= bit;
        } else {
            std::size_t i = rank(copy->nodeMap, bit);
            IndexPtr child = indexErase(copy->children[i].get(), hash, id, shift + kBits);
            if (child && !(child->children.empty() && child->entries.size() == 1)) {
                copy->children[i] = std::move(child);
            } else {
                copy->children.erase(at(copy->children, i));
                copy->nodeMap ^= bit;
                if (child) {
                    copy->dataMap |= bit;
                    copy->entries.insert(at(copy->entries, rank(copy->dataMap, bit)),
                                         child->entries.front());
                }
            }
        }
    }
    if (copy->entries.empty() && copy->children.empty()) return nullptr;
    return copy;
}

std::size_t stringBytes(const std::string& s) {
    // Short strings live inside the object.
    return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

std::size_t jsonBytes(const Json& value) {
    std::size_t bytes = sizeof(Json);
    if (value.is_string()) {
        bytes += sizeof(std::string) + stringBytes(value.get_ref<const std::string&>());
    } else if (value.is_array()) {
        for (const auto& item : value) bytes += jsonBytes(item);
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items())
            bytes += sizeof(std::string) + stringBytes(key) + jsonBytes(item);
    }
    return bytes;
}

std::size_t nodeBytes(const Node& node) {
    std::size_t bytes =
        sizeof(Node) + kAllocOverhead + stringBytes(node.id()) + jsonBytes(node.json());
    for (const auto& child : node.children()) bytes += sizeof(std::string) + stringBytes(child);
    return bytes;
}

} // namespace

namespace detail {
// Inner levels hold OrderNodes, the bottom level holds Nodes; empty subtries
// are null so that walking skips erased ranges.
struct OrderNode {
    std::array<std::shared_ptr<const void>, kWidth> slots;
};
} // namespace detail

namespace {

using detail::OrderNode;
using OrderPtr = std::shared_ptr<const OrderNode>;

const OrderNode* asOrder(const std::shared_ptr<const void>& slot) {
    return static_cast<const OrderNode*>(slot.get());
}

unsigned orderSlot(std::uint64_t seq, std::size_t level) {
    return static_cast<unsigned>((seq >> (kBits * level)) & (kWidth - 1));
}

// Sets (or with a null value clears) the slot for `seq`; `level` 0 is the
// bottom. Returns null for a node left empty.
OrderPtr orderAssign(const OrderPtr& node, std::size_t level, std::uint64_t seq,
                     std::shared_ptr<const void> value, Edit edit) {
    auto copy = editable(node, edit);
    auto& slot = copy->slots[orderSlot(seq, level)];
    if (level == 0)
        slot = std::move(value);
    else
        slot = orderAssign(std::static_pointer_cast<const OrderNode>(slot), level - 1, seq,
                           std::move(value), edit);
    for (const auto& s : copy->slots)
        if (s) return copy;
    return nullptr;
}

const void* orderFind(const OrderNode* node, std::size_t levels, std::uint64_t seq) {
    for (std::size_t level = levels; node && level-- > 0;) {
        const auto& slot = node->slots[orderSlot(seq, level)];
        if (level == 0) return slot.get();
        node = asOrder(slot);
    }
    return nullptr;
}

// An order trie seen as one with more levels: its root stands in slot 0 of
// each level above its own.
struct OrderView {
    const void* node = nullptr; // an order node; a node of the map in a bottom slot
    std::size_t levels = 0;     // the trie's own
};

// What slot `slot` of `view` at `level` (0: the bottom) holds.
OrderView slotOf(OrderView view, std::size_t level, unsigned slot) {
    if (level >= view.levels) return slot == 0 ? view : OrderView{nullptr, view.levels};
    if (!view.node) return view;
    return {static_cast<const OrderNode*>(view.node)->slots[slot].get(), view.levels};
}

void orderDifferences(OrderView a, OrderView b, std::size_t level,
                      const std::function<void(const Node*, const Node*)>& each) {
    if (!a.node && !b.node) return;
    if (a.node == b.node && level < a.levels && level < b.levels) return; // shared
    for (unsigned slot = 0; slot < kWidth; ++slot) {
        const OrderView x = slotOf(a, level, slot);
        const OrderView y = slotOf(b, level, slot);
        if (level > 0)
            orderDifferences(x, y, level - 1, each);
        else if (x.node != y.node)
            each(static_cast<const Node*>(x.node), static_cast<const Node*>(y.node));
    }
}

void collectOrder(const OrderNode* node, std::size_t level, std::unordered_set<const void*>& out) {
    if (!node || !out.insert(node).second) return;
    for (const auto& slot : node->slots) {
        if (!slot) continue;
        if (level == 0)
            out.insert(slot.get());
        else
            collectOrder(asOrder(slot), level - 1, out);
    }
}

void collectIndex(const IndexNode* node, std::unordered_set<const void*>& out) {
    if (!node || !out.insert(node).second) return;
    for (const auto& child : node->children) collectIndex(child.get(), out);
}

std::size_t orderBytes(const OrderNode* node, std::size_t level,
                       const std::unordered_set<const void*>& shared) {
    if (!node || shared.contains(node)) return 0;
    std::size_t bytes = sizeof(OrderNode) + kAllocOverhead;
    for (const auto& slot : node->slots) {
        if (!slot) continue;
        if (level > 0)
            bytes += orderBytes(asOrder(slot), level - 1, shared);
        else if (!shared.contains(slot.get()))
            bytes += nodeBytes(*static_cast<const Node*>(slot.get()));
    }
    return bytes;
}

std::size_t indexBytes(const IndexNode* node, const std::unordered_set<const void*>& shared) {
    if (!node || shared.contains(node)) return 0;
    std::size_t bytes = sizeof(IndexNode) + kAllocOverhead;
    if (!node->entries.empty()) bytes += node->entries.capacity() * sizeof(IndexEntry);
    if (!node->children.empty()) bytes += node->children.capacity() * sizeof(IndexPtr);
    for (const auto& e : node->entries) bytes += stringBytes(e.id);
    for (const auto& child : node->children) bytes += indexBytes(child.get(), shared);
    return bytes;
}

} // namespace

struct NodeMap::Impl {
    IndexPtr index;
    OrderPtr order;
    std::size_t levels = 0; // of the order trie; it holds sequence numbers below 32^levels
    std::uint64_t nextSeq = 0;
    std::size_t size = 0;
};

NodeMap::NodeMap() {
    static const auto empty = std::make_shared<const Impl>();
    impl_ = empty;
}

std::uint32_t NodeMap::hashOf(std::string_view id) {
    // 32 bits are enough for the trie; fold the library hash so all its bits count.
    auto hash = static_cast<std::uint64_t>(std::hash<std::string_view>{}(id));
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::size_t NodeMap::size() const {
    return impl_->size;
}

const Node* NodeMap::find(std::string_view id) const {
    const std::uint64_t* seq = indexFind(impl_->index.get(), hashOf(id), id);
    if (!seq) return nullptr;
    return static_cast<const Node*>(orderFind(impl_->order.get(), impl_->levels, *seq));
}

NodePtr NodeMap::get(std::string_view id) const {
    const std::uint64_t* seq = indexFind(impl_->index.get(), hashOf(id), id);
    if (!seq) return nullptr;
    const OrderNode* node = impl_->order.get();
    for (std::size_t level = impl_->levels - 1; level > 0; --level)
        node = asOrder(node->slots[orderSlot(*seq, level)]);
    return std::static_pointer_cast<const Node>(node->slots[orderSlot(*seq, 0)]);
}

void NodeMap::put(Impl& impl, NodePtr node, bool inPlace) {
    const Edit edit = inPlace ? Edit::InPlace : Edit::Copy;
    const std::string& id = node->id();
    std::uint32_t hash = hashOf(id);
    if (const std::uint64_t* seq = indexFind(impl.index.get(), hash, id)) {
        impl.order = orderAssign(impl.order, impl.levels - 1, *seq, std::move(node), edit);
        return;
    }
    std::uint64_t seq = impl.nextSeq++;
    while (impl.levels == 0 || seq >> (kBits * impl.levels) != 0) {
        if (impl.order) {
            auto root = std::make_shared<OrderNode>();
            root->slots[0] = std::move(impl.order);
            impl.order = std::move(root);
        }
        ++impl.levels;
    }
    impl.index = indexInsert(impl.index, hash, IndexEntry{id, seq}, 0, edit);
    impl.order = orderAssign(impl.order, impl.levels - 1, seq, std::move(node), edit);
    ++impl.size;
}

NodeMap NodeMap::set(NodePtr node) const {
    if (!node) throw std::invalid_argument("NodeMap::set: null node");
    auto next = std::make_shared<Impl>(*impl_);
    put(*next, std::move(node), false);
    return NodeMap(std::move(next));
}

NodeMap NodeMap::fromNodes(const std::vector<NodePtr>& nodes) {
    auto impl = std::make_shared<Impl>();
    for (const auto& node : nodes) {
        if (!node) throw std::invalid_argument("NodeMap::fromNodes: null node");
        put(*impl, node, true);
    }
    return NodeMap(std::move(impl));
}

NodeMap NodeMap::erase(std::string_view id) const {
    std::uint32_t hash = hashOf(id);
    const std::uint64_t* seq = indexFind(impl_->index.get(), hash, id);
    if (!seq) return *this;
    if (impl_->size == 1) return NodeMap();
    auto next = std::make_shared<Impl>(*impl_);
    next->order = orderAssign(next->order, next->levels - 1, *seq, nullptr, Edit::Copy);
    next->index = indexErase(next->index.get(), hash, id, 0);
    --next->size;
    NodeMap result(std::move(next));
    // Erased numbers leave holes; once they outnumber the entries, renumber so
    // that the order trie stays proportional to the map. Amortised over the
    // erases that made the holes, this costs a constant per erase.
    if (result.impl_->nextSeq > 2 * result.impl_->size + kWidth) {
        std::vector<NodePtr> nodes;
        nodes.reserve(result.size());
        for (auto it = result.begin(); it != result.end(); ++it) nodes.push_back(it.node());
        return fromNodes(nodes);
    }
    return result;
}

NodeMap::const_iterator NodeMap::begin() const {
    const_iterator it;
    if (!impl_->order) return it;
    it.levels_ = impl_->levels;
    it.stack_[0] = {impl_->order.get(), 0};
    it.depth_ = 1;
    it.settle();
    return it;
}

NodeMap::const_iterator NodeMap::end() const {
    return const_iterator();
}

void NodeMap::const_iterator::settle() {
    while (depth_ > 0) {
        Frame& frame = stack_[depth_ - 1];
        if (frame.slot == kWidth) {
            if (--depth_ > 0) ++stack_[depth_ - 1].slot;
            continue;
        }
        const auto& slot = frame.node->slots[frame.slot];
        if (!slot) {
            ++frame.slot;
        } else if (depth_ == levels_) {
            current_ = static_cast<const Node*>(slot.get());
            return;
        } else {
            stack_[depth_++] = {asOrder(slot), 0};
        }
    }
    current_ = nullptr;
}

NodePtr NodeMap::const_iterator::node() const {
    const Frame& frame = stack_[depth_ - 1];
    return std::static_pointer_cast<const Node>(frame.node->slots[frame.slot]);
}

NodeMap::const_iterator& NodeMap::const_iterator::operator++() {
    ++stack_[depth_ - 1].slot;
    settle();
    return *this;
}

bool operator==(const NodeMap& a, const NodeMap& b) {
    if (a.impl_ == b.impl_) return true;
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (&*i != &*j && i->json() != j->json()) return false;
    return true;
}

void NodeMap::forEachDifference(const NodeMap& before, const NodeMap& after,
                                const std::function<void(const Node*, const Node*)>& each) {
    const Impl& a = *before.impl_;
    const Impl& b = *after.impl_;
    const std::size_t levels = std::max(a.levels, b.levels);
    if (levels > 0)
        orderDifferences({a.order.get(), a.levels}, {b.order.get(), b.levels}, levels - 1, each);
}

std::size_t NodeMap::unsharedBytes(const NodeMap& other) const {
    if (impl_ == other.impl_) return 0;
    std::unordered_set<const void*> shared;
    collectOrder(other.impl_->order.get(), other.impl_->levels - 1, shared);
    collectIndex(other.impl_->index.get(), shared);
    return sizeof(Impl) + kAllocOverhead +
           orderBytes(impl_->order.get(), impl_->levels - 1, shared) +
           indexBytes(impl_->index.get(), shared);
}

} // namespace zorvi::ui
