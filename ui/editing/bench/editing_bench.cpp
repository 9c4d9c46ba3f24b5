// The document core on a generated document at the file size limit (20 000
// nodes, one in five shared): opening and checking a file, the layout, one
// edit, and the memory an undo history costs. Each case checks its input
// before timing, so that a broken document cannot pass as fast.

#include "tests/support/generated_documents.hpp"
#include "ui/editing/doc_state.hpp"
#include "ui/editing/operations.hpp"
#include "ui/layout/tree_layout.hpp"
#include "ui/model/project_file.hpp"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvi::ui {
namespace {

constexpr std::size_t kNodes = 20000;

const Project& largeDocument() {
    static const Project project = testing::generateDocument(kNodes, 8);
    return project;
}

void BM_OpenAndCheck(benchmark::State& state) {
    const std::string text = projectToJson(largeDocument());
    if (!std::holds_alternative<Project>(parseProject(text)))
        throw std::logic_error("the generated document does not open");
    for (auto _ : state) benchmark::DoNotOptimize(parseProject(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OpenAndCheck)->Unit(benchmark::kMillisecond);

void BM_LayoutWithBlocks(benchmark::State& state) {
    const auto mode = state.range(0) == 0 ? DisplayMode::Full : DisplayMode::Transfer;
    const BlockedLayout check = layoutWithBlocks(largeDocument(), mode);
    if (check.main.instances.empty() || check.blocks.size() != 8)
        throw std::logic_error("unexpected layout");
    for (auto _ : state) benchmark::DoNotOptimize(layoutWithBlocks(largeDocument(), mode));
    state.SetLabel(mode == DisplayMode::Full ? "full" : "transfer");
}
BENCHMARK(BM_LayoutWithBlocks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One undo step on the large document: rename a leaf, or set a probability.
void BM_Commit(benchmark::State& state) {
    DocState doc;
    doc.project = largeDocument();
    const bool setProbability = state.range(0) == 1;
    const Operation op = setProbability
                             ? Operation([](const Project& p) { return setProb(p, "X77", 0.25); })
                             : Operation([](const Project& p) { return rename(p, "M77", "泵"); });
    if (!commit(doc, op)) throw std::logic_error("the edit changed nothing");
    for (auto _ : state) benchmark::DoNotOptimize(commit(doc, op));
    state.SetLabel(setProbability ? "setProb" : "rename");
}
BENCHMARK(BM_Commit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One undo step that prunes: unlink the last leaf on the path down the first
// inputs, so that every node is checked for reachability afterwards.
void BM_CommitPruning(benchmark::State& state) {
    DocState doc;
    doc.project = largeDocument();
    std::vector<std::string> path{doc.project.topEventId};
    while (const Node* node = doc.project.nodes.find(path.back())) {
        if (!node->isGate() || node->children().empty()) break;
        path.push_back(node->children().front());
    }
    const std::optional<Operation> op = actions::unlinkAt(path);
    if (!op || !commit(doc, *op)) throw std::logic_error("the unlink changed nothing");
    for (auto _ : state) benchmark::DoNotOptimize(commit(doc, *op));
}
BENCHMARK(BM_CommitPruning)->Unit(benchmark::kMicrosecond);

// 1 000 commits, each a rename or probability of a different node; counts the
// node-map structure each version does not share with the one before. The
// bytes per commit should stay about the same from 2 000 to 20 000 nodes.
void BM_HistoryMemory(benchmark::State& state) {
    const auto nodeCount = static_cast<std::size_t>(state.range(0));
    const Project start = testing::generateDocument(nodeCount);
    constexpr std::size_t commits = 1000;
    std::size_t unshared = 0;
    for (auto _ : state) {
        DocState doc;
        doc.project = start;
        unshared = 0;
        for (std::size_t i = 0; i < commits; ++i) {
            const std::size_t gates = nodeCount * 3 / 10;
            std::string leaf = "X";
            leaf += std::to_string(1 + (i * 7919) % (nodeCount - gates));
            const Operation op =
                i % 2 == 0 ? Operation([&](const Project& p) { return rename(p, leaf, "改"); })
                           : Operation([&](const Project& p) { return setProb(p, leaf, 0.5); });
            auto next = commit(doc, op);
            if (!next) throw std::logic_error("the edit changed nothing");
            unshared += next->project.nodes.unsharedBytes(doc.project.nodes);
            doc = std::move(*next);
        }
        if (doc.past.size() != commits) throw std::logic_error("history lost steps");
    }
    state.counters["bytes_per_commit"] =
        benchmark::Counter(static_cast<double>(unshared) / commits);
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodeCount));
}
BENCHMARK(BM_HistoryMemory)->Arg(2000)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvi::ui

BENCHMARK_MAIN();
