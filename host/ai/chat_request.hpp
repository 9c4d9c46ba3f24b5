#pragma once
// What the relay sends to a chat service: the checked base URL and the request
// URLs, the streamed chat body, the one-token test body, and which of the
// service's listed models are chat models.

#include "host/ai/ai_event.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::host::ai {

inline constexpr std::string_view kBadBaseUrl = "接口地址必须以 http:// 或 https:// 开头";

// The failure message, or nothing when the URL may be used.
std::optional<std::string> validate_base_url(std::string_view baseUrl);
// The untrimmed base URL without its trailing slashes, then `path`.
std::string request_url(std::string_view baseUrl, std::string_view path);

struct ChatOptions {
    std::string model;
    Json messages; // checked list of messages (role and content present)
    std::string provider;
    bool thinking = false;
    bool json = false;
    Json tools; // null: none
};

// The JSON text of the streamed chat request, members in alphabetical order.
std::string build_chat_body(const ChatOptions& options);
// The one-token request of a connection test.
std::string build_test_body(std::string_view model);

// Whether a listed model id names a chat model (not embeddings, speech,
// images, a date-stamped snapshot, ...).
bool keep_chat_model(std::string_view modelId);
// The chat models of a "/models" answer, sorted byte-wise, duplicates kept.
std::vector<std::string> chat_models(const Json& answer);

} // namespace zorvi::host::ai
