/*
 * Runs a document's tree through the engine and folds the answer into one ProjectAnalysis. The
 * tree is built on the calling thread, so one that does not decode gives a future that is ready at
 * once, and no worker starts.
 */
#include "ui/stores/project_analysis.hpp"

#include "host/analysis.hpp"
#include "ui/analysis/analysis_messages.hpp"
#include "ui/analysis/engine_tree.hpp"
#include "zorvi/engine/json.hpp"

namespace zorvi::ui {
namespace {

ProjectAnalysis failed(const Json& what) {
    return {nullptr, analysisMessages(what), false};
}

ProjectAnalysis fromAnswer(host::AnalysisAnswer answer) {
    if (auto* result = std::get_if<engine::AnalyzeResult>(&answer))
        return {std::make_shared<const engine::AnalyzeResult>(std::move(*result)), {}, false};
    if (auto* errors = std::get_if<std::vector<engine::ValidationError>>(&answer)) {
        ProjectAnalysis outcome = failed(engine::to_json(*errors));
        // Cancelled only when the list is exactly this one error; beside others it counts as an
        // ordinary refusal. The messages are filled in either way.
        outcome.cancelled =
            *errors == std::vector<engine::ValidationError>{engine::error::Cancelled{}};
        return outcome;
    }
    return failed(Json(std::get<std::string>(answer)));
}

} // namespace

QFuture<ProjectAnalysis> analyzeProject(const Project& project, engine::AnalyzeOptions options) {
    engine::Tree tree;
    try {
        tree = toEngineTree(project);
    } catch (const engine::DecodeError& error) {
        return QtFuture::makeReadyFuture(failed(Json(error.what())));
    }
    return host::analyze_in_worker(std::move(tree), std::move(options)).then(&fromAnswer);
}

} // namespace zorvi::ui
