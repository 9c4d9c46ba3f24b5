/*
 * Resolves the child ids of gates to node indices and uses them to find the nodes that cannot be
 * reached from a given one. `order_` lists the nodes in map order, `inputs_` holds the links of
 * all gates back to back, and `first_` says where each node's links begin. A table can be derived
 * from that of an earlier version, so a small edit reuses most links; after many changes
 * everything is resolved afresh. The last table is kept per thread for this purpose.
 */
#include "ui/editing/child_table.hpp"

#include "ui/editing/reachability.hpp"

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <utility>

namespace zorvi::ui {

namespace {

// A gate's inputs are matched by id against its earlier inputs only up to
// this many; a wider gate looks its new inputs up instead.
constexpr std::size_t kMatchLimit = 64;
// Look-ups of a node's position scan the order this many times before an
// address table is made.
constexpr std::size_t kScanLimit = 8;

// Every id of an order in a flat table, for resolving all links at once.
class IdPositions {
public:
    // Open addressing with linear probing. The slot count is a power of two, so `mask` can replace
    // a modulo, and at least 2n + 2, so there is an empty slot to end every probe: 5 nodes ask for
    // 12 slots and get 16. The order is held by reference and must outlive this object unchanged.
    explicit IdPositions(const std::vector<const Node*>& order)
        : order_(order)
        , slots_(std::bit_ceil(2 * order.size() + 2)) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::size_t hash = std::hash<std::string_view>{}(order[i]->id());
            std::size_t s = hash & mask;
            while (slots_[s].index != ChildTable::kNone) s = (s + 1) & mask;
            slots_[s] = Slot{hash, static_cast<std::uint32_t>(i)};
        }
    }

    std::uint32_t find(std::string_view id) const {
        const std::size_t hash = std::hash<std::string_view>{}(id);
        const std::size_t mask = slots_.size() - 1;
        // Comparing the stored hash first avoids most string comparisons; an empty slot proves
        // that the id is absent.
        for (std::size_t s = hash & mask; slots_[s].index != ChildTable::kNone; s = (s + 1) & mask)
            if (slots_[s].hash == hash && order_[slots_[s].index]->id() == id)
                return slots_[s].index;
        return ChildTable::kNone;
    }

private:
    struct Slot {
        std::size_t hash = 0;
        std::uint32_t index = ChildTable::kNone;
    };
    const std::vector<const Node*>& order_;
    std::vector<Slot> slots_;
};

} // namespace

ChildTable::ChildTable(NodeMap nodes)
    : map_(std::move(nodes)) {
    resolveAll();
}

void ChildTable::resolveAll() {
    // The deriving constructor can fall back to this method with `order_` partly filled, so
    // everything starts from empty.
    order_.clear();
    first_.clear();
    inputs_.clear();
    positions_.clear();
    order_.reserve(map_.size());
    for (const Node& node : map_) order_.push_back(&node);
    const IdPositions ids(order_);
    first_.reserve(order_.size() + 1);
    for (const Node* node : order_) {
        // Leaves get an entry too, which makes their range empty. A gate with three inputs, a leaf
        // and a gate with two inputs give 0, 3, 3, 5, where the last entry is the closing one
        // added after the loop.
        first_.push_back(static_cast<std::uint32_t>(inputs_.size()));
        if (!node->isGate()) continue;
        // An id that names no node is stored as `kNone`, which keeps the links aligned with the
        // gate's children.
        for (const std::string& id : node->children()) inputs_.push_back(ids.find(id));
    }
    first_.push_back(static_cast<std::uint32_t>(inputs_.size()));
}

ChildTable::ChildTable(const ChildTable& earlier, NodeMap nodes)
    : map_(std::move(nodes)) {
    // Walk both orders together. An edit replaces nodes where they stand,
    // appends new ones and drops erased ones, so the orders mostly agree.
    const std::size_t m = earlier.size();
    std::vector<std::uint32_t> remap(m, kNone); // earlier index -> index here
    std::vector<std::uint32_t> sameValue;       // per index: earlier index of the same node
    std::vector<std::uint32_t> sameId;          // per index: earlier index of the same id
    order_.reserve(map_.size());
    sameValue.reserve(map_.size());
    sameId.reserve(map_.size());
    // For 20 000 nodes the limit is 2 516 changes; the added 16 lets small documents reuse their
    // table as well.
    const std::size_t changeLimit = map_.size() / 8 + 16;
    std::size_t changes = 0;
    std::size_t k = 0;
    for (const Node& node : map_) {
        const auto here = static_cast<std::uint32_t>(order_.size());
        order_.push_back(&node);
        // The address comes first because it settles unchanged nodes without comparing strings; a
        // replaced node still matches by its id.
        const auto matches = [&](std::size_t at) {
            return earlier.order_[at] == &node || earlier.order_[at]->id() == node.id();
        };
        // Only nodes missing from the new map are skipped. Going from A, B, C to A, C, D, B is
        // skipped when C comes up, C then matches, and D counts as new, which makes two changes.
        while (k < m && !matches(k) && !map_.contains(earlier.order_[k]->id())) {
            ++k; // erased
            ++changes;
        }
        if (k < m && matches(k)) {
            remap[k] = here;
            // A replaced node keeps its `sameId` but gets no `sameValue`, because its children may
            // differ.
            sameValue.push_back(earlier.order_[k] == &node ? static_cast<std::uint32_t>(k) : kNone);
            sameId.push_back(static_cast<std::uint32_t>(k));
            ++k;
        } else {
            sameValue.push_back(kNone);
            sameId.push_back(kNone);
        }
        if (sameValue.back() == kNone) ++changes;
        if (changes > changeLimit) {
            resolveAll();
            return;
        }
    }

    // Links need a second pass: a gate may name a node that stands later, so `remap` and `order_`
    // must be complete first.
    first_.reserve(order_.size() + 1);
    inputs_.reserve(earlier.inputs_.size() + 16);
    for (std::size_t i = 0; i < order_.size(); ++i) {
        first_.push_back(static_cast<std::uint32_t>(inputs_.size()));
        const Node& node = *order_[i];
        if (!node.isGate()) continue;
        if (sameValue[i] != kNone) {
            // The same node: its inputs are where they went, or looked up
            // again when they went nowhere or named no node before.
            const std::span<const std::uint32_t> before = earlier.inputs(sameValue[i]);
            for (std::size_t t = 0; t < before.size(); ++t) {
                const std::uint32_t at = before[t] == kNone ? kNone : remap[before[t]];
                inputs_.push_back(at != kNone ? at : indexOf(node.children()[t]));
            }
            continue;
        }
        // A node that was no gate before has no earlier links to take over.
        const bool wasGate = sameId[i] != kNone && earlier.node(sameId[i]).isGate();
        const std::vector<std::string>* earlierIds =
            wasGate ? &earlier.node(sameId[i]).children() : nullptr;
        // The search below is linear for each input, so the limit keeps a very wide gate from
        // quadratic work.
        const bool match = earlierIds != nullptr && earlierIds->size() <= kMatchLimit;
        for (const std::string& id : node.children()) {
            // A changed gate mostly keeps its inputs: take those by id.
            std::uint32_t at = kNone;
            if (match) {
                const auto same = std::find(earlierIds->begin(), earlierIds->end(), id);
                if (same != earlierIds->end()) {
                    // Children and resolved inputs run in parallel, so the position of the id is
                    // also the position of its link.
                    const std::uint32_t before = earlier.inputs(
                        sameId[i])[static_cast<std::size_t>(same - earlierIds->begin())];
                    if (before != kNone) at = remap[before];
                }
            }
            inputs_.push_back(at != kNone ? at : indexOf(id));
        }
    }
    first_.push_back(static_cast<std::uint32_t>(inputs_.size()));
}

// The first few look-ups scan `order_`, as building a table would not pay off for them; later ones
// use a table of node addresses. This const method changes `scans_` and `positions_`, so one table
// must not be used by several threads at once.
std::uint32_t ChildTable::indexOfNode(const Node* node) const {
    if (positions_.empty() && scans_ < kScanLimit) {
        ++scans_;
        const auto at = std::find(order_.begin(), order_.end(), node);
        return at == order_.end() ? kNone : static_cast<std::uint32_t>(at - order_.begin());
    }
    if (positions_.empty()) {
        // As in the id table, at least half of the slots stay empty, and a null address ends a
        // probe.
        positions_.assign(std::bit_ceil(2 * order_.size() + 2), {nullptr, kNone});
        const std::size_t mask = positions_.size() - 1;
        for (std::size_t i = 0; i < order_.size(); ++i) {
            std::size_t s = addressSlot(order_[i], mask);
            while (positions_[s].first != nullptr) s = (s + 1) & mask;
            positions_[s] = {order_[i], static_cast<std::uint32_t>(i)};
        }
    }
    const std::size_t mask = positions_.size() - 1;
    for (std::size_t s = addressSlot(node, mask); positions_[s].first != nullptr;
         s = (s + 1) & mask)
        if (positions_[s].first == node) return positions_[s].second;
    return kNone;
}

std::uint32_t ChildTable::indexOf(std::string_view id) const {
    const Node* node = map_.find(id);
    return node == nullptr ? kNone : indexOfNode(node);
}

// An explicit stack avoids deep recursion on long chains. Nodes are marked when pushed, so shared
// nodes are visited once and a cycle ends. `start` must be a valid index, not `kNone`.
std::vector<bool> ChildTable::reachableFrom(std::uint32_t start) const {
    std::vector<bool> reached(order_.size(), false);
    reached[start] = true;
    std::vector<std::uint32_t> stack{start};
    while (!stack.empty()) {
        const std::uint32_t at = stack.back();
        stack.pop_back();
        for (const std::uint32_t input : inputs(at)) {
            if (input == kNone || reached[input]) continue;
            reached[input] = true;
            stack.push_back(input);
        }
    }
    return reached;
}

std::vector<const Node*> unreachableFrom(const NodeMap& nodes, std::string_view from) {
    // One table per thread: the documents a thread edits follow each other.
    thread_local std::optional<ChildTable> last;
    ChildTable table = last ? ChildTable(*last, nodes) : ChildTable(nodes);
    std::vector<const Node*> unreachable;
    const std::uint32_t start = table.indexOf(from);
    // If `from` names no node, nothing counts as reached and every node is returned.
    const std::vector<bool> reached = start == ChildTable::kNone
                                          ? std::vector<bool>(table.size(), false)
                                          : table.reachableFrom(start);
    for (std::size_t i = 0; i < table.size(); ++i)
        if (!reached[i]) unreachable.push_back(&table.node(i));
    // The earlier table is replaced only now, since building the new one reads its nodes and
    // links.
    last = std::move(table);
    return unreachable;
}

} // namespace zorvi::ui
