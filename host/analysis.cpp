#include "host/analysis.hpp"

#include "host/large_stack.hpp"

#include <unistd.h>

namespace zorvi::host {

AnalysisAnswer analyze_answer(const engine::Tree& tree, const engine::AnalyzeOptions& options) {
    auto outcome = engine::analyze(tree, options);
    if (auto* result = std::get_if<engine::AnalyzeResult>(&outcome)) return std::move(*result);
    return std::get<std::vector<engine::ValidationError>>(std::move(outcome));
}

QFuture<AnalysisAnswer> analyze_in_worker(engine::Tree tree, engine::AnalyzeOptions options) {
    // The worker owns its copy of the tree; the engine recurses once per gate level.
    return run_on_large_stack<AnalysisAnswer>(
        [tree = std::move(tree), options = std::move(options)] {
            return analyze_answer(tree, options);
        },
        [](std::string message) -> AnalysisAnswer { return message; });
}

std::size_t default_memory_limit() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGE_SIZE);
    constexpr std::size_t fallback = std::size_t{2} << 30;
    if (pages <= 0 || page_size <= 0) return fallback;
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(page_size) / 4;
}

} // namespace zorvi::host
