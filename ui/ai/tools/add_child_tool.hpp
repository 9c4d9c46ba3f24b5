#pragma once
// `add_child`: a new event under a gate, or under a leaf that first becomes an
// intermediate event under a new identifier.

#include "ui/ai/tools/tool_result.hpp"

namespace zorvi::ui::ai {

ToolResult addChildTool(const Project& project, const Json& args);

} // namespace zorvi::ui::ai
