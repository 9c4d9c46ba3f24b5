// The workbook of the largest result the engine lists: 100,000 cut sets and as
// many path sets, with probabilities, over a project of 2,000 leaves.

#include "ui/workbook/workbook.hpp"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using zorvi::ui::Json;

constexpr int kLeaves = 2000;
constexpr std::size_t kSets = 100000;

// Builds a flat tree: one OR gate T with X1 to X2000 as its direct children.
zorvi::ui::Project largeProject() {
    std::vector<zorvi::ui::NodePtr> nodes;
    Json children = Json::array();
    for (int i = 1; i <= kLeaves; ++i) children.push_back("X" + std::to_string(i));
    nodes.push_back(std::make_shared<const zorvi::ui::Node>(Json{{"kind", "top"},
                                                                 {"id", "T"},
                                                                 {"label", "顶事件"},
                                                                 {"gate", {{"type", "or"}}},
                                                                 {"children", children}}));
    // The ids repeat those in T's children. Probabilities fall from 1/8 for X1 to 1/2007 for
    // X2000.
    for (int i = 1; i <= kLeaves; ++i)
        nodes.push_back(std::make_shared<const zorvi::ui::Node>(
            Json{{"kind", "basic"},
                 {"id", "X" + std::to_string(i)},
                 {"label", "泵" + std::to_string(i) + "故障"},
                 {"prob", 1.0 / (i + 7)},
                 {"probSource", "手册"}}));
    zorvi::ui::Project project;
    project.topEventId = "T";
    project.nodes = zorvi::ui::NodeMap::fromNodes(nodes);
    return project;
}

// Filled by hand without running the engine, so the sets are not the tree's real cut sets. What
// ties them to the project is that every id is one of its leaves.
zorvi::engine::AnalyzeResult largeResult() {
    zorvi::engine::AnalyzeResult result;
    zorvi::engine::Quantitative quantitative{};
    zorvi::engine::SetList sets;
    for (std::size_t i = 0; i < kSets; ++i) {
        std::vector<std::string> set;
        // Sizes cycle through 1, 2, 3 and 4. Events of one set lie 131 apart modulo 2000 and so
        // never repeat: i = 3 gives X22, X153, X284 and X415.
        for (std::size_t k = 0; k < 1 + i % 4; ++k)
            set.push_back("X" + std::to_string(1 + (i * 7 + k * 131) % kLeaves));
        sets.push_back(std::move(set));
        quantitative.cut_set_probability.push_back(1.0 / static_cast<double>(i + 3));
    }
    for (int i = 1; i <= kLeaves; ++i) {
        const std::string id = "X" + std::to_string(i);
        result.structural_importance.push_back({id, 1.0 / (i + 1)});
        quantitative.birnbaum.push_back({id, 0.7 / (i + 2)});
        quantitative.fussell_vesely.push_back({id, 0.3 / (i + 5)});
    }
    // The same list serves both families, so both set sheets get the full row count.
    result.min_cut_sets = sets;
    result.min_path_sets = sets;
    result.quantitative = std::move(quantitative);
    return result;
}

void BM_WorkbookOf100kCutSets(benchmark::State& state) {
    const zorvi::ui::Project project = largeProject();
    const zorvi::engine::AnalyzeResult result = largeResult();
    std::size_t bytes = 0;
    // The project and the result are made before the loop, so their cost stays out of the timing.
    for (auto _ : state) {
        const std::string workbook = zorvi::ui::buildResultsWorkbook(project, result);
        bytes = workbook.size();
        // Keeps the compiler from dropping the workbook as an unused value.
        benchmark::DoNotOptimize(workbook.data());
    }
    state.counters["xlsx_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WorkbookOf100kCutSets)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
