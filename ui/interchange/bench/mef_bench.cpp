// MEF import and export at the document's size limit: a generated project of
// 20,000 nodes (five levels of 4,999 gates over 15,001 basic events, one input
// of every gate shared) written as MEF and read back, and a file of 25,000
// gates, which is refused.
// Run one benchmark at a time under /usr/bin/time -v for its peak memory.

#include "tests/support/generated_documents.hpp"
#include "ui/interchange/mef_export.hpp"
#include "ui/interchange/mef_import.hpp"

#include <benchmark/benchmark.h>

namespace zorvi::ui::mef {
namespace {

const Project& largeProject() {
    static const Project project = testing::sharedLevelsDocument(0);
    return project;
}

const std::string& largeFile() {
    static const std::string text = std::get<std::string>(exportProject(largeProject()));
    return text;
}

// A chain of 25,000 OR gates, each over the next gate and one basic event.
const std::string& tooLargeFile() {
    static const std::string text = [] {
        std::string out = "<opsa-mef><define-fault-tree name=\"chain\">\n";
        for (int g = 1; g <= 25000; ++g) {
            out += "<define-gate name=\"G" + std::to_string(g) + "\"><or>";
            if (g < 25000) out += "<gate name=\"G" + std::to_string(g + 1) + "\"/>";
            out += "<basic-event name=\"E" + std::to_string(g % 100) + "\"/></or></define-gate>\n";
        }
        for (int e = 0; e < 100; ++e)
            out += "<define-basic-event name=\"E" + std::to_string(e) +
                   "\"><float value=\"1e-3\"/></define-basic-event>\n";
        return out + "</define-fault-tree></opsa-mef>\n";
    }();
    return text;
}

void BM_Export20000Nodes(benchmark::State& state) {
    const Project& project = largeProject();
    for (auto _ : state) benchmark::DoNotOptimize(exportProject(project));
    state.counters["bytes"] = static_cast<double>(largeFile().size());
}
BENCHMARK(BM_Export20000Nodes)->Unit(benchmark::kMillisecond);

void BM_Import20000Nodes(benchmark::State& state) {
    const std::string& text = largeFile();
    for (auto _ : state) {
        auto project = importProject(text, {{}, "2026-12-16T08:00:00.000Z", "bench"});
        if (!std::holds_alternative<Project>(project)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(project);
    }
}
BENCHMARK(BM_Import20000Nodes)->Unit(benchmark::kMillisecond);

void BM_Refuse25000Gates(benchmark::State& state) {
    const std::string& text = tooLargeFile();
    for (auto _ : state) {
        auto project = importProject(text, {{}, "2026-12-16T08:00:00.000Z", "bench"});
        if (!std::holds_alternative<std::string>(project)) state.SkipWithError("accepted");
        benchmark::DoNotOptimize(project);
    }
}
BENCHMARK(BM_Refuse25000Gates)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvi::ui::mef
