/*
 * Turns the outcome of an analysis into a ToolResult. A success gets a one-line summary joined
 * from parts, leaving out the probability or the missing events when there are none, and carries
 * the whole result as JSON. A failure joins its messages into the error, puts a prefix before that
 * text for the summary, and keeps the separate messages as well.
 */
#include "ui/ai/tools/analysis_tool.hpp"

#include "zorvi/engine/json.hpp"

#include <cstdio>
#include <string_view>

namespace zorvi::ui::ai {
namespace {

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += separator;
        text += item;
    }
    return text;
}

} // namespace

std::string exponentText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2e", value);
    std::string text(buffer);
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return text; // inf or nan
    // For 1.23e-04 the e is at index 4 and the digits start at 6, so one zero goes and 1.23e-4 is
    // left. The loop keeps the last digit, so 1.00e+00 becomes 1.00e+0.
    std::size_t digits = e + 2;              // past the sign
    while (digits + 1 < text.size() && text[digits] == '0') text.erase(digits, 1);
    return text;
}

ToolResult analysisToolResult(const engine::AnalyzeResult& result) {
    std::vector<std::string> parts;
    if (result.quantitative)
        parts.push_back("顶事件概率 ≈ " + exponentText(result.quantitative->top_probability));
    parts.push_back("最小割集 " + std::to_string(result.min_cut_sets.size()) + " 组、最小径集 " +
                    std::to_string(result.min_path_sets.size()) + " 组");
    if (!result.missing_prob_events.empty())
        parts.push_back("以下底事件缺概率：" + joined(result.missing_prob_events, "、"));
    ToolResult tool;
    tool.ok = true;
    tool.summary = joined(parts, "；");
    tool.data = engine::to_json(result);
    return tool;
}

ToolResult analysisFailureResult(const std::vector<std::string>& messages) {
    ToolResult tool;
    tool.ok = false;
    tool.error = joined(messages, "；");
    tool.summary = "计算未通过：" + *tool.error;
    tool.errors = messages;
    return tool;
}

} // namespace zorvi::ui::ai
