/*
 * Pins down the provider presets, their display names and the allow list that narrows fetched
 * model ids. Ids are matched exactly throughout. The order of the presets counts too, since the
 * menu asks for and lists providers in that order.
 */
#include "ui/ai/providers.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::ai {
namespace {

TEST(ProviderPresets, FourInMenuOrderWithTheDefaultFirst) {
    // Ids and names are gathered in the order given, so the comparisons after the loop catch a
    // reordering as well as a missing entry.
    std::vector<std::string> ids, names;
    for (const ProviderPreset& preset : providerPresets()) {
        ids.emplace_back(preset.id);
        names.emplace_back(preset.name);
        EXPECT_EQ(preset.custom, preset.id == "custom") << preset.id;
        // Every preset but the custom one speaks HTTPS at a versioned path.
        if (!preset.custom) {
            EXPECT_TRUE(preset.baseUrl.starts_with("https://")) << preset.id;
        }
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"deepseek", "qwen", "openai", "custom"}));
    EXPECT_EQ(names, (std::vector<std::string>{"DeepSeek", "通义千问", "OpenAI", "自定义"}));
    EXPECT_TRUE(findPreset("deepseek")->baseUrl.ends_with("/v1"));
    EXPECT_TRUE(findPreset("qwen")->baseUrl.ends_with("/compatible-mode/v1"));
    EXPECT_TRUE(findPreset("openai")->baseUrl.ends_with("/v1"));
    EXPECT_EQ(findPreset("custom")->baseUrl, "");
    EXPECT_EQ(findPreset("mistral"), nullptr);
    EXPECT_EQ(findPreset("DeepSeek"), nullptr); // ids are exact
}

TEST(ProviderPresets, DisplayNameFallsBackToTheId) {
    EXPECT_EQ(providerDisplayName("qwen"), "通义千问");
    EXPECT_EQ(providerDisplayName("custom"), "自定义");
    // An id read from an older or foreign configuration still gets a label this way, never an
    // empty one.
    EXPECT_EQ(providerDisplayName("mistral"), "mistral");
}

TEST(ModelAllowList, OnlyQwenHasOne) {
    // An empty optional means that every model passes, which is not the same as an allow list
    // without entries.
    const auto qwen = modelAllowList("qwen");
    ASSERT_TRUE(qwen.has_value());
    EXPECT_EQ(std::vector<std::string_view>(qwen->begin(), qwen->end()),
              (std::vector<std::string_view>{"qwen3.7-max", "qwen3.7-plus", "qwen3.6-plus",
                                             "qwen3.6-flash", "qwen3.5-omni-plus"}));
    for (const char* other : {"deepseek", "openai", "custom", "unknown"})
        EXPECT_FALSE(modelAllowList(other).has_value()) << other;
}

TEST(ModelAllowList, NarrowingKeepsAllowedIdsInFetchedOrder) {
    using List = std::vector<std::string>;
    // In the first case only the second and fourth ids are allowed. They keep their fetched order,
    // so flash comes before max although the allow list names max first. Providers without an
    // allow list get their input back untouched, duplicates included, which is why b, a, b stays
    // as it is.
    const struct {
        const char* provider;
        List fetched;
        List kept;
    } cases[] = {
        {"qwen",
         {"qwen-plus", "qwen3.6-flash", "qwen-max", "qwen3.7-max"},
         {"qwen3.6-flash", "qwen3.7-max"}},
        {"qwen", {"qwen-plus", "qwen-turbo"}, {}},
        {"qwen", {"QWEN3.7-MAX", "qwen3.7-max "}, {}}, // exact ids only
        {"qwen", {}, {}},
        {"deepseek",
         {"deepseek-reasoner", "deepseek-chat"},
         {"deepseek-reasoner", "deepseek-chat"}},
        {"custom", {"b", "a", "b"}, {"b", "a", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(narrowModels(c.provider, c.fetched), c.kept) << c.provider;
}

} // namespace
} // namespace zorvi::ui::ai
