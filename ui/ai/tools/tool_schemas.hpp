#pragma once
// The thirteen tool definitions sent with every chat request, in the order of
// the request's `tools` list.

#include "ui/ai/tools/tool_result.hpp"

namespace zorvi::ui::ai {

// A list of {"type": "function", "function": {name, description, parameters}}.
const Json& toolSchemas();

} // namespace zorvi::ui::ai
