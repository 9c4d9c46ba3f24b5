// Layout of a document at the file size limit (20 000 nodes) with shared
// events, with and without break blocks, in both display modes. Each case
// checks its layout's shape before timing so that a wrong layout cannot pass
// as fast.

#include "tests/support/generated_documents.hpp"
#include "ui/layout/layout_subtree.hpp"
#include "ui/layout/tree_layout.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zorvi::ui {
namespace {

// How often each intermediate event is expanded (drawn with its inputs).
std::unordered_map<std::string, int> expansions(const TreeLayout& layout, const NodeMap& nodes) {
    std::unordered_map<std::string, int> count;
    for (const LayoutInstance& instance : layout.instances) {
        const Node* node = nodes.find(instance.nodeId);
        if (node->kind() == NodeKind::Intermediate && !instance.transfer &&
            instance.xfer == Xfer::None)
            ++count[instance.nodeId];
    }
    return count;
}

// Both modes run into the instance budget on this document; full mode
// expands shared events repeatedly, transfer mode at most once.
bool shapeIsRight(const Project& project, const BlockedLayout& layout, DisplayMode mode,
                  std::size_t blocks) {
    if (layout.blocks.size() != blocks) return false;
    const TreeLayout& main = layout.main;
    const bool references = std::any_of(main.instances.begin(), main.instances.end(),
                                        [](const LayoutInstance& i) { return i.transfer; });
    int most = 0;
    for (const auto& [id, times] : expansions(main, project.nodes)) most = std::max(most, times);
    return main.instances.size() > static_cast<std::size_t>(maxLayoutInstances) && references &&
           (mode == DisplayMode::Full ? most > 1 : most == 1);
}

void layoutShared(benchmark::State& state, DisplayMode mode, std::size_t blocks) {
    const Project project = testing::sharedLevelsDocument(blocks);
    const BlockedLayout first = layoutWithBlocks(project, mode);
    if (project.nodes.size() != 20000 || !shapeIsRight(project, first, mode, blocks)) {
        state.SkipWithError("the document or its layout is not what this case measures");
        return;
    }
    std::size_t instances = first.main.instances.size();
    for (const LayoutBlock& block : first.blocks) instances += block.layout.instances.size();
    for (auto _ : state) benchmark::DoNotOptimize(layoutWithBlocks(project, mode));
    state.counters["nodes"] = static_cast<double>(project.nodes.size());
    state.counters["instances"] = static_cast<double>(instances);
}

BENCHMARK_CAPTURE(layoutShared, full, DisplayMode::Full, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(layoutShared, transfer, DisplayMode::Transfer, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(layoutShared, full_10_blocks, DisplayMode::Full, 10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(layoutShared, transfer_10_blocks, DisplayMode::Transfer, 10)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvi::ui

BENCHMARK_MAIN();
