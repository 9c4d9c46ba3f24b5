#pragma once
// What the `compute` tool answers: the analysis in one line for the model,
// with the whole result as data, or the messages of a failed analysis.

#include "ui/ai/tools/tool_result.hpp"
#include "zorvi/engine/analyze.hpp"

#include <string>
#include <vector>

namespace zorvi::ui::ai {

ToolResult analysisToolResult(const engine::AnalyzeResult& result);
// `messages` are those the results view shows for the failure.
ToolResult analysisFailureResult(const std::vector<std::string>& messages);

// Two decimals of mantissa and an exponent with its sign but no leading
// zeros: 1.23e-4, 5.00e-1, 1.00e+0.
std::string exponentText(double value);

} // namespace zorvi::ui::ai
