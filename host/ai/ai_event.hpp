#pragma once
// The events of one streamed chat answer, as the interface receives them:
// JSON objects whose first member `kind` names the variant.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::host::ai {

using Json = nlohmann::ordered_json;

struct ToolCall {
    std::string id;
    std::string name;
    std::string arguments; // the JSON text as the model wrote it, not parsed
};

namespace event {

Json delta(std::string text);
Json reasoning(std::string text);
Json toolCalls(const std::vector<ToolCall>& calls);
Json usage(std::uint64_t prompt, std::uint64_t completion, std::uint64_t cached);
Json done(const std::optional<std::string>& finishReason);
Json error(std::string message);

} // namespace event
} // namespace zorvi::host::ai
