#pragma once
// A conversation kept as JSON, to picture the panel without a chat service:
// { "messages": [{ "role", "content", "images", "reasoning", "steps":
// [{ "id", "tool", "summary", "status", "detail" }] }], "pendingConfirm":
// { "summary" }, "pendingChoice": { "question", "options", "multi" },
// "streaming" }. Missing members take their defaults.

#include "ui/ai/agent/conversation_store.hpp"

#include <nlohmann/json.hpp>

namespace zorvi::ui::ai {

// Throws nlohmann::json::exception for members of the wrong type.
StoredConversation conversationFromJson(const nlohmann::ordered_json& json);

} // namespace zorvi::ui::ai
