/*
 * Checks how the AI configuration is read from stored text and written back. Reading has to cope
 * with whatever the store holds, so the cases run from absent and malformed text to wrong types
 * and unknown providers.
 */
#include "ui/ai/ai_config.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zorvi::ui::ai {
namespace {

TEST(AiConfig, DefaultIsDeepSeekWithItsBaseUrlAndNoModel) {
    EXPECT_EQ(defaultAiConfig(), (AiConfig{"deepseek", "", "https://api.deepseek.com/v1"}));
}

TEST(AiConfig, ReadingStoredText) {
    const AiConfig fallback = defaultAiConfig();
    // A missing or non-string provider discards the whole object, so a valid model beside it is
    // lost too. A bad model or base URL becomes empty instead, and is not filled in from the
    // provider's preset.
    const struct {
        const char* name;
        std::optional<std::string> stored;
        AiConfig read;
    } cases[] = {
        {"absent", std::nullopt, fallback},
        {"whole",
         R"({"provider":"qwen","model":"qwen3.6-plus","baseUrl":"https://x/v1"})",
         {"qwen", "qwen3.6-plus", "https://x/v1"}},
        {"not JSON", "{provider:", fallback},
        {"empty text", "", fallback},
        {"an array", R"(["qwen"])", fallback},
        {"null", "null", fallback},
        {"provider missing", R"({"model":"m","baseUrl":"u"})", fallback},
        {"provider a number", R"({"provider":3,"model":"m","baseUrl":"u"})", fallback},
        {"model and base URL missing", R"({"provider":"openai"})", {"openai", "", ""}},
        {"model and base URL not strings",
         R"({"provider":"openai","model":4,"baseUrl":null})",
         {"openai", "", ""}},
        {"unknown provider kept",
         R"({"provider":"mistral","model":"m","baseUrl":"u"})",
         {"mistral", "m", "u"}},
        {"extra members ignored",
         R"({"baseUrl":"u","x":1,"provider":"custom","model":"m"})",
         {"custom", "m", "u"}},
    };
    for (const auto& c : cases) EXPECT_EQ(readAiConfig(c.stored), c.read) << c.name;
}

TEST(AiConfig, WrittenAsOneObjectThatReadsBack) {
    const AiConfig config{"custom", "gpt-4o", "https://llm.example/v1"};
    const std::string text = writeAiConfig(config);
    // Comparing the text fixes the member order as well; nlohmann's default object type would sort
    // the keys and put baseUrl first.
    EXPECT_EQ(text, R"({"provider":"custom","model":"gpt-4o","baseUrl":"https://llm.example/v1"})");
    EXPECT_EQ(readAiConfig(text), config);
}

} // namespace
} // namespace zorvi::ui::ai
