#include "host/analysis.hpp"

#include "host/large_stack.hpp"

namespace zorvi::host {

QFuture<AnalysisAnswer> analyze_in_worker(engine::Tree tree, engine::AnalyzeOptions options) {
    // The worker owns its copy of the tree; the engine recurses once per gate level.
    return run_on_large_stack<AnalysisAnswer>(
        [tree = std::move(tree), options = std::move(options)] {
            return analyze_answer(tree, options);
        },
        [](std::string message) -> AnalysisAnswer { return message; });
}

} // namespace zorvi::host
