/*
 * Checks how AiSettings loads, changes, persists and refreshes the AI configuration, over an
 * in-memory store and a scripted table of host commands. The stored value is read at construction,
 * so a test fills the store first and builds the settings afterwards. Setters are judged twice,
 * through the getters and through what readAiConfig makes of the store. Refreshes go out as
 * ai_list_models, whose arguments the fake records, and their narrowed result ends up in the model
 * list kept for each provider.
 */
#include "host/await_result.hpp"
#include "tests/support/fake_ai_commands.hpp"
#include "ui/ai/ai_settings.hpp"
#include "ui/platform/memory_key_value_store.hpp"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace zorvi::ui::ai {
namespace {

using List = std::vector<std::string>;

class AiSettingsTest : public ::testing::Test {
protected:
    // The order of these members matters: commands is made from fake, so fake must be constructed
    // before it and destroyed after it.
    testing::FakeAiCommands fake;
    host::CommandTable commands = fake.table();
    MemoryKeyValueStore storage;

    // Every instance shares the one store, so a second call within a test plays the part of the
    // next program run.
    std::unique_ptr<AiSettings> make() { return std::make_unique<AiSettings>(storage, commands); }
    AiConfig configOf(const AiSettings& s) { return {s.provider(), s.model(), s.baseUrl()}; }
    // The raw text under the key, or nullopt while nothing has been written. Tests that use -> on
    // the result rely on an earlier setter having written it.
    std::optional<std::string> stored() const { return storage.get(aiConfigKey); }
};

TEST_F(AiSettingsTest, FirstRunIsDeepSeekWithNothingWritten) {
    const auto settings = make();
    EXPECT_EQ(configOf(*settings), defaultAiConfig());
    EXPECT_TRUE(settings->sessionKeys().empty());
    EXPECT_TRUE(settings->modelsByProvider().empty());
    EXPECT_FALSE(settings->thinking());
    // The defaults live in memory only; building the settings must not create the stored entry.
    EXPECT_FALSE(stored().has_value());
}

TEST_F(AiSettingsTest, ReadsTheStoredConfigurationOnceAtStart) {
    storage.set(aiConfigKey,
                R"({"provider":"mistral","model":"m-large","baseUrl":"https://m/v1"})");
    const auto settings = make();
    // mistral is no preset, yet a stored id is taken over as it stands. Only setProvider turns
    // unknown ids down.
    EXPECT_EQ(configOf(*settings), (AiConfig{"mistral", "m-large", "https://m/v1"}));
    // A change to the store behind a live instance must not show through, so the provider stays
    // mistral instead of becoming qwen.
    storage.set(aiConfigKey, R"({"provider":"qwen"})");
    EXPECT_EQ(settings->provider(), "mistral");
}

TEST_F(AiSettingsTest, ChoosingAProvider) {
    const std::string openAi = "https://api.openai.com/v1";
    const std::string qwen = "https://dashscope.aliyuncs.com/compatible-mode/v1";
    // Each case stores start, builds the settings, applies the steps in order and compares the
    // result with end. A preset replaces the base URL and empties the model, while custom changes
    // the id alone. Traced for custom with llama-3: choosing openai gives an empty model and the
    // OpenAI URL, and going back to custom keeps both, so the local URL and the model are lost.
    const struct {
        const char* name;
        AiConfig start;
        List steps; // setProvider ids
        AiConfig end;
    } cases[] = {
        {"a preset empties the model and brings its base URL",
         {"deepseek", "deepseek-chat", "https://api.deepseek.com/v1"},
         {"qwen"},
         {"qwen", "", qwen}},
        {"the same preset again still empties the model",
         {"openai", "gpt-4o", openAi},
         {"openai"},
         {"openai", "", openAi}},
        {"custom keeps whatever is current",
         {"openai", "gpt-4o", openAi},
         {"custom"},
         {"custom", "gpt-4o", openAi}},
        {"custom to openai and back: the OpenAI base URL and no model",
         {"custom", "llama-3", "https://llm.local/v1"},
         {"openai", "custom"},
         {"custom", "", openAi}},
        {"an unknown id changes nothing",
         {"qwen", "qwen3.6-plus", qwen},
         {"mistral"},
         {"qwen", "qwen3.6-plus", qwen}},
        {"from a stored unknown provider to a preset",
         {"mistral", "m-large", "https://m/v1"},
         {"deepseek"},
         {"deepseek", "", "https://api.deepseek.com/v1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives each round of the loop, so start must be written before make();
        // otherwise the settings would load the end state of the previous case.
        storage.set(aiConfigKey, writeAiConfig(c.start));
        const auto settings = make();
        for (const std::string& id : c.steps) settings->setProvider(id);
        EXPECT_EQ(configOf(*settings), c.end);
        EXPECT_EQ(readAiConfig(stored()), c.end); // persisted whole, at once
    }
}

TEST_F(AiSettingsTest, ModelAndBaseUrlPersistAndAFailingWriteIsIgnored) {
    const auto settings = make();
    // One signal is expected for each setter, hence three below. The spy is made before the first
    // of them.
    QSignalSpy changed(settings.get(), &AiSettings::changed);
    settings->setProvider("custom");
    settings->setBaseUrl("https://llm.local/v1");
    settings->setModel("llama-3");
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(readAiConfig(stored()), (AiConfig{"custom", "llama-3", "https://llm.local/v1"}));

    // A failed write is not rolled back in memory: llama-4 is in use from here on while llama-3
    // stays stored.
    storage.failWrites = true;
    settings->setModel("llama-4");
    EXPECT_EQ(settings->model(), "llama-4");
    EXPECT_EQ(readAiConfig(stored()).model, "llama-3");
}

TEST_F(AiSettingsTest, RunOnlyStateIsNeverWritten) {
    const auto settings = make();
    // This comes before the spy so that its signal is not counted, and it writes the entry that
    // stored() needs further down.
    settings->setProvider("openai");
    QSignalSpy changed(settings.get(), &AiSettings::changed);
    settings->setSessionKey("openai", "sk-secret-123");
    settings->setModels("openai", {"gpt-4o"});
    settings->setThinking(true);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(settings->sessionKey("openai"), "sk-secret-123");
    // A provider without a session key gives an empty string, not an error.
    EXPECT_EQ(settings->sessionKey("qwen"), "");
    EXPECT_EQ(settings->modelsOf("openai"), List{"gpt-4o"});
    EXPECT_TRUE(settings->thinking());
    // The raw text is searched instead of the parsed config, so a leak under any field name is
    // caught. The id gpt-4o could only come from the fetched list, since choosing the preset left
    // the model empty.
    EXPECT_EQ(stored()->find("sk-secret"), std::string::npos);
    EXPECT_EQ(stored()->find("gpt-4o"), std::string::npos);

    const auto next = make();
    EXPECT_TRUE(next->sessionKeys().empty());
    EXPECT_FALSE(next->thinking());
}

TEST_F(AiSettingsTest, RefreshSendsTheKeyOrNullAndNarrows) {
    const auto settings = make();
    fake.serviceModels["qwen"] = {"qwen-plus", "qwen3.6-flash", "qwen-max", "qwen3.7-max"};
    const auto first = host::await_future(settings->refreshModels("qwen", "https://q/v1"));
    EXPECT_EQ(first, List({"qwen3.6-flash", "qwen3.7-max"}));
    // The future carries the outcome of one fetch, whereas modelsOf gives the list kept for the
    // provider. The second call below shows them differ: it returns nothing, but the two kept ids
    // remain.
    EXPECT_EQ(settings->modelsOf("qwen"), List({"qwen3.6-flash", "qwen3.7-max"}));

    // A list without any allowed id leaves the one fetched before.
    fake.serviceModels["qwen"] = {"qwen-plus", "qwen-turbo"};
    EXPECT_EQ(host::await_future(settings->refreshModels("qwen", "https://q/v1", "sk-typed")),
              List{});
    EXPECT_EQ(settings->modelsOf("qwen"), List({"qwen3.6-flash", "qwen3.7-max"}));

    const std::vector<host::Json> sent = fake.argsOf("ai_list_models");
    ASSERT_EQ(sent.size(), 2u);
    // Without a key argument the command gets an explicit null and not a missing field; a typed
    // key is passed on unchanged.
    EXPECT_EQ(sent[0],
              (host::Json{{"provider", "qwen"}, {"baseUrl", "https://q/v1"}, {"key", nullptr}}));
    EXPECT_EQ(sent[1]["key"], "sk-typed");
}

TEST_F(AiSettingsTest, AFailedRefreshIsSilent) {
    const auto settings = make();
    settings->setModels("openai", {"gpt-4o"});
    // The list is set before the spy exists, so a count of zero means that the failed refresh
    // itself emitted nothing.
    QSignalSpy changed(settings.get(), &AiSettings::changed);
    // No service models scripted: the host fails with "未配置 API Key".
    EXPECT_EQ(host::await_future(settings->refreshModels("openai", "https://api.openai.com/v1")),
              List{});
    EXPECT_EQ(settings->modelsOf("openai"), List{"gpt-4o"});
    EXPECT_EQ(changed.count(), 0);

    // A table without the command at all fails the same way.
    host::CommandTable empty;
    // Failure reaches the caller as an empty list and not as an exception, even when the command
    // is not registered.
    AiSettings bare(storage, empty);
    EXPECT_EQ(host::await_future(bare.refreshModels("openai", "https://api.openai.com/v1")),
              List{});
}

TEST_F(AiSettingsTest, ProvidersWithoutAllowListKeepTheWholeFetchedList) {
    const auto settings = make();
    fake.serviceModels["deepseek"] = {"deepseek-chat", "deepseek-reasoner"};
    // The future is awaited although its result is dropped, because the kept list is read right
    // after it.
    host::await_future(settings->refreshModels("deepseek", "https://api.deepseek.com/v1"));
    EXPECT_EQ(settings->modelsOf("deepseek"), List({"deepseek-chat", "deepseek-reasoner"}));
}

} // namespace
} // namespace zorvi::ui::ai
