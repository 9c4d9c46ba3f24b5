// The trace log at its 3000-entry cap: a streamed piece reaches the view as a
// new snapshot, of which only the grown reply is laid out again; a new width
// lays out every row.

#include "ui/ai/trace/trace_log.hpp"
#include "ui/ai/widgets/trace_rows.hpp"
#include "ui/style/fonts.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace zorvi::ui::ai;

constexpr std::int64_t kTime = 1772672523045;

// Rounds of a user request, reasoning, a reply, tool calls and results, up to the cap.
TraceLog fullLog() {
    TraceLog log;
    for (int round = 0; log.size() < TraceLog::kMaxEntries; ++round) {
        if (round % 20 == 0) log.add(kTime, TraceKind::User, "给泵站断水建一棵事故树");
        log.startRound(kTime, round % 20);
        log.appendReasoning(kTime, "两台泵互为备用，应当是与门；单路供电是共因，放在或门下。");
        log.appendReply(kTime, "好的，我先把顶事件和第一层搭起来。");
        log.add(
            kTime, TraceKind::ToolCall,
            traceToolCallText("add_child", R"({"parent":"T","kind":"basic","label":"泵失效"})"));
        log.add(kTime, TraceKind::ToolResult, traceToolResultText("add_child", true, "已添加 X1"));
        log.add(kTime, TraceKind::Usage, traceUsageText(1843, 212, 1024));
    }
    log.startRound(kTime, 1);
    log.appendReply(kTime, "正在写");
    return log;
}

void BM_TraceRowsStreamedPiece(benchmark::State& state) {
    TraceLog log = fullLog();
    TraceRows rows(zorvi::ui::style::monoFont(11.5));
    rows.setWidth(1000);
    rows.update(log.snapshot());
    for (auto _ : state) {
        log.appendReply(kTime, "一段流式文字，");
        benchmark::DoNotOptimize(rows.update(log.snapshot()));
    }
    state.counters["rows"] = static_cast<double>(rows.rows().size());
}
BENCHMARK(BM_TraceRowsStreamedPiece)->Unit(benchmark::kMicrosecond);

void BM_TraceRowsNewWidth(benchmark::State& state) {
    TraceRows rows(zorvi::ui::style::monoFont(11.5));
    rows.update(fullLog().snapshot());
    int width = 900;
    for (auto _ : state) {
        width = width == 900 ? 1000 : 900;
        rows.setWidth(width);
        benchmark::DoNotOptimize(rows.height());
    }
    state.counters["rows"] = static_cast<double>(rows.rows().size());
}
BENCHMARK(BM_TraceRowsNewWidth)->Unit(benchmark::kMillisecond);

} // namespace
