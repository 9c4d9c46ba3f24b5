// The SVG export of a diagram of about 6000 drawn events, in both label
// modes. The layout is part of every export, so it is timed with it. The
// document's shape is checked before timing so that a smaller picture cannot
// pass as fast.

#include "tests/support/generated_documents.hpp"
#include "ui/drawing/diagram_svg.hpp"
#include "ui/layout/tree_layout.hpp"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace zorvi::ui {
namespace {

void BM_DiagramSvg(benchmark::State& state) {
    const Project project = testing::layeredDocument();
    const LabelMode mode = state.range(0) == 0 ? LabelMode::Full : LabelMode::Id;
    const std::size_t instances = layoutWithBlocks(project).main.instances.size();
    if (instances != testing::layeredDocumentInstances) {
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
