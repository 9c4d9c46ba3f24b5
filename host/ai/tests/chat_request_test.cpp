/*
 * Pins down what the chat client puts into a request: accepted base URLs, how a path is joined to
 * them, the exact JSON text of the bodies, and which model ids survive filtering. Each test walks
 * a table of cases and streams the case's input or name into the assertion, so a failure tells
 * which row broke. Bodies are compared as strings, so member order and spacing count as much as
 * values. The tests share no state.
 */
#include "host/ai/chat_request.hpp"

#include <gtest/gtest.h>

namespace zorvi::host::ai {
namespace {

TEST(BaseUrl, CheckedTrimmedButBuiltUntrimmed) {
    const struct {
        const char* base;
        bool ok;
        const char* chat; // the chat-completions URL when ok
    } cases[] = {
        {"https://api.example.com/v1/", true, "https://api.example.com/v1/chat/completions"},
        {"https://api.example.com/v1//", true, "https://api.example.com/v1/chat/completions"},
        {"http://127.0.0.1:8080", true, "http://127.0.0.1:8080/chat/completions"},
        {"  https://x.test/v1", true, "  https://x.test/v1/chat/completions"},
        {"HTTPS://x.test/v1", false, ""},
        {"ftp://x.test", false, ""},
        {"x.test/v1", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> error = validate_base_url(c.base);
        EXPECT_EQ(!error, c.ok) << c.base;
        if (error) {
            EXPECT_EQ(*error, kBadBaseUrl) << c.base;
        } else {
            EXPECT_EQ(request_url(c.base, "/chat/completions"), c.chat) << c.base;
        }
    }
    EXPECT_EQ(request_url("https://x.test/v1/", "/models"), "https://x.test/v1/models");
}

TEST(ChatBody, MembersPerProviderModelAndOptions) {
    // Keys out of sorted order and the member "extra" are there on purpose, to show what the
    // builder reorders and drops.
    const Json messages =
        Json::parse(R"([{"role":"system","content":"s"},)"
                    R"({"role":"assistant","content":null,"tool_calls":[{"id":"a"}],"extra":1},)"
                    R"({"role":"tool","content":"ok","tool_call_id":"a"}])");
    // "extra" is gone, while a null content and the tool_calls stay. This text is spliced into
    // each expected body below.
    const std::string sentMessages =
        R"("messages":[{"content":"s","role":"system"},)"
        R"({"content":null,"role":"assistant","tool_calls":[{"id":"a"}]},)"
        R"({"content":"ok","role":"tool","tool_call_id":"a"}])";
    const struct {
        const char* name;
        // Filled by position: model, messages, provider, thinking flag, JSON flag, tools. A null
        // Json for tools leaves the "tools" member out.
        ChatOptions options;
        std::string body;
    } cases[] = {
        {"plain",
         {"deepseek-chat", messages, "deepseek", true, false, Json()},
         R"({"max_tokens":8192,)" + sentMessages +
             R"(,"model":"deepseek-chat","stream":true,"stream_options":{"include_usage":true}})"},
        {"deepseek reasoner in capitals, thinking off",
         {"DeepSeek-Reasoner", messages, "deepseek", false, false, Json()},
         R"({"max_tokens":8192,)" + sentMessages +
             R"(,"model":"DeepSeek-Reasoner","stream":true,"stream_options":{"include_usage":true},)"
             R"("thinking":{"type":"disabled"}})"},
        {"deepseek v4, thinking on, json",
         {"deepseek-v4-pro", messages, "deepseek", true, true, Json()},
         R"({"max_tokens":8192,)" + sentMessages +
             R"(,"model":"deepseek-v4-pro","response_format":{"type":"json_object"},"stream":true,)"
             R"("stream_options":{"include_usage":true},"thinking":{"type":"enabled"}})"},
        {"the reasoner under another provider id",
         {"deepseek-reasoner", messages, "custom", true, false, Json()},
         R"({"max_tokens":8192,)" + sentMessages +
             R"(,"model":"deepseek-reasoner","stream":true,"stream_options":{"include_usage":true}})"},
        {"qwen always says enable_thinking; tools passed through sorted",
         {"qwen-plus", messages, "qwen", false, false,
          Json::parse(R"([{"type":"function","function":{"name":"f","description":"d"}}])")},
         R"({"enable_thinking":false,"max_tokens":8192,)" + sentMessages +
             R"(,"model":"qwen-plus","stream":true,"stream_options":{"include_usage":true},)"
             R"("tools":[{"function":{"description":"d","name":"f"},"type":"function"}]})"},
    };
    // Thinking members depend on provider and model together: "deepseek-reasoner" gets one under
    // "deepseek" but none under "custom". The model is matched without regard to case yet sent as
    // written.
    for (const auto& c : cases) EXPECT_EQ(build_chat_body(c.options), c.body) << c.name;
    EXPECT_EQ(build_test_body("gpt-4o"),
              R"({"max_tokens":1,"messages":[{"content":"ping","role":"user"}],"model":"gpt-4o"})");
}

TEST(ChatModels, KeepsChatModelsSortedByteWise) {
    // The rows fix the edge for number parts: "gpt-4-0613" goes, "o1-123" with three digits stays,
    // and "model-12a4" stays because its four characters are not all digits.
    const struct {
        const char* id;
        bool kept;
    } cases[] = {
        {"gpt-4o", true},
        {"deepseek-chat", true},
        {"qwen-max", true},
        {"text-embedding-3-small", false},
        {"tts-1", false},
        {"whisper-1", false},
        {"qwen-plus-0919", false},
        {"gpt-4o-2024-08-06", false},
        {"qwen2.5-math-72b", false},
        {"Qwen-Coder-Plus", false},
        {"gpt-4-0613", false},
        {"o1-123", true},
        {"model-12a4", true},
        {"2024", false},
    };
    for (const auto& c : cases) EXPECT_EQ(keep_chat_model(c.id), c.kept) << c.id;

    const Json answer =
        Json::parse(R"({"data":[{"id":"gpt-4o"},{"id":"text-embedding-3-large"},{"id":7},"x",)"
                    R"({"id":"deepseek-chat"},{"id":"Zeta"},{"id":"gpt-4o"},{"name":"no id"}]})");
    // Capitals sort before small letters, so "Zeta" leads, and the repeated "gpt-4o" is kept
    // twice. Entries without a string id are skipped.
    EXPECT_EQ(chat_models(answer),
              (std::vector<std::string>{"Zeta", "deepseek-chat", "gpt-4o", "gpt-4o"}));
    // An answer of the wrong shape gives an empty list, not an exception.
    EXPECT_TRUE(chat_models(Json::parse(R"({"data":{}})")).empty());
    EXPECT_TRUE(chat_models(Json::parse(R"([1,2])")).empty());
}

} // namespace
} // namespace zorvi::host::ai
