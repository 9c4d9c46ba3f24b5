#pragma once
// A conversation kept as JSON, to picture the panel without a chat service:
// { "messages": [{ "role", "content", "images", "reasoning", "steps":
// [{ "id", "tool", "summary", "status", "detail" }] }], "pendingConfirm":
// { "summary" }, "pendingChoice": { "question", "options", "multi" },
// "streaming", "draft": { "text", "mentions": [{ "id", "label" }], "images" } }.
// Missing members take their defaults; the draft is the composer's.

#include "ui/ai/agent/conversation_store.hpp"
#include "ui/ai/chat/composer_rules.hpp"

#include <nlohmann/json.hpp>

namespace zorvi::ui::ai {

// Throws nlohmann::json::exception for members of the wrong type.
StoredConversation conversationFromJson(const nlohmann::ordered_json& json);

struct ComposerDraft {
    std::string text;
    std::vector<Mention> mentions;
    std::vector<std::string> images; // data URLs
};
ComposerDraft draftFromJson(const nlohmann::ordered_json& json);

} // namespace zorvi::ui::ai
