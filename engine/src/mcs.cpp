#include "zorvi/engine/mcs.hpp"

#include <algorithm>
#include <numeric>

namespace zorvi::engine {

namespace {

constexpr NodeIndex not_done = 0xFFFFFFFFu;

// `memo` holds, for every node of the function's diagram (all older than the
// nodes minsol makes), its family of minimal solutions once known.
NodeIndex minsol_rec(Bdd& bdd, NodeIndex f, std::vector<NodeIndex>& memo, WithoutMemo& diff) {
    if (f == false_node || f == true_node) return f;
    if (memo[f] != not_done) return memo[f];
    const Node n = bdd.node(f);
    const NodeIndex m0 = minsol_rec(bdd, n.low, memo, diff);
    const NodeIndex m1 = minsol_rec(bdd, n.high, memo, diff);
    const NodeIndex r = bdd.mk(n.var, m0, without(bdd, m1, m0, diff));
    memo[f] = r;
    return r;
}

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t sum = a + b;
    return sum < a ? saturated_count : sum;
}

// For every node of the store, its count once known.
struct CountMemo {
    std::vector<std::uint64_t> count;
    std::vector<bool> known;
};

std::uint64_t count_rec(const Bdd& bdd, NodeIndex f, CountMemo& memo) {
    if (f == false_node) return 0;
    if (f == true_node) return 1;
    if (memo.known[f]) return memo.count[f];
    const Node& n = bdd.node(f);
    const std::uint64_t r =
        saturating_add(count_rec(bdd, n.low, memo), count_rec(bdd, n.high, memo));
    memo.count[f] = r;
    memo.known[f] = true;
    return r;
}

void collect(const Bdd& bdd, NodeIndex f, std::vector<std::uint32_t>& current,
             std::vector<std::vector<std::uint32_t>>& out) {
    if (f == false_node) return;
    if (f == true_node) {
        out.push_back(current);
        return;
    }
    const Node& n = bdd.node(f);
    collect(bdd, n.low, current, out);
    current.push_back(n.var);
    collect(bdd, n.high, current, out);
    current.pop_back();
}

} // namespace

NodeIndex without(Bdd& bdd, NodeIndex f, NodeIndex g, WithoutMemo& memo) {
    if (f == g || f == false_node || g == true_node) return false_node;
    if (g == false_node) return f;
    if (f == true_node) return true_node; // g is minimal, so it cannot hold the empty set
    const std::uint64_t key = pair_key(f, g);
    if (const NodeIndex* hit = memo.find(key)) return *hit;
    memo.fit(bdd.size());

    const Node nf = bdd.node(f);
    const Node ng = bdd.node(g);
    const std::uint32_t v = std::min(nf.var, ng.var);
    const NodeIndex f0 = nf.var <= ng.var ? nf.low : f;
    const NodeIndex f1 = nf.var <= ng.var ? nf.high : false_node;
    const NodeIndex g0 = ng.var <= nf.var ? ng.low : g;
    const NodeIndex g1 = ng.var <= nf.var ? ng.high : false_node;

    const NodeIndex high = without(bdd, without(bdd, f1, g1, memo), g0, memo);
    const NodeIndex low = without(bdd, f0, g0, memo);
    const NodeIndex r = bdd.mk(v, low, high);
    memo.insert(key, r);
    return r;
}

NodeIndex without(Bdd& bdd, NodeIndex f, NodeIndex g) {
    WithoutMemo memo;
    return without(bdd, f, g, memo);
}

NodeIndex minsol(Bdd& bdd, NodeIndex f) {
    std::vector<NodeIndex> memo(bdd.size(), not_done);
    WithoutMemo diff;
    return minsol_rec(bdd, f, memo, diff);
}

std::uint64_t count_sets(const Bdd& bdd, NodeIndex f) {
    CountMemo memo{std::vector<std::uint64_t>(bdd.size()), std::vector<bool>(bdd.size())};
    return count_rec(bdd, f, memo);
}

SetList enumerate_sets(const Bdd& bdd, NodeIndex f, const std::vector<std::string>& names) {
    std::vector<std::vector<std::uint32_t>> sets;
    std::vector<std::uint32_t> current;
    collect(bdd, f, current, sets);

    // Rank of every variable in byte-wise order of its name, so that sets
    // compare as integer lists exactly as their identifiers would.
    std::vector<std::uint32_t> by_name(names.size());
    std::iota(by_name.begin(), by_name.end(), 0u);
    std::sort(by_name.begin(), by_name.end(),
              [&](std::uint32_t a, std::uint32_t b) { return names[a] < names[b]; });
    std::vector<std::uint32_t> rank(names.size());
    for (std::uint32_t r = 0; r < by_name.size(); ++r) rank[by_name[r]] = r;

    for (auto& set : sets) {
        for (auto& var : set) var = rank[var];
        std::sort(set.begin(), set.end());
    }
    std::stable_sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) {
        if (a.size() != b.size()) return a.size() < b.size();
        return a < b;
    });

    SetList out;
    out.reserve(sets.size());
    for (const auto& set : sets) {
        std::vector<std::string>& ids = out.emplace_back();
        ids.reserve(set.size());
        for (std::uint32_t r : set) ids.push_back(names[by_name[r]]);
    }
    return out;
}

} // namespace zorvi::engine
