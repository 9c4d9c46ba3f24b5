#pragma once
// What the line readers need from one data line of a stream, read in one SAX
// pass that builds no JSON value: the first choice's finish reason and delta
// texts, and whether the line carries tool calls or usage (those lines are
// read as a whole value instead). Duplicate keys read as a parsed value would
// read them: the last one wins.

#include <optional>
#include <string>
#include <string_view>

namespace zorvi::host::ai {

struct LineSummary {
    // choices[0].finish_reason, when it is a string.
    std::optional<std::string> finishReason;
    // choices[0].delta.reasoning_content and .content, when strings.
    std::optional<std::string> reasoning;
    std::optional<std::string> content;
    // choices[0].delta.tool_calls is a non-empty list, or `usage` is not null.
    bool needsValue = false;
};

// None when `payload` is not valid JSON or the JSON reading rule
// (zorvi/engine/json_reading.hpp) refuses it.
std::optional<LineSummary> summarize_line(std::string_view payload);

} // namespace zorvi::host::ai
