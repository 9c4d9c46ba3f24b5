#include "host/analysis.hpp"

#include "host/large_stack.hpp"

namespace zorvi::host {

AnalysisAnswer analyze_answer(const engine::Tree& tree) {
    auto outcome = engine::analyze(tree);
    if (auto* result = std::get_if<engine::AnalyzeResult>(&outcome)) return std::move(*result);
    return std::get<std::vector<engine::ValidationError>>(std::move(outcome));
}

QFuture<AnalysisAnswer> analyze_in_worker(engine::Tree tree) {
    // The worker owns its copy of the tree; the engine recurses once per gate level.
    return run_on_large_stack<AnalysisAnswer>(
        [tree = std::move(tree)] { return analyze_answer(tree); },
        [](std::string message) -> AnalysisAnswer { return message; });
}

} // namespace zorvi::host
