#pragma once
// The read-only tools: one node with its parents and children, and the whole
// tree as text. They never change the document.

#include "ui/ai/tools/tool_result.hpp"

namespace zorvi::ui::ai {

// get_node.
ToolResult nodeInfo(const Project& project, const ParsedToolCall& call);
// get_tree.
ToolResult getTreeResult(const Project& project);

} // namespace zorvi::ui::ai
