#pragma once
// The system prompt of an assistant request: the rules, the node the user has
// selected, and the snapshot of the tree as the request starts.

#include "ui/model/project.hpp"

#include <optional>
#include <string>

namespace zorvi::ui::ai {

// `selectedNodeId` is the last node of the selected instance path; an
// identifier that names no node adds no selection sentence.
std::string systemPrompt(const Project& project, const std::optional<std::string>& selectedNodeId);

} // namespace zorvi::ui::ai
