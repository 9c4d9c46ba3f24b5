/*
 * Turns the visible conversation into the message array a model is sent, then trims such an array
 * to a byte budget. historyMessages builds the entries, and userContent decides whether a user
 * entry holds a plain string or a list of parts. boundHistory measures both shapes through
 * textSize and cuts from the front; no state is kept between calls.
 */
#include "ui/ai/agent/history.hpp"

#include "ui/text/trim.hpp"

namespace zorvi::ui::ai {
namespace {

Json userContent(const ChatMessage& message, bool last) {
    if (!last || message.images.empty()) return message.content;
    Json parts = Json::array();
    parts.push_back({{"type", "text"}, {"text", message.content}});
    for (const std::string& url : message.images)
        parts.push_back({{"type", "image_url"}, {"image_url", {{"url", url}}}});
    return parts;
}

std::size_t textSize(const Json& content) {
    if (content.is_string()) return content.get_ref<const std::string&>().size();
    std::size_t size = 0;
    if (content.is_array())
        for (const Json& part : content) {
            if (part.contains("text") && part["text"].is_string())
                size += part["text"].get_ref<const std::string&>().size();
            // An image counts by the length of its URL, so one carried inline as data weighs in
            // full; a missing url counts as zero.
            if (part.contains("image_url")) size += part["image_url"].value("url", "").size();
        }
    return size;
}

} // namespace

Json historyMessages(const std::vector<ChatMessage>& conversation) {
    Json messages = Json::array();
    for (std::size_t i = 0; i < conversation.size(); ++i) {
        const ChatMessage& message = conversation[i];
        if (message.role == ChatRole::User) {
            messages.push_back({{"role", "user"},
                                {"content", userContent(message, i + 1 == conversation.size())}});
            continue;
        }
        if (isBlank(message.content)) continue;
        // Assistant content is always a plain string here, since parts come from user messages
        // alone, so reading it back as a string cannot throw.
        if (!messages.empty() && messages.back()["role"] == "assistant")
            messages.back()["content"] =
                messages.back()["content"].get<std::string>() + "\n" + message.content;
        else
            messages.push_back({{"role", "assistant"}, {"content", message.content}});
    }
    return messages;
}

Json boundHistory(Json messages, std::size_t budget) {
    std::size_t total = 0;
    for (const Json& message : messages) total += textSize(message["content"]);
    std::size_t drop = 0; // messages dropped from the front
    while (total > budget) {
        // The end of the oldest remaining turn: the next user message after it.
        std::size_t next = drop + 1;
        while (next < messages.size() && messages[next]["role"] != "user") ++next;
        // With a budget of 100 and turns of 80 and 90 bytes, the total of 170 drops the first turn
        // and 90 fits. A single turn of 300 finds no later user message and stays whole.
        if (next >= messages.size()) break; // the newest turn stays
        for (std::size_t i = drop; i < next; ++i) total -= textSize(messages[i]["content"]);
        drop = next;
    }
    if (drop > 0) messages.erase(messages.begin(), messages.begin() + static_cast<long>(drop));
    return messages;
}

} // namespace zorvi::ui::ai
