#include "ui/ai/tools/edit_outcome.hpp"

#include <utility>

namespace zorvi::ui::ai {

ToolResult editFailure(const Project& unchanged, std::string message) {
    ToolResult result;
    result.ok = false;
    result.summary = message;
    result.error = std::move(message);
    result.project = unchanged;
    return result;
}

ToolResult editSuccess(Project next, std::string summary) {
    ToolResult result;
    result.ok = true;
    result.summary = std::move(summary);
    result.project = std::move(next);
    return result;
}

std::optional<std::string> firstNewId(const NodeMap& before, const NodeMap& after) {
    for (const Node& node : after)
        if (!before.contains(node.id())) return node.id();
    return std::nullopt;
}

} // namespace zorvi::ui::ai
