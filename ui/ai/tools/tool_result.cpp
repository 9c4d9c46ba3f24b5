/*
 * Builds tool results and turns them into JSON for the model. The two makers fill ok, summary and
 * error; the other optional members stay empty until a caller sets them, and toModelJson skips
 * those without a value.
 */
#include "ui/ai/tools/tool_result.hpp"

namespace zorvi::ui::ai {

ToolResult toolSuccess(std::string summary) {
    ToolResult result;
    result.ok = true;
    result.summary = std::move(summary);
    return result;
}

ToolResult toolFailure(std::string summary, std::string error) {
    ToolResult result;
    result.summary = std::move(summary);
    result.error = std::move(error);
    return result;
}

Json toModelJson(const ToolResult& result) {
    Json json = Json::object();
    // Json keeps insertion order, so the order of these statements is the key order the model
    // reads.
    json["ok"] = result.ok;
    json["summary"] = result.summary;
    if (result.id) json["id"] = *result.id;
    if (result.error) json["error"] = *result.error;
    if (result.renamed)
        json["renamed"] = {{"from", result.renamed->from}, {"to", result.renamed->to}};
    if (result.data) json["data"] = *result.data;
    if (result.errors) json["errors"] = *result.errors;
    return json;
}

} // namespace zorvi::ui::ai
