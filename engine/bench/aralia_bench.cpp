// The Aralia benchmark trees: `analyze` end to end, and the cut-set and
// path-set stages on their own with the size of the diagrams they build.

#include "bench_support.hpp"
#include "zorvi/engine/build.hpp"
#include "zorvi/engine/json.hpp"
#include "zorvi/engine/mcs.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace zorvi::engine::bench {
namespace {

namespace fs = std::filesystem;

const fs::path aralia_dir = fs::path(ZORVI_FIXTURES_DIR) / "aralia";
constexpr std::string_view tree_suffix = ".tree.json";

// nus9601 has not finished in 130 s (nearly 6 GB by then); it is timed, with
// a limit, only by scripts/bench-aralia.
const std::set<std::string> left_to_script = {"nus9601"};
// Trees whose analysis takes from several seconds to over a minute (edfpa14o
// also needs 6.7 GB): one iteration is all a run can afford.
const std::set<std::string> single_iteration = {"edf9204", "edfpa14b", "edfpa14o", "edfpa14q",
                                                "edfpa14r"};

std::vector<std::string> tree_names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(aralia_dir)) {
        std::string file = entry.path().filename().string();
        if (file.ends_with(tree_suffix))
            names.push_back(file.substr(0, file.size() - tree_suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

Tree load_tree(const std::string& name) {
    std::ifstream in(aralia_dir / (name + std::string(tree_suffix)));
    return tree_from_json(Json::parse(in));
}

void bench_analyze(benchmark::State& state, const std::string& name) {
    const Tree tree = load_tree(name);
    AnalyzeOutcome outcome;
    run_on_large_stack(state, [&] {
        for (auto _ : state) {
            outcome = analyze(tree);
            benchmark::DoNotOptimize(outcome);
        }
    });
    report_outcome(state, outcome);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// build_bdd, minsol and count_sets, the part of `analyze` whose cost grows
// with the diagram. `compiled` survives the loop so its size can be read.
void bench_sets(benchmark::State& state, const Tree& tree) {
    Compiled compiled;
    std::size_t tree_nodes = 0;
    std::uint64_t count = 0;
    double build_seconds = 0;
    double minsol_seconds = 0;
    run_on_large_stack(state, [&] {
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            compiled = build_bdd(tree);
            tree_nodes = compiled.bdd.size();
            build_seconds += seconds_since(start);
            start = std::chrono::steady_clock::now();
            NodeIndex family = minsol(compiled.bdd, compiled.root);
            minsol_seconds += seconds_since(start);
            count = count_sets(compiled.bdd, family);
            benchmark::DoNotOptimize(count);
        }
    });
    const double store_nodes = static_cast<double>(compiled.bdd.size());
    state.counters["bdd_nodes"] = static_cast<double>(tree_nodes);
    state.counters["store_nodes"] = store_nodes;
    state.counters["bytes_per_node"] =
        static_cast<double>(compiled.bdd.memory_bytes()) / store_nodes;
    state.counters["sets"] = static_cast<double>(count);
    state.counters["build_s"] =
        benchmark::Counter(build_seconds, benchmark::Counter::kAvgIterations);
    state.counters["minsol_s"] =
        benchmark::Counter(minsol_seconds, benchmark::Counter::kAvgIterations);
}

} // namespace

void register_aralia_benchmarks() {
    const auto add = [](const std::string& name, const std::string& stage, auto body) {
        auto* b = benchmark::RegisterBenchmark(("aralia/" + stage + "/" + name).c_str(), body);
        b->Unit(benchmark::kMillisecond)->UseRealTime();
        if (single_iteration.contains(name)) b->Iterations(1);
    };
    for (const std::string& name : tree_names()) {
        if (left_to_script.contains(name)) continue;
        add(name, "analyze", [name](benchmark::State& s) { bench_analyze(s, name); });
        add(name, "cut_sets", [name](benchmark::State& s) { bench_sets(s, load_tree(name)); });
        add(name, "path_sets",
            [name](benchmark::State& s) { bench_sets(s, dual(load_tree(name))); });
    }
}

} // namespace zorvi::engine::bench
