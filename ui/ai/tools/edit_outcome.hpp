#pragma once
// The results the editing tools answer with, and how they find the node an
// operation created.

#include "ui/ai/tools/tool_result.hpp"

#include <optional>
#include <string>

namespace zorvi::ui::ai {

// A refusal: the document as it was, the message as summary and error.
ToolResult editFailure(const Project& unchanged, std::string message);
// The tools check what the operations would refuse, so an operation that
// still changes nothing (only possible in a damaged document) leaves the
// document as it was, as the operation itself means.
ToolResult editSuccess(Project next, std::string summary);

// The first identifier of `after`, in its order, that `before` lacks.
std::optional<std::string> firstNewId(const NodeMap& before, const NodeMap& after);

} // namespace zorvi::ui::ai
