#pragma once
// The editing tools that change one node, and clearing the whole tree.

#include "ui/ai/tools/tool_result.hpp"

namespace zorvi::ui::ai {

ToolResult setGateTool(const Project& project, const Json& args);
ToolResult setProbTool(const Project& project, const Json& args);
ToolResult renameTool(const Project& project, const Json& args);
ToolResult addConditionTool(const Project& project, const Json& args);
ToolResult deleteTool(const Project& project, const Json& args);
ToolResult clearTreeTool(const Project& project, const Json& args);

} // namespace zorvi::ui::ai
