/*
 * Runs the engine on the calling thread and moves its result or its validation errors into the
 * wider answer type; the message alternative is never produced here.
 */
#include "host/analysis_answer.hpp"

namespace zorvi::host {

AnalysisAnswer analyze_answer(const engine::Tree& tree, const engine::AnalyzeOptions& options) {
    auto outcome = engine::analyze(tree, options);
    if (auto* result = std::get_if<engine::AnalyzeResult>(&outcome)) return std::move(*result);
    return std::get<std::vector<engine::ValidationError>>(std::move(outcome));
}

} // namespace zorvi::host
