// The engine against an evaluator that shares none of its code: thousands of
// random small trees, each one evaluated gate by gate for every assignment of
// its events. Cut sets, path sets, probabilities and importance all follow from
// that truth table by enumeration, so a fault in the diagram, in the minimal
// solutions, in the dual or in the probability passes shows up as a mismatch.

#include "zorvi/engine/analyze.hpp"
#include "zorvi/engine/build.hpp"
#include "zorvi/engine/json.hpp"
#include "zorvi/engine/mcs.hpp"
#include "zorvi/engine/model.hpp"
#include "zorvi/engine/prob.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zorvi::engine {
namespace {

constexpr std::uint64_t base_seed = 0x7a6f727669f00dULL;
constexpr int tree_count = 4000;
constexpr std::size_t max_events = 9;
constexpr std::size_t max_gates = 6;

// splitmix64; written out because the std distributions differ between
// standard libraries and a failing seed must reproduce everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    bool percent(std::size_t p) { return below(100) < p; }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    template <typename T> void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[below(i)]);
    }

private:
    std::uint64_t state_;
};

// Identifiers chosen to trip any ordering that is not plain byte order:
// prefixes, digits compared as text, upper before lower case, and UTF-8
// (bytes above 0x7f sort after every ASCII byte).
std::vector<std::string> identifier_pool() {
    return {"A",
            "B",
            "C",
            "AA",
            "Z",
            "a",
            "b",
            "X1",
            "X2",
            "X10",
            "pump",
            "valve 1",
            "\xc3\xa9t\xc3\xa9",
            "\xce\xb1",
            "e1",
            "e10"};
}

// Gate i only takes gates with a larger index as inputs, which keeps the graph
// acyclic; the list is shuffled afterwards, so no order is implied. Some gates
// that no other gate uses are left in on purpose: they are valid and must not
// count.
Tree random_tree(Rng& rng) {
    std::vector<std::string> events = identifier_pool();
    rng.shuffle(events);
    events.resize(rng.percent(10) ? 1 + rng.below(2) : 3 + rng.below(max_events - 2));

    const std::size_t gate_count = rng.percent(10) ? 1 : 2 + rng.below(max_gates - 1);
    std::vector<std::string> gate_ids;
    for (std::size_t i = 0; i < gate_count; ++i) gate_ids.push_back("G" + std::to_string(i));
    rng.shuffle(gate_ids);

    Tree tree;
    tree.top = gate_ids[0];
    for (std::size_t i = 0; i < gate_count; ++i) {
        Gate gate;
        gate.id = gate_ids[i];
        const std::size_t kind = rng.below(4);
        const std::size_t arity = kind == 3 ? 2 : rng.percent(10) ? 1 : 2 + rng.below(3);
        // Distinct inputs where the choice allows; repeats are added on purpose below.
        for (std::size_t j = 0; j < arity; ++j) {
            std::string pick;
            for (int attempt = 0; attempt < 3; ++attempt) {
                pick = i + 1 < gate_count && rng.percent(50)
                           ? gate_ids[i + 1 + rng.below(gate_count - i - 1)]
                           : events[rng.below(events.size())];
                if (std::find(gate.inputs.begin(), gate.inputs.end(), pick) == gate.inputs.end())
                    break;
            }
            gate.inputs.push_back(pick);
        }
        if (kind == 3) {
            if (rng.percent(15)) gate.inputs[1] = gate.inputs[0];
        } else if (rng.percent(20)) {
            gate.inputs.push_back(gate.inputs[rng.below(gate.inputs.size())]);
        }
        switch (kind) {
        case 0:
            gate.gate = {GateKind::And, 0};
            break;
        case 1:
            gate.gate = {GateKind::Or, 0};
            break;
        case 2:
            gate.gate = {GateKind::Vote,
                         static_cast<std::uint32_t>(1 + rng.below(gate.inputs.size()))};
            break;
        default:
            gate.gate = {GateKind::Inhibit, 0};
            break;
        }
        tree.gates.push_back(std::move(gate));
    }
    // Hook most unused gates under a higher gate, so that trees are deep enough
    // to be interesting; the rest stay unused.
    for (std::size_t j = 1; j < gate_count; ++j) {
        bool used = false;
        for (std::size_t i = 0; i < j; ++i)
            for (const std::string& in : tree.gates[i].inputs) used = used || in == gate_ids[j];
        Gate& parent = tree.gates[rng.below(j)];
        if (!used && parent.gate.kind != GateKind::Inhibit && rng.percent(85))
            parent.inputs.push_back(gate_ids[j]);
    }
    rng.shuffle(tree.gates);

    for (const std::string& id : events) {
        BasicEvent event{id, std::nullopt};
        switch (rng.below(10)) {
        case 0:
            event.prob = 0.0;
            break;
        case 1:
            event.prob = 1.0;
            break;
        case 2:
            event.prob = 0.5;
            break;
        default:
            event.prob = 0.001 + 0.998 * rng.unit();
            break;
        }
        tree.events.push_back(std::move(event));
    }
    if (rng.percent(15)) tree.events[rng.below(tree.events.size())].prob.reset();
    if (rng.percent(3)) tree.events[rng.below(tree.events.size())].prob.reset();
    return tree;
}

// Written here rather than taken from the engine so that the dump of a failing
// tree does not depend on the code under test.
std::string tree_json(const Tree& tree) {
    Json gates = Json::array();
    for (const Gate& g : tree.gates) {
        Json type;
        switch (g.gate.kind) {
        case GateKind::And:
            type = {{"type", "and"}};
            break;
        case GateKind::Or:
            type = {{"type", "or"}};
            break;
        case GateKind::Vote:
            type = {{"type", "vote"}, {"k", g.gate.k}};
            break;
        case GateKind::Inhibit:
            type = {{"type", "inhibit"}};
            break;
        }
        gates.push_back({{"id", g.id}, {"gate", type}, {"inputs", g.inputs}});
    }
    Json events = Json::array();
    for (const BasicEvent& e : tree.events) {
        Json event = {{"id", e.id}};
        if (e.prob) event["prob"] = *e.prob;
        events.push_back(event);
    }
    return Json{{"top", tree.top}, {"gates", gates}, {"events", events}}.dump();
}

// The top gate's function as a table: bit i of an assignment is event i.
class TruthTable {
public:
    explicit TruthTable(const Tree& tree)
        : n_(tree.events.size()) {
        std::unordered_map<std::string, std::size_t> gate_index;
        for (std::size_t i = 0; i < tree.gates.size(); ++i) gate_index[tree.gates[i].id] = i;
        std::unordered_map<std::string, std::size_t> event_index;
        for (std::size_t i = 0; i < n_; ++i) event_index[tree.events[i].id] = i;
        for (const Gate& g : tree.gates) {
            std::vector<Ref> refs;
            for (const std::string& in : g.inputs) {
                if (auto it = gate_index.find(in); it != gate_index.end())
                    refs.push_back({true, it->second});
                else
                    refs.push_back({false, event_index.at(in)});
            }
            gates_.push_back({g.gate, std::move(refs)});
        }
        const std::size_t top = gate_index.at(tree.top);
        values_.resize(std::size_t{1} << n_);
        std::vector<signed char> memo(gates_.size());
        for (std::size_t mask = 0; mask < values_.size(); ++mask) {
            std::fill(memo.begin(), memo.end(), -1);
            values_[mask] = eval_gate(top, mask, memo);
        }
    }

    std::size_t events() const { return n_; }
    std::size_t size() const { return values_.size(); }
    bool operator[](std::size_t mask) const { return values_[mask]; }

private:
    struct Ref {
        bool is_gate;
        std::size_t index;
    };
    struct GateFn {
        GateType type;
        std::vector<Ref> inputs;
    };

    bool eval_gate(std::size_t g, std::size_t mask, std::vector<signed char>& memo) const {
        if (memo[g] >= 0) return memo[g] == 1;
        std::size_t true_inputs = 0; // repeated inputs count once per listing
        for (const Ref& r : gates_[g].inputs) {
            const bool v =
                r.is_gate ? eval_gate(r.index, mask, memo) : ((mask >> r.index) & 1u) != 0;
            if (v) ++true_inputs;
        }
        const std::size_t n = gates_[g].inputs.size();
        bool value = false;
        switch (gates_[g].type.kind) {
        case GateKind::And:
        case GateKind::Inhibit:
            value = true_inputs == n;
            break;
        case GateKind::Or:
            value = true_inputs > 0;
            break;
        case GateKind::Vote:
            value = true_inputs >= gates_[g].type.k;
            break;
        }
        memo[g] = value ? 1 : 0;
        return value;
    }

    std::size_t n_;
    std::vector<GateFn> gates_;
    std::vector<bool> values_;
};

SetList ordered_family(const std::vector<std::size_t>& masks,
                       const std::vector<std::string>& names) {
    SetList sets;
    for (std::size_t mask : masks) {
        std::vector<std::string> set;
        for (std::size_t i = 0; i < names.size(); ++i)
            if ((mask >> i) & 1u) set.push_back(names[i]);
        std::sort(set.begin(), set.end());
        sets.push_back(std::move(set));
    }
    std::sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) {
        return std::forward_as_tuple(a.size(), a) < std::forward_as_tuple(b.size(), b);
    });
    return sets;
}

// Every gate is monotone, so an assignment is a minimal true one as soon as
// dropping any single event makes the top false.
SetList minimal_cut_sets(const TruthTable& f, const std::vector<std::string>& names) {
    std::vector<std::size_t> masks;
    for (std::size_t mask = 0; mask < f.size(); ++mask) {
        if (!f[mask]) continue;
        bool minimal = true;
        for (std::size_t i = 0; i < f.events() && minimal; ++i)
            if (((mask >> i) & 1u) && f[mask & ~(std::size_t{1} << i)]) minimal = false;
        if (minimal) masks.push_back(mask);
    }
    return ordered_family(masks, names);
}

// A minimal path set is the complement of a maximal false assignment.
SetList minimal_path_sets(const TruthTable& f, const std::vector<std::string>& names) {
    std::vector<std::size_t> masks;
    for (std::size_t mask = 0; mask < f.size(); ++mask) {
        if (f[mask]) continue;
        bool maximal = true;
        for (std::size_t i = 0; i < f.events() && maximal; ++i)
            if (!((mask >> i) & 1u) && !f[mask | (std::size_t{1} << i)]) maximal = false;
        if (maximal) masks.push_back(~mask & (f.size() - 1));
    }
    return ordered_family(masks, names);
}

double top_probability(const TruthTable& f, const std::vector<double>& p) {
    double sum = 0.0;
    for (std::size_t mask = 0; mask < f.size(); ++mask) {
        if (!f[mask]) continue;
        double w = 1.0;
        for (std::size_t i = 0; i < p.size(); ++i) w *= ((mask >> i) & 1u) ? p[i] : 1.0 - p[i];
        sum += w;
    }
    return sum;
}

double with_event_fixed(const TruthTable& f, std::vector<double> p, std::size_t i, double v) {
    p[i] = v;
    return top_probability(f, p);
}

// Share of the states of the other events in which event i decides the top.
double critical_share(const TruthTable& f, std::size_t i) {
    const std::size_t bit = std::size_t{1} << i;
    std::size_t critical = 0;
    for (std::size_t mask = 0; mask < f.size(); ++mask)
        if (!(mask & bit) && f[mask] != f[mask | bit]) ++critical;
    return static_cast<double>(critical) / static_cast<double>(f.size() / 2);
}

std::vector<std::string> event_ids(const Tree& tree) {
    std::vector<std::string> ids;
    for (const BasicEvent& e : tree.events) ids.push_back(e.id);
    return ids;
}

std::vector<std::string> row_events(const std::vector<ImportanceRow>& rows) {
    std::vector<std::string> ids;
    for (const ImportanceRow& r : rows) ids.push_back(r.event);
    return ids;
}

bool close_relative(double a, double b) {
    return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

void check_against_truth_table(const Tree& tree) {
    ASSERT_TRUE(validate(tree).empty()) << to_json(validate(tree)).dump();

    const AnalyzeOutcome outcome = analyze(tree);
    ASSERT_TRUE(std::holds_alternative<AnalyzeResult>(outcome))
        << to_json(std::get<std::vector<ValidationError>>(outcome)).dump();
    const AnalyzeResult& result = std::get<AnalyzeResult>(outcome);

    const std::vector<std::string> names = event_ids(tree);
    const std::size_t n = names.size();
    const TruthTable f(tree);

    const SetList cut_sets = minimal_cut_sets(f, names);
    EXPECT_EQ(result.min_cut_sets, cut_sets);
    EXPECT_EQ(result.min_path_sets, minimal_path_sets(f, names));

    ASSERT_EQ(row_events(result.structural_importance), names);
    for (std::size_t i = 0; i < n; ++i) {
        // Halves multiply and add exactly, so the diagram's value must match the count exactly.
        const double got = result.structural_importance[i].value;
        const double want = critical_share(f, i);
        EXPECT_EQ(got, want) << std::setprecision(17) << "structural importance of " << names[i]
                             << ": " << got << " instead of " << want;
    }

    std::vector<std::string> missing;
    for (const BasicEvent& e : tree.events)
        if (!e.prob) missing.push_back(e.id);
    EXPECT_EQ(result.missing_prob_events, missing);
    if (!missing.empty()) {
        EXPECT_FALSE(result.quantitative.has_value());
        return;
    }
    ASSERT_TRUE(result.quantitative.has_value());
    const Quantitative& q = *result.quantitative;

    std::vector<double> p;
    std::unordered_map<std::string, double> p_of;
    for (const BasicEvent& e : tree.events) {
        p.push_back(*e.prob);
        p_of[e.id] = *e.prob;
    }

    const double top = top_probability(f, p);
    EXPECT_TRUE(close_relative(q.top_probability, top))
        << "top probability " << q.top_probability << " expected " << top;

    std::vector<double> cut_probability;
    for (const std::vector<std::string>& set : cut_sets) {
        double product = 1.0;
        for (const std::string& id : set) product *= p_of.at(id);
        cut_probability.push_back(product);
    }
    EXPECT_EQ(q.cut_set_probability, cut_probability);

    ASSERT_EQ(row_events(q.birnbaum), names);
    ASSERT_EQ(row_events(q.fussell_vesely), names);
    for (std::size_t i = 0; i < n; ++i) {
        const double p1 = with_event_fixed(f, p, i, 1.0);
        const double p0 = with_event_fixed(f, p, i, 0.0);
        EXPECT_NEAR(q.birnbaum[i].value, p1 - p0, 1e-12) << "Birnbaum of " << names[i];
        const double fv = top == 0.0 ? 0.0 : (top - p0) / top;
        EXPECT_NEAR(q.fussell_vesely[i].value, fv, 1e-12) << "Fussell-Vesely of " << names[i];
    }
}

// Node count of the reduced diagram for the order 0..n-1, from the table
// alone: the nodes on variable i are the distinct functions left after fixing
// events 0..i-1 that still depend on event i.
std::vector<std::size_t> reduced_nodes_per_var(const TruthTable& f) {
    const std::size_t n = f.events();
    std::vector<std::size_t> counts(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        std::set<std::vector<bool>> distinct;
        for (std::size_t prefix = 0; prefix < (std::size_t{1} << i); ++prefix) {
            std::vector<bool> rest(std::size_t{1} << (n - i));
            bool depends = false;
            for (std::size_t r = 0; r < rest.size(); ++r) {
                rest[r] = f[prefix | (r << i)];
                if ((r & 1u) && rest[r] != rest[r - 1]) depends = true;
            }
            if (depends) distinct.insert(std::move(rest));
        }
        counts[i] = distinct.size();
    }
    return counts;
}

void check_compiled_diagram(const Tree& tree, std::size_t collect_from) {
    const Compiled c = build_bdd(tree, nullptr, collect_from);
    const std::vector<std::string> names = event_ids(tree);
    ASSERT_EQ(c.names, names);
    const std::size_t n = names.size();
    const TruthTable f(tree);

    std::vector<NodeIndex> stack{c.root};
    std::set<NodeIndex> reachable;
    std::set<std::tuple<std::uint32_t, NodeIndex, NodeIndex>> triples;
    std::vector<std::size_t> per_var(n, 0);
    while (!stack.empty()) {
        const NodeIndex i = stack.back();
        stack.pop_back();
        if (i == false_node || i == true_node || !reachable.insert(i).second) continue;
        const Node& node = c.bdd.node(i);
        ASSERT_LT(node.var, n) << "node " << i;
        ASSERT_NE(node.low, node.high) << "node " << i << " is redundant";
        for (NodeIndex child : {node.low, node.high}) {
            ASSERT_LT(child, c.bdd.size());
            if (child != false_node && child != true_node) {
                ASSERT_GT(c.bdd.var(child), node.var) << "variable order broken below " << i;
            }
        }
        EXPECT_TRUE(triples.insert({node.var, node.low, node.high}).second)
            << "node " << i << " duplicates another node";
        ++per_var[node.var];
        stack.push_back(node.low);
        stack.push_back(node.high);
    }

    for (std::size_t mask = 0; mask < f.size(); ++mask) {
        NodeIndex i = c.root;
        while (i != false_node && i != true_node) {
            const Node& node = c.bdd.node(i);
            i = ((mask >> node.var) & 1u) ? node.high : node.low;
        }
        ASSERT_EQ(i == true_node, f[mask]) << "assignment " << mask;
    }
    EXPECT_EQ(per_var, reduced_nodes_per_var(f));
}

// The minimisation the engine used before: Rauzy's set difference on families,
// which drops from the sets with v every superset of a set without v. Kept here
// as a second, independent route to the same minimal sets.
NodeIndex old_without(Bdd& bdd, NodeIndex f, NodeIndex g, std::map<std::uint64_t, NodeIndex>& memo) {
    if (f == g || f == false_node || g == true_node) return false_node;
    if (g == false_node) return f;
    if (f == true_node) return true_node;
    const std::uint64_t key = pair_key(f, g);
    if (const auto hit = memo.find(key); hit != memo.end()) return hit->second;
    const Node nf = bdd.node(f);
    const Node ng = bdd.node(g);
    const std::uint32_t v = std::min(nf.var, ng.var);
    const NodeIndex f0 = nf.var <= ng.var ? nf.low : f;
    const NodeIndex f1 = nf.var <= ng.var ? nf.high : false_node;
    const NodeIndex g0 = ng.var <= nf.var ? ng.low : g;
    const NodeIndex g1 = ng.var <= nf.var ? ng.high : false_node;
    const NodeIndex high = old_without(bdd, old_without(bdd, f1, g1, memo), g0, memo);
    const NodeIndex r = bdd.mk_family(v, old_without(bdd, f0, g0, memo), high);
    memo.emplace(key, r);
    return r;
}

NodeIndex old_minsol(Bdd& bdd, NodeIndex f, std::map<NodeIndex, NodeIndex>& memo,
                     std::map<std::uint64_t, NodeIndex>& differences) {
    if (f == false_node || f == true_node) return f;
    if (const auto hit = memo.find(f); hit != memo.end()) return hit->second;
    const Node n = bdd.node(f);
    const NodeIndex m0 = old_minsol(bdd, n.low, memo, differences);
    const NodeIndex m1 = old_minsol(bdd, n.high, memo, differences);
    const NodeIndex r = bdd.mk_family(n.var, m0, old_without(bdd, m1, m0, differences));
    memo.emplace(f, r);
    return r;
}

template <typename Check> void for_random_trees(int count, std::uint64_t salt, Check check) {
    for (int i = 0; i < count; ++i) {
        // One generator per tree, so a reported index reproduces on its own.
        Rng rng(base_seed ^ salt ^ (static_cast<std::uint64_t>(i) * 0x100000001b3ULL));
        const Tree tree = random_tree(rng);
        check(tree);
        // The first failing tree is enough to reproduce; the rest would only bury it.
        if (::testing::Test::HasFailure()) {
            const std::string dump = tree_json(tree);
            ADD_FAILURE() << "failing tree (random tree #" << i << "): " << dump;
            EXPECT_EQ(tree_from_json(Json::parse(dump)), tree) << "the dump is not the tree";
            return;
        }
    }
}

TEST(BruteForceProperty, AnalyzeAgreesWithTruthTableOnRandomTrees) {
    for_random_trees(tree_count, 0, check_against_truth_table);
}

TEST(BruteForceProperty, CompiledDiagramIsTheReducedDiagramOfTheTopFunction) {
    for_random_trees(tree_count, 0x5a5a,
                     [](const Tree& tree) { check_compiled_diagram(tree, default_collect_from); });
}

// Collecting the store after every gate keeps exactly the diagrams still read:
// the same reduced diagram, and the same probability to the last bit.
TEST(BruteForceProperty, CollectingTheStoreAfterEveryGateBuildsTheSameDiagram) {
    for_random_trees(tree_count, 0xc011, [](const Tree& tree) {
        check_compiled_diagram(tree, 0);
        const Compiled collected = build_bdd(tree, nullptr, 0);
        const Compiled kept = build_bdd(tree, nullptr, std::numeric_limits<std::size_t>::max());
        std::vector<double> p;
        for (std::size_t i = 0; i < tree.events.size(); ++i)
            p.push_back(0.05 + 0.9 * static_cast<double>(i) / static_cast<double>(tree.events.size()));
        EXPECT_EQ(probability(collected.bdd, collected.root, p),
                  probability(kept.bdd, kept.root, p));
    });
}

// Both minimisations make their families in one store, where a family has one
// node: the same minimal sets are the same node, for the function and its dual.
TEST(BruteForceProperty, MinimalSetsAgreeWithTheSetDifferenceMinimisation) {
    for_random_trees(tree_count, 0x3175, [](const Tree& tree) {
        for (const Tree& t : {tree, dual(tree)}) {
            Compiled c = build_bdd(t);
            std::map<NodeIndex, NodeIndex> memo;
            std::map<std::uint64_t, NodeIndex> differences;
            const NodeIndex expected = old_minsol(c.bdd, c.root, memo, differences);
            EXPECT_EQ(minsol(c.bdd, c.root), expected);
        }
    });
}

} // namespace
} // namespace zorvi::engine
