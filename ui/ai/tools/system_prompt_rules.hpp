#pragma once
// The fixed rule lines of the assistant's system prompt.

#include <string_view>

namespace zorvi::ui::ai {

// The rule lines joined by line feeds, without a final one.
std::string_view systemPromptRules();

} // namespace zorvi::ui::ai
