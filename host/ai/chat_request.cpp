/*
 * Prepares what a chat service is asked and filters the model list it answers with. A base URL is
 * checked by its scheme and joined to a path; chat options become a body whose optional members
 * depend on provider, model and flags; a listed id is kept or dropped by its spelling alone. No
 * state is held between calls, but the body builder relies on messages checked beforehand.
 */
#include "host/ai/chat_request.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace zorvi::host::ai {
namespace {

// std::map-backed JSON writes every object's members in key order.
using SortedJson = nlohmann::json;

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for most negative values, so bytes of non-ASCII text must pass through
    // unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool deepseekThinkingModel(std::string_view model) {
    const std::string lower = lowerCase(model);
    return lower.starts_with("deepseek-r") || lower.starts_with("deepseek-v4") ||
           lower.starts_with("deepseek-v5");
}

// Copies just four members, so anything else in a caller's message is not sent. at() throws when
// role or content is absent.
SortedJson message(const Json& given) {
    SortedJson out{{"role", given.at("role")}, {"content", given.at("content")}};
    for (const char* key : {"tool_calls", "tool_call_id"})
        if (const auto found = given.find(key); found != given.end()) out[key] = *found;
    return out;
}

} // namespace

std::optional<std::string> validate_base_url(std::string_view baseUrl) {
    // Only leading whitespace is skipped, and the scheme match is case-sensitive; a blank string
    // ends up empty and fails.
    const std::size_t first = baseUrl.find_first_not_of(" \t\r\n\v\f");
    const std::string_view trimmed =
        first == std::string_view::npos ? std::string_view() : baseUrl.substr(first);
    if (trimmed.starts_with("http://") || trimmed.starts_with("https://")) return std::nullopt;
    return std::string(kBadBaseUrl);
}

std::string request_url(std::string_view baseUrl, std::string_view path) {
    while (baseUrl.ends_with('/')) baseUrl.remove_suffix(1);
    return std::string(baseUrl) + std::string(path);
}

std::string build_chat_body(const ChatOptions& options) {
    SortedJson messages = SortedJson::array();
    for (const Json& given : options.messages) messages.push_back(message(given));
    SortedJson body{{"model", options.model},
                    {"stream", true},
                    {"stream_options", {{"include_usage", true}}},
                    {"max_tokens", 8192},
                    {"messages", std::move(messages)}};
    // Switched-off thinking is sent as disabled rather than left out, while a model such as
    // deepseek-chat gets no thinking member at all.
    if (options.provider == "deepseek" && deepseekThinkingModel(options.model))
        body["thinking"] = {{"type", options.thinking ? "enabled" : "disabled"}};
    if (options.provider == "qwen") body["enable_thinking"] = options.thinking;
    if (options.json) body["response_format"] = {{"type", "json_object"}};
    if (!options.tools.is_null()) body["tools"] = options.tools;
    return body.dump();
}

std::string build_test_body(std::string_view model) {
    // The extra braces around the message make messages a one-element array; with one pair fewer
    // it would be an object.
    const SortedJson body{{"model", model},
                          {"max_tokens", 1},
                          {"messages", {{{"role", "user"}, {"content", "ping"}}}}};
    return body.dump();
}

bool keep_chat_model(std::string_view modelId) {
    static constexpr std::array<std::string_view, 27> notChat = {
        "embed",       "whisper", "tts",        "cosyvoice", "sambert",    "paraformer", "asr",
        "audio",       "speech",  "voice",      "dall-e",    "image",      "wanx",       "ocr",
        "-math",       "-coder",  "moderation", "rerank",    "bge",        "gte",        "-mt-",
        "translation", "video",   "tokenizer",  "realtime",  "background", "-202"};
    const std::string lower = lowerCase(modelId);
    // Matches anywhere in the id: text-embedding-3 is dropped by embed, and an id containing -2024
    // by -202.
    for (std::string_view part : notChat)
        if (lower.find(part) != std::string::npos) return false;
    const std::size_t dash = lower.rfind('-');
    // The part after the last dash, or the whole id without one, counts as a date when it has at
    // least four characters, all digits: 0613 in gpt-4-0613 drops the id, 4 in gpt-4 does not.
    const std::string_view last = dash == std::string::npos
                                      ? std::string_view(lower)
                                      : std::string_view(lower).substr(dash + 1);
    const bool dateStamp = last.size() >= 4 && std::all_of(last.begin(), last.end(), [](char c) {
                               return c >= '0' && c <= '9';
                           });
    return !dateStamp;
}

std::vector<std::string> chat_models(const Json& answer) {
    std::vector<std::string> models;
    const auto data = answer.is_object() ? answer.find("data") : answer.end();
    if (answer.is_object() && data != answer.end() && data->is_array()) {
        for (const Json& entry : *data) {
            if (!entry.is_object()) continue;
            const auto id = entry.find("id");
            if (id != entry.end() && id->is_string() && keep_chat_model(id->get<std::string>()))
                models.push_back(id->get<std::string>());
        }
    }
    std::sort(models.begin(), models.end());
    return models;
}

} // namespace zorvi::host::ai
