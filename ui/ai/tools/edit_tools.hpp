#pragma once
// The assistant's editing tools. Each checks its arguments and the document
// itself, so that a refusal carries a message the model can act on; the
// result holds the new document, or the unchanged one on a refusal. Committing
// it is the agent loop's.

#include "ui/ai/tools/tool_result.hpp"

namespace zorvi::ui::ai {

// add_child, set_gate, set_prob, rename, move, link_existing, add_condition,
// delete and clear_tree; any other name is refused.
ToolResult applyEditTool(const Project& project, const ParsedToolCall& call);

} // namespace zorvi::ui::ai
