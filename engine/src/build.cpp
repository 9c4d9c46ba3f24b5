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

// The tree with every identifier resolved once, so that compiling works on
// indices. Each identifier is compiled at most once: `memo` is shared by the
// whole compilation, so shared sub-trees cost nothing the second time.
class Compiler {
public:
    Compiler(const Tree& tree, Bdd& bdd)
        : tree_(tree)
        , bdd_(bdd) {
        ids_.reserve(tree.gates.size() + tree.events.size());
        for (std::size_t g = 0; g < tree.gates.size(); ++g) ids_.emplace(tree.gates[g].id, g);
        for (std::size_t e = 0; e < tree.events.size(); ++e)
            ids_.emplace(tree.events[e].id, tree.gates.size() + e);
        memo_.assign(ids_.size(), not_built);
    }

    NodeIndex build_ref(std::string_view id) {
        const auto it = ids_.find(id);
        if (it == ids_.end()) throw std::logic_error("unresolved identifier in a validated tree");
        const std::size_t ref = it->second;
        if (memo_[ref] != not_built) return memo_[ref];
        const NodeIndex r = ref < tree_.gates.size() ? build_gate(tree_.gates[ref])
                                                     : event_node(ref - tree_.gates.size());
        memo_[ref] = r;
        return r;
    }

private:
    NodeIndex event_node(std::size_t var) {
        return bdd_.mk(static_cast<std::uint32_t>(var), false_node, true_node);
    }

    NodeIndex build_gate(const Gate& gate) {
        std::vector<NodeIndex> children;
        children.reserve(gate.inputs.size());
        for (const std::string& input : gate.inputs) children.push_back(build_ref(input));

        switch (gate.gate.kind) {
        case GateKind::Or:
            return fold(Op::Or, false_node, std::move(children));
        case GateKind::And:
        case GateKind::Inhibit:
            return fold(Op::And, true_node, std::move(children));
        case GateKind::Vote: {
            vote::Memo memo;
            return vote::choose(bdd_, children, 0, gate.gate.k, memo);
        }
        }
        throw std::logic_error("unknown gate type");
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
};

} // namespace

namespace {

// The diagram of `compiled.root` alone, copied node by node into a new store
// in the order of the old indices, so children still come before parents;
// with `swap_sides` every node's two sides swap and so do the terminals.
Compiled copy_reachable(const Compiled& compiled, Budget* budget, bool swap_sides) {
    const Bdd& source = compiled.bdd;
    std::vector<NodeIndex> nodes = source.reachable(compiled.root);
    std::sort(nodes.begin(), nodes.end());

    Compiled out{Bdd(budget), false_node, compiled.names};
    std::vector<NodeIndex> image(source.size(), false_node);
    image[false_node] = swap_sides ? true_node : false_node;
    image[true_node] = swap_sides ? false_node : true_node;
    for (NodeIndex f : nodes) {
        const Node& n = source.node(f);
        image[f] = swap_sides ? out.bdd.mk(n.var, image[n.high], image[n.low])
                              : out.bdd.mk(n.var, image[n.low], image[n.high]);
    }
    out.root = image[compiled.root];
    return out;
}

} // namespace

Compiled build_dual_bdd(const Compiled& compiled, Budget* budget) {
    return copy_reachable(compiled, budget, true);
}

Compiled compact(const Compiled& compiled, Budget* budget) {
    return copy_reachable(compiled, budget, false);
}

Compiled build_bdd(const Tree& tree, Budget* budget) {
    Compiled out{Bdd(budget), false_node, {}};
    out.names.reserve(tree.events.size());
    for (const BasicEvent& event : tree.events) out.names.push_back(event.id);
    Compiler compiler(tree, out.bdd);
    out.root = compiler.build_ref(tree.top);
    return out;
}

} // namespace zorvi::engine
