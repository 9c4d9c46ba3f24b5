// Layout of a document at the file size limit (20 000 nodes) with shared
// events, with and without break blocks, in both display modes. Each case
// checks its layout's shape before timing so that a wrong layout cannot pass
// as fast.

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

// Deterministic pseudo-random numbers, the same on every machine.
class Lcg {
public:
    std::size_t below(std::size_t bound) {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::size_t>(state_ >> 33) % bound;
    }

private:
    std::uint64_t state_ = 42;
};

Node gateNode(const std::string& id, const char* kind, const std::vector<std::string>& children) {
    return Node(Json{{"kind", kind},
                     {"id", id},
                     {"label", "门 " + id},
                     {"gate", {{"type", "or"}}},
                     {"children", children}});
}

// Five levels of gates over 15 001 basic events. Every gate has four inputs
// of its own from the level below and one more picked at random from that
// level, which is then shared. Break blocks, when asked for, cut out the
// first `blocks` gates of level 2.
Project sharedDocument(std::size_t blocks) {
    constexpr std::size_t leafCount = 15001; // with the gates, 20 000 nodes
    Project project;
    std::vector<std::string> below;
    for (std::size_t i = 1; i <= leafCount; ++i) {
        below.push_back("X" + std::to_string(i));
        project.nodes = project.nodes.set(
            Node(Json{{"kind", "basic"}, {"id", below.back()}, {"label", "事件"}, {"prob", 1e-3}}));
    }
    Lcg random;
    std::size_t gateNumber = 0;
    std::vector<std::string> level2;
    for (int level = 5; level >= 1; --level) {
        std::vector<std::string> gates;
        for (std::size_t first = 0; first < below.size(); first += 4) {
            std::vector<std::string> children;
            for (std::size_t k = first; k < below.size() && k < first + 4; ++k)
                children.push_back(below[k]);
            children.push_back(below[random.below(below.size())]);
            gates.push_back("M" + std::to_string(++gateNumber));
            project.nodes = project.nodes.set(gateNode(gates.back(), "intermediate", children));
        }
        if (level == 2) level2 = gates;
        below = std::move(gates);
    }
    project.topEventId = "T";
    project.nodes = project.nodes.set(gateNode("T", "top", below));
    if (blocks > 0) {
        Breaks breaks;
        for (std::size_t i = 0; i < blocks && i < level2.size(); ++i)
            breaks.push_back({level2[i], {0, 0, static_cast<double>(blocks - i)}});
        project.breaks = breaks;
    }
    return project;
}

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
    for (const auto& [id, times] : expansions(main, project.nodes))
        most = std::max(most, times);
    return main.instances.size() > static_cast<std::size_t>(maxLayoutInstances) && references &&
           (mode == DisplayMode::Full ? most > 1 : most == 1);
}

void layoutShared(benchmark::State& state, DisplayMode mode, std::size_t blocks) {
    const Project project = sharedDocument(blocks);
    const BlockedLayout first = layoutWithBlocks(project, mode);
    if (project.nodes.size() != 20000 || !shapeIsRight(project, first, mode, blocks)) {
        state.SkipWithError("the document or its layout is not what this case measures");
        return;
    }
    std::size_t instances = first.main.instances.size();
    for (const LayoutBlock& block : first.blocks)
        instances += block.layout.instances.size();
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutWithBlocks(project, mode));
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
