#pragma once
// Reading a tool call's named arguments strictly: a value of the wrong JSON
// type counts as absent, so a model that sends `"k": "2"` or `"id": ""` is
// told the argument is missing instead of having it guessed.

#include "ui/ai/tools/tool_result.hpp"
#include "ui/model/gate_type.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace zorvi::ui::ai {

// A non-empty JSON string.
std::optional<std::string> stringArg(const Json& args, std::string_view name);
// A JSON number, 0 included.
std::optional<double> numberArg(const Json& args, std::string_view name);
// The gate types the tool definitions offer (and, or, vote); none otherwise.
std::optional<GateType> offeredGateType(const std::optional<std::string>& gate);
// Any JSON string, the empty one included.
std::optional<std::string> textArg(const Json& args, std::string_view name);

} // namespace zorvi::ui::ai
