#pragma once
// `compute` for the assistant: the same analysis and messages as the results
// panel, on a worker thread, answered as a tool result together with what the
// document keeps of it.

#include "ui/ai/tools/tool_result.hpp"
#include "zorvi/engine/analyze.hpp"

#include <QFuture>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui::ai {

struct AgentAnalysis {
    ToolResult tool;
    std::shared_ptr<const engine::AnalyzeResult> result; // on success
    std::vector<std::string> errors;                     // on failure
};

QFuture<AgentAnalysis> analyzeForAgent(const Project& project);

} // namespace zorvi::ui::ai
