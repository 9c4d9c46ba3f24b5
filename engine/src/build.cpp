#include "zorvi/engine/build.hpp"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace zorvi::engine {

namespace vote {

NodeIndex choose(Bdd& bdd, std::span<const NodeIndex> children, std::size_t i, std::uint32_t k,
                 Memo& memo) {
    if (k == 0) return true_node;
    if (children.size() - i < k) return false_node;
    const std::uint64_t key = pair_key(static_cast<std::uint32_t>(i), k);
    if (const NodeIndex* hit = memo.find(key)) return *hit;
    const NodeIndex with = choose(bdd, children, i + 1, k - 1, memo);
    const NodeIndex a = bdd.apply(Op::And, children[i], with);
    const NodeIndex without = choose(bdd, children, i + 1, k, memo);
    const NodeIndex r = bdd.apply(Op::Or, a, without);
    memo.insert(key, r);
    return r;
}

} // namespace vote

namespace {

constexpr NodeIndex not_built = 0xFFFFFFFFu;
// A gate whose every user is built: nothing reads its diagram again.
constexpr NodeIndex released = 0xFFFFFFFEu;

// The tree with every identifier resolved once, so that compiling works on
// indices. Each identifier is compiled at most once: `memo` is shared by the
// whole compilation, so shared sub-trees cost nothing the second time.
//
// Combining a gate's inputs leaves partial results in the store that nothing
// needs once the gate is built, and a large tree's build can leave many times
// more of them than the function's own nodes. Whenever the store has doubled
// since the last collection, between two gates, it keeps only the diagrams of
// the events and of the built gates that a gate still to be built may read.
class Compiler {
public:
    Compiler(const Tree& tree, Bdd& bdd, std::size_t collect_from)
        : tree_(tree)
        , bdd_(bdd)
        , collect_from_(collect_from)
        , next_collection_(collect_from) {
        ids_.reserve(tree.gates.size() + tree.events.size());
        for (std::size_t g = 0; g < tree.gates.size(); ++g) ids_.emplace(tree.gates[g].id, g);
        for (std::size_t e = 0; e < tree.events.size(); ++e)
            ids_.emplace(tree.events[e].id, tree.gates.size() + e);
        memo_.assign(ids_.size(), not_built);
        readers_.assign(ids_.size(), 0);
        input_starts_.reserve(tree.gates.size() + 1);
        input_starts_.push_back(0);
        for (const Gate& gate : tree.gates) {
            for (const std::string& input : gate.inputs) {
                inputs_.push_back(ref_of(input));
                ++readers_[inputs_.back()];
            }
            input_starts_.push_back(inputs_.size());
        }
    }

    NodeIndex build_top() {
        top_ = ref_of(tree_.top);
        return build_ref(top_);
    }

private:
    std::size_t ref_of(std::string_view id) const {
        const auto it = ids_.find(id);
        if (it == ids_.end()) throw std::logic_error("unresolved identifier in a validated tree");
        return it->second;
    }

    NodeIndex build_ref(std::size_t ref) {
        if (memo_[ref] == released) throw std::logic_error("a released gate was read again");
        if (memo_[ref] == not_built) {
            memo_[ref] = ref < tree_.gates.size() ? build_gate(ref)
                                                  : event_node(ref - tree_.gates.size());
            if (bdd_.size() >= next_collection_) collect();
        }
        return memo_[ref];
    }

    NodeIndex event_node(std::size_t var) {
        return bdd_.mk(static_cast<std::uint32_t>(var), false_node, true_node);
    }

    NodeIndex build_gate(std::size_t g) {
        const std::span<const std::size_t> refs(inputs_.data() + input_starts_[g],
                                                input_starts_[g + 1] - input_starts_[g]);
        // Building one input may collect the store, which moves the diagrams
        // built before it: they are read from the memo once all are built.
        for (std::size_t ref : refs) build_ref(ref);
        std::vector<NodeIndex> children;
        children.reserve(refs.size());
        for (std::size_t ref : refs) children.push_back(memo_[ref]);

        const NodeIndex r = combine(tree_.gates[g].gate, std::move(children));
        for (std::size_t ref : refs) --readers_[ref];
        return r;
    }

    NodeIndex combine(const GateType& type, std::vector<NodeIndex> children) {
        switch (type.kind) {
        case GateKind::Or:
            return fold(Op::Or, false_node, std::move(children));
        case GateKind::And:
        case GateKind::Inhibit:
            return fold(Op::And, true_node, std::move(children));
        case GateKind::Vote: {
            vote::Memo memo;
            return vote::choose(bdd_, children, 0, type.k, memo);
        }
        }
        throw std::logic_error("unknown gate type");
    }

    void collect() {
        std::vector<std::size_t> kept;
        std::vector<NodeIndex> roots;
        for (std::size_t ref = 0; ref < memo_.size(); ++ref) {
            if (memo_[ref] == not_built || memo_[ref] == released) continue;
            if (readers_[ref] == 0 && ref != top_) {
                memo_[ref] = released;
                continue;
            }
            kept.push_back(ref);
            roots.push_back(memo_[ref]);
        }
        bdd_.collect(roots);
        for (std::size_t i = 0; i < kept.size(); ++i) memo_[kept[i]] = roots[i];
        next_collection_ = std::max(collect_from_, 2 * bdd_.size());
    }

    // AND and OR are associative and commutative, so the inputs may be
    // combined in any order. Deepest top variable first keeps every partial
    // result small: combining with a diagram whose top lies above the
    // partial result's leaves that result shared instead of rebuilding it.
    NodeIndex fold(Op op, NodeIndex start, std::vector<NodeIndex> children) {
        std::stable_sort(children.begin(), children.end(),
                         [&](NodeIndex a, NodeIndex b) { return bdd_.var(a) > bdd_.var(b); });
        NodeIndex r = start;
        for (NodeIndex c : children) r = bdd_.apply(op, r, c);
        return r;
    }

    const Tree& tree_;
    Bdd& bdd_;
    std::unordered_map<std::string_view, std::size_t> ids_;
    std::vector<NodeIndex> memo_;
    // The gates' inputs as identifier indices: gate g's are
    // inputs_[input_starts_[g] .. input_starts_[g + 1]).
    std::vector<std::size_t> inputs_;
    std::vector<std::size_t> input_starts_;
    // Occurrences of each identifier among the inputs of gates not yet built.
    std::vector<std::uint32_t> readers_;
    std::size_t top_ = 0;
    const std::size_t collect_from_;
    std::size_t next_collection_;
};

} // namespace

namespace {

// The diagram of `compiled.root` alone, in a new store.
Compiled copy_root(const Compiled& compiled, Budget* budget, bool swap_sides) {
    NodeIndex root = compiled.root;
    Bdd copy = compiled.bdd.copy_reachable(std::span(&root, 1), budget, swap_sides);
    return {std::move(copy), root, compiled.names};
}

} // namespace

Compiled build_dual_bdd(const Compiled& compiled, Budget* budget) {
    return copy_root(compiled, budget, true);
}

Compiled compact(const Compiled& compiled, Budget* budget) {
    return copy_root(compiled, budget, false);
}

Compiled build_bdd(const Tree& tree, Budget* budget, std::size_t collect_from) {
    Compiled out{Bdd(budget), false_node, {}};
    out.names.reserve(tree.events.size());
    for (const BasicEvent& event : tree.events) out.names.push_back(event.id);
    Compiler compiler(tree, out.bdd, collect_from);
    out.root = compiler.build_top();
    return out;
}

} // namespace zorvi::engine
