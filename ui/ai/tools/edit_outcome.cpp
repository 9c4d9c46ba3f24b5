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
    // An edit keeps the old nodes in their order and appends new ones, so
    // walking both maps side by side needs a lookup only where they part.
    auto old = before.begin();
    for (const Node& node : after) {
        if (old != before.end() && old->id() == node.id()) {
            ++old;
            continue;
        }
        if (!before.contains(node.id())) return node.id();
    }
    return std::nullopt;
}

} // namespace zorvi::ui::ai
