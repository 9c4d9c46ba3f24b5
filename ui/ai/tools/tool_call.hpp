#pragma once
// A tool call as the model sent it, made ready for the tools: its argument
// text parsed, and the one-line summary the action log shows for it.

#include "ui/ai/tools/tool_result.hpp"

#include <string>
#include <string_view>

namespace zorvi::ui::ai {

// Blank text gives empty arguments, so does any JSON value but an object or a
// list; text that is not JSON gives empty arguments and `argError`.
ParsedToolCall parseToolCall(std::string id, std::string name, std::string_view argumentsText);

std::string stepSummary(const ParsedToolCall& call);

} // namespace zorvi::ui::ai
