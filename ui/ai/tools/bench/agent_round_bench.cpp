// One round of the assistant on a document at the file size limit (20 000
// nodes, one in five shared): the system prompt with its snapshot, one
// add_child, and its commit as one undo step. Each case checks its input
// before timing, so that a refused edit cannot pass as fast.

#include "tests/support/generated_documents.hpp"
#include "ui/ai/tools/edit_tools.hpp"
#include "ui/ai/tools/system_prompt.hpp"
#include "ui/ai/tools/tool_call.hpp"
#include "ui/ai/tools/tree_text.hpp"
#include "ui/editing/doc_state.hpp"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>

namespace zorvi::ui::ai {
namespace {

constexpr std::size_t kNodes = 20000;

const Project& largeDocument() {
    static const Project project = ui::testing::generateDocument(kNodes, 8);
    return project;
}

const ParsedToolCall& addUnderGate() {
    static const ParsedToolCall call = parseToolCall(
        "call_1", "add_child", R"({"parent":"M77","label":"泵卡死","kind":"basic","prob":0.001})");
    return call;
}

void BM_TreeText(benchmark::State& state) {
    const std::string text = treeText(largeDocument());
    if (text.size() < kNodes * 10) throw std::logic_error("the snapshot misses nodes");
    for (auto _ : state) benchmark::DoNotOptimize(treeText(largeDocument()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TreeText)->Unit(benchmark::kMillisecond);

void BM_AddChild(benchmark::State& state) {
    if (!applyEditTool(largeDocument(), addUnderGate()).ok)
        throw std::logic_error("add_child was refused");
    for (auto _ : state) benchmark::DoNotOptimize(applyEditTool(largeDocument(), addUnderGate()));
}
BENCHMARK(BM_AddChild)->Unit(benchmark::kMillisecond);

// What the loop does for one request with one edit: the prompt, the tool, the commit.
void BM_AgentRound(benchmark::State& state) {
    DocState doc;
    doc.project = largeDocument();
    const auto round = [&] {
        const std::string prompt = systemPrompt(doc.project, std::string("M77"));
        const ToolResult result = applyEditTool(doc.project, addUnderGate());
        benchmark::DoNotOptimize(prompt);
        return commit(doc, actions::applyAgentProject(*result.project));
    };
    if (!round()) throw std::logic_error("the round changed nothing");
    for (auto _ : state) benchmark::DoNotOptimize(round());
}
BENCHMARK(BM_AgentRound)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvi::ui::ai

BENCHMARK_MAIN();
