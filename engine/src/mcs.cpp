#include "zorvi/engine/mcs.hpp"

#include <algorithm>
#include <numeric>

namespace zorvi::engine {

namespace {

constexpr NodeIndex not_done = 0xFFFFFFFFu;

// `memo` holds, for every node of the function's diagram (all older than the
// nodes minsol makes), its family of minimal solutions once known.
NodeIndex minsol_rec(Bdd& bdd, NodeIndex f, std::vector<NodeIndex>& memo, FailingMemo& failing) {
    if (f == false_node || f == true_node) return f;
    if (memo[f] != not_done) return memo[f];
    const Node n = bdd.node(f);
    // f = v·f1 + f0 with f0 <= f1. A minimal solution without v is one of f0;
    // one with v is v and a minimal solution of f1 on which f0 is false (if f0
    // held on it, dropping v would leave a smaller solution; every smaller set
    // fails f1 and so f0).
    const NodeIndex m0 = minsol_rec(bdd, n.low, memo, failing);
    const NodeIndex m1 = minsol_rec(bdd, n.high, memo, failing);
    const NodeIndex r = bdd.mk_family(n.var, m0, sets_failing(bdd, m1, n.low, failing));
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

// Appends every set of f, as variables from the root down, to `events`, and
// where each ends to `ends`.
void collect(const Bdd& bdd, NodeIndex f, std::vector<std::uint32_t>& current,
             std::vector<std::uint32_t>& events, std::vector<std::size_t>& ends) {
    if (f == false_node) return;
    if (f == true_node) {
        events.insert(events.end(), current.begin(), current.end());
        ends.push_back(events.size());
        return;
    }
    const Node& n = bdd.node(f);
    collect(bdd, n.low, current, events, ends);
    current.push_back(n.var);
    collect(bdd, n.high, current, events, ends);
    current.pop_back();
}

} // namespace

NodeIndex sets_failing(Bdd& bdd, NodeIndex family, NodeIndex g, FailingMemo& memo) {
    if (family == false_node || g == true_node) return false_node;
    if (g == false_node) return family;
    const std::uint64_t key = pair_key(family, g);
    if (const NodeIndex* hit = memo.find(key)) return *hit;
    memo.fit(bdd.size());

    // The family's node reads "sets without v, sets with v"; g's reads "g at
    // v = 0, g at v = 1". A variable one of them skips is absent from every
    // set of the family, or leaves g unchanged.
    const Node nf = bdd.node(family);
    const Node ng = bdd.node(g);
    const std::uint32_t v = std::min(nf.var, ng.var);
    const NodeIndex without_v = nf.var == v ? nf.low : family;
    const NodeIndex with_v = nf.var == v ? nf.high : false_node;
    const NodeIndex g0 = ng.var == v ? ng.low : g;
    const NodeIndex g1 = ng.var == v ? ng.high : g;

    const NodeIndex r = bdd.mk_family(v, sets_failing(bdd, without_v, g0, memo),
                                      sets_failing(bdd, with_v, g1, memo));
    memo.insert(key, r);
    return r;
}

NodeIndex sets_failing(Bdd& bdd, NodeIndex family, NodeIndex g) {
    FailingMemo memo(bdd.budget());
    return sets_failing(bdd, family, g, memo);
}

NodeIndex minsol(Bdd& bdd, NodeIndex f) {
    std::vector<NodeIndex> memo(bdd.size(), not_done);
    FailingMemo failing(bdd.budget());
    return minsol_rec(bdd, f, memo, failing);
}

std::uint64_t count_sets(const Bdd& bdd, NodeIndex f) {
    CountMemo memo{std::vector<std::uint64_t>(bdd.size()), std::vector<bool>(bdd.size())};
    return count_rec(bdd, f, memo);
}

SetFamily enumerate_sets(const Bdd& bdd, NodeIndex f, const std::vector<std::string>& names) {
    std::vector<std::uint32_t> events;
    std::vector<std::size_t> ends;
    std::vector<std::uint32_t> current;
    collect(bdd, f, current, events, ends);

    // Rank of every variable in byte-wise order of its name, so that sets
    // compare as integer lists exactly as their identifiers would.
    std::vector<std::uint32_t> by_name(names.size());
    std::iota(by_name.begin(), by_name.end(), 0u);
    std::sort(by_name.begin(), by_name.end(),
              [&](std::uint32_t a, std::uint32_t b) { return names[a] < names[b]; });
    std::vector<std::uint32_t> rank(names.size());
    for (std::uint32_t r = 0; r < by_name.size(); ++r) rank[by_name[r]] = r;

    std::vector<std::size_t> starts{0};
    starts.insert(starts.end(), ends.begin(), ends.end());
    const auto set_of = [&](std::size_t i) {
        return std::span(events).subspan(starts[i], starts[i + 1] - starts[i]);
    };
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        std::span<std::uint32_t> set = set_of(i);
        for (std::uint32_t& var : set) var = rank[var];
        std::sort(set.begin(), set.end());
    }
    std::vector<std::size_t> order(starts.size() - 1);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto sa = set_of(a);
        const auto sb = set_of(b);
        if (sa.size() != sb.size()) return sa.size() < sb.size();
        return std::lexicographical_compare(sa.begin(), sa.end(), sb.begin(), sb.end());
    });

    std::vector<std::uint32_t> sorted;
    sorted.reserve(events.size());
    std::vector<std::size_t> sorted_starts{0};
    sorted_starts.reserve(starts.size());
    for (std::size_t i : order) {
        for (std::uint32_t r : set_of(i)) sorted.push_back(by_name[r]);
        sorted_starts.push_back(sorted.size());
    }
    return SetFamily(std::make_shared<const std::vector<std::string>>(names), std::move(sorted),
                     std::move(sorted_starts));
}

} // namespace zorvi::engine
