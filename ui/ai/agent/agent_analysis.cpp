/*
 * Turns a finished project analysis into the assistant's tool answer, with the result or the
 * errors beside it.
 */
#include "ui/ai/agent/agent_analysis.hpp"

#include "ui/ai/tools/analysis_tool.hpp"
#include "ui/stores/project_analysis.hpp"

namespace zorvi::ui::ai {

QFuture<AgentAnalysis> analyzeForAgent(const Project& project) {
    return analyzeProject(project).then([](ProjectAnalysis analysis) -> AgentAnalysis {
        if (analysis.result) return {analysisToolResult(*analysis.result), analysis.result, {}};
        // Braces evaluate left to right, so `errors` is read before it is moved away.
        return {analysisFailureResult(analysis.errors), nullptr, std::move(analysis.errors)};
    });
}

} // namespace zorvi::ui::ai
