#pragma once
// The editing tools that hang an existing node under another gate: moving it
// there, or sharing it there as well.

#include "ui/ai/tools/tool_result.hpp"

namespace zorvi::ui::ai {

ToolResult moveTool(const Project& project, const Json& args);
ToolResult linkExistingTool(const Project& project, const Json& args);

} // namespace zorvi::ui::ai
