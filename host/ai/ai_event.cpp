/*
 * Builds the JSON objects in which a chat answer is reported. Json keeps insertion order, so
 * writing the kind pair first in each initializer puts it first in the text.
 */
#include "host/ai/ai_event.hpp"

namespace zorvi::host::ai::event {

Json delta(std::string text) {
    return Json{{"kind", "delta"}, {"text", std::move(text)}};
}

Json reasoning(std::string text) {
    return Json{{"kind", "reasoning"}, {"text", std::move(text)}};
}

Json toolCalls(const std::vector<ToolCall>& calls) {
    // Starting from an array keeps an empty input an empty list instead of null.
    Json list = Json::array();
    for (const ToolCall& call : calls)
        list.push_back(Json{{"id", call.id}, {"name", call.name}, {"arguments", call.arguments}});
    return Json{{"kind", "tool_calls"}, {"calls", std::move(list)}};
}

Json usage(std::uint64_t prompt, std::uint64_t completion, std::uint64_t cached) {
    return Json{
        {"kind", "usage"}, {"prompt", prompt}, {"completion", completion}, {"cached", cached}};
}

// A missing reason becomes JSON null, so the member is present either way.
Json done(const std::optional<std::string>& finishReason) {
    return Json{{"kind", "done"}, {"finish_reason", finishReason ? Json(*finishReason) : Json()}};
}

Json error(std::string message) {
    return Json{{"kind", "error"}, {"message", std::move(message)}};
}

} // namespace zorvi::host::ai::event
