#include "ui/ai/model_capabilities.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::ai {
namespace {

TEST(ModelCapabilities, Thinking) {
    const struct {
        const char* model;
        bool thinking;
    } cases[] = {
        // OpenAI's reasoning series: "o" and one digit as a word of their own.
        {"o1", true},
        {"o3-mini", true},
        {"O4-MINI", true},
        {"gpt-o1", true},
        {"openai/o3", true},
        {"o1.5", true},
        {"o0", false},
        {"o10", false},
        {"o3x", false},
        {"pro1", false},
        {"gpt-4o", false},
        {"gpt-4o-mini", false},
        // DeepSeek: the reasoner, or r / v followed by 4 to 9.
        {"deepseek-reasoner", true},
        {"DeepSeek-Reasoner", true},
        {"deepseek-v4", true},
        {"deepseek-v9-lite", true},
        {"deepseek-r5", true},
        {"deepseek-v3", false},
        {"deepseek-chat", false},
        {"my-deepseek-v4", false},
        // Qwen 3: a dot, a dash or the end after "qwen3".
        {"qwen3.6-plus", true},
        {"qwen3-max", true},
        {"qwen3", true},
        {"  Qwen3  ", true},
        {"qwen30", false},
        {"qwen-plus", false},
        {"qwen2.5-72b", false},
        // Anything that says it thinks or reasons.
        {"kimi-k2-thinking", true},
        {"some-reasoner-v2", true},
        {"gemini-2.5-flash-thinking-exp", true},
        {"", false},
        {"   ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(supportsThinking(c.model), c.thinking) << c.model;
}

TEST(ModelCapabilities, Images) {
    const struct {
        const char* model;
        bool images;
    } cases[] = {
        {"deepseek-chat", false},
        {"deepseek-reasoner", false},
        {"deepseek-coder-v2", false},
        {" DeepSeek-Chat", false},
        {"gpt-3.5-turbo", false},
        {"openai/gpt-3.5", false},
        {"gpt-4o", true},
        {"qwen-plus", true},
        {"deepseek-v4", true},
        {"my-deepseek-chat", true}, // only a leading name is text-only
        {"", false},
        {" \t", false},
    };
    for (const auto& c : cases) EXPECT_EQ(supportsImages(c.model), c.images) << c.model;
}

} // namespace
} // namespace zorvi::ui::ai
