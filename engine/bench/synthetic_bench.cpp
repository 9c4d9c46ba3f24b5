// Synthetic families: deep, wide, vote-heavy trees and the boundary of the
// set-listing limit. Each case states the cut-set count its tree must have;
// the setup checks it before timing so that a wrong tree cannot pass as fast.

#include "bench_support.hpp"
#include "synthetic_trees.hpp"
#include "zorvi/engine/build.hpp"
#include "zorvi/engine/mcs.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace zorvi::engine::bench {
namespace {

struct Case {
    std::string name;
    std::function<Tree()> make;
    std::uint64_t cut_sets; // saturated like count_sets
};

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    return a > saturated_count - b ? saturated_count : a + b;
}

// n choose k by Pascal's rule, saturating like count_sets does.
std::uint64_t binomial(std::uint32_t n, std::uint32_t k) {
    std::vector<std::uint64_t> row(k + 1, 0);
    row[0] = 1;
    for (std::uint32_t i = 1; i <= n; ++i)
        for (std::uint32_t j = std::min(i, k); j > 0; --j)
            row[j] = saturating_add(row[j], row[j - 1]);
    return row[k];
}

std::string describe(const AnalyzeOutcome& outcome) {
    if (const auto* result = std::get_if<AnalyzeResult>(&outcome))
        return "a result with " + std::to_string(result->min_cut_sets.size()) + " cut sets";
    const auto& errors = std::get<std::vector<ValidationError>>(outcome);
    if (errors.size() == 1)
        if (const auto* too_many = std::get_if<error::TooManyCutSets>(&errors.front()))
            return "too_many_cut_sets " + std::to_string(too_many->count);
    return std::to_string(errors.size()) + " errors, the first " +
           std::string(kind_of(errors.front()));
}

// Expected outcome under the listing limit: the cut sets when there are at
// most max_listed_sets of them, otherwise too_many_cut_sets with the count.
bool matches(const AnalyzeOutcome& outcome, std::uint64_t cut_sets) {
    if (const auto* result = std::get_if<AnalyzeResult>(&outcome))
        return cut_sets <= max_listed_sets && result->min_cut_sets.size() == cut_sets;
    const auto& errors = std::get<std::vector<ValidationError>>(outcome);
    const auto* too_many =
        errors.size() == 1 ? std::get_if<error::TooManyCutSets>(&errors.front()) : nullptr;
    return cut_sets > max_listed_sets && too_many != nullptr && too_many->count == cut_sets;
}

void bench_case(benchmark::State& state, const Case& c) {
    const Tree tree = c.make();
    if (const auto errors = validate(tree); !errors.empty()) {
        fail(state, "tree is invalid: " + std::string(kind_of(errors.front())));
        return;
    }
    run_on_large_stack(state, [&] {
        Compiled compiled = build_bdd(tree);
        const NodeIndex family = minsol(compiled.bdd, compiled.root);
        const std::uint64_t count = count_sets(compiled.bdd, family);
        if (count != c.cut_sets) {
            fail(state, "tree has " + std::to_string(count) + " minimal cut sets, expected " +
                            std::to_string(c.cut_sets));
            return;
        }
        const auto nodes = static_cast<double>(compiled.bdd.size());
        state.counters["store_nodes"] = nodes;
        state.counters["bytes_per_node"] = static_cast<double>(compiled.bdd.memory_bytes()) / nodes;

        AnalyzeOutcome outcome;
        for (auto _ : state) {
            outcome = analyze(tree);
            benchmark::DoNotOptimize(outcome);
        }
        if (!matches(outcome, c.cut_sets)) fail(state, "analyze gave " + describe(outcome));
        report_outcome(state, outcome);
    });
}

std::vector<Case> cases() {
    std::vector<Case> list;
    // Alternating AND/OR: every OR level adds one cut set, the deepest gate two.
    list.push_back({"chain/2000", [] { return chain_tree(2000); }, 2000 / 2 + 1});
    list.push_back({"or/2000", [] { return wide_gate_tree(GateKind::Or, 2000); }, 2000});
    list.push_back({"and/2000", [] { return wide_gate_tree(GateKind::And, 2000); }, 1});
    for (std::uint32_t n : {20u, 50u, 100u, 200u})
        list.push_back({"vote/" + std::to_string(n) + "/" + std::to_string(n / 2),
                        [n] { return vote_tree(n, n / 2); }, binomial(n, n / 2)});
    list.push_back({"and_of_ors/100000", [] { return and_of_ors_tree(5, 10, false); }, 100000});
    list.push_back({"and_of_ors/100001", [] { return and_of_ors_tree(5, 10, true); }, 100001});
    return list;
}

} // namespace

void register_synthetic_benchmarks() {
    for (Case& c : cases())
        benchmark::RegisterBenchmark(("synthetic/" + c.name).c_str(),
                                     [c](benchmark::State& s) { bench_case(s, c); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
}

} // namespace zorvi::engine::bench
