// The SVG export of a diagram of about 6000 drawn events, in both label
// modes. The layout is part of every export, so it is timed with it. The
// document's shape is checked before timing so that a smaller picture cannot
// pass as fast.

#include "ui/drawing/diagram_svg.hpp"
#include "ui/layout/tree_layout.hpp"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace zorvi::ui {
namespace {

// Five levels of four-input gates (1365 gates, all kinds of gate symbol)
// over 4608 basic events with Chinese labels: 5973 instances.
Project largeDocument() {
    const char* types[] = {"or", "and", "vote", "inhibit"};
    std::vector<NodePtr> nodes;
    std::size_t leaf = 0;
    std::size_t gate = 0;
    std::vector<std::string> level{"G0"};
    std::vector<std::vector<std::string>> levels{level};
    for (int depth = 1; depth <= 5; ++depth) {
        std::vector<std::string> next;
        for (std::size_t i = 0; i < level.size() * 4; ++i)
            next.push_back("G" + std::to_string(++gate));
        levels.push_back(next);
        level = next;
    }
    for (std::size_t d = 0; d < levels.size(); ++d) {
        for (std::size_t i = 0; i < levels[d].size(); ++i) {
            std::vector<std::string> children;
            if (d + 1 < levels.size()) {
                for (std::size_t k = 0; k < 4; ++k) children.push_back(levels[d + 1][i * 4 + k]);
            } else {
                for (std::size_t k = 0; k < (i % 2 == 0 ? 5u : 4u); ++k) {
                    children.push_back("X" + std::to_string(++leaf));
                }
            }
            nodes.push_back(std::make_shared<const Node>(
                Json{{"kind", d == 0 ? "top" : "intermediate"},
                     {"id", levels[d][i]},
                     {"label", "子系统 " + levels[d][i] + " 失效 & 报警"},
                     {"gate", {{"type", types[i % 4]}, {"k", 2}}},
                     {"children", children}}));
        }
    }
    for (std::size_t i = 1; i <= leaf; ++i)
        nodes.push_back(
            std::make_shared<const Node>(Json{{"kind", "basic"},
                                              {"id", "X" + std::to_string(i)},
                                              {"label", "阀门 <" + std::to_string(i) + ">"},
                                              {"prob", 1e-3}}));
    Project project;
    project.topEventId = "G0";
    project.nodes = NodeMap::fromNodes(nodes);
    return project;
}

void BM_DiagramSvg(benchmark::State& state) {
    const Project project = largeDocument();
    const LabelMode mode = state.range(0) == 0 ? LabelMode::Full : LabelMode::Id;
    const std::size_t instances = layoutWithBlocks(project).main.instances.size();
    if (instances != 5973) {
        state.SkipWithError("the document does not have 5973 instances");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = renderDiagramSvg(project, {DiagramScope::merged(), mode, "图", 48});
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["instances"] = static_cast<double>(instances);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DiagramSvg)->Arg(0)->Arg(1)->ArgNames({"idLabels"})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvi::ui

BENCHMARK_MAIN();
