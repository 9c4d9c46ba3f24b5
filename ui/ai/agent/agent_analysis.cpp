#include "ui/ai/agent/agent_analysis.hpp"

#include "host/analysis.hpp"
#include "ui/ai/tools/analysis_tool.hpp"
#include "ui/analysis/analysis_messages.hpp"
#include "ui/analysis/engine_tree.hpp"
#include "zorvi/engine/json.hpp"

namespace zorvi::ui::ai {
namespace {

AgentAnalysis failed(std::vector<std::string> errors) {
    return {analysisFailureResult(errors), nullptr, std::move(errors)};
}

AgentAnalysis fromAnswer(host::AnalysisAnswer answer) {
    if (auto* result = std::get_if<engine::AnalyzeResult>(&answer)) {
        auto shared = std::make_shared<const engine::AnalyzeResult>(std::move(*result));
        return {analysisToolResult(*shared), shared, {}};
    }
    if (auto* errors = std::get_if<std::vector<engine::ValidationError>>(&answer))
        return failed(analysisMessages(engine::to_json(*errors)));
    return failed(analysisMessages(Json(std::get<std::string>(answer))));
}

} // namespace

QFuture<AgentAnalysis> analyzeForAgent(const Project& project) {
    engine::Tree tree;
    try {
        tree = toEngineTree(project);
    } catch (const engine::DecodeError& error) {
        return QtFuture::makeReadyFuture(failed(analysisMessages(Json(error.what()))));
    }
    return host::analyze_in_worker(std::move(tree)).then(&fromAnswer);
}

} // namespace zorvi::ui::ai
