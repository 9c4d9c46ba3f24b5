/*
 * Checks when the AI counts as ready, which takes both a key and a model. The fake command table
 * stands in for the host and records each key query, so the tests can check how often the keychain
 * was asked as well as the answer. Events are drained after a change of provider or key, before
 * the result is read.
 */
#include "tests/support/fake_ai_commands.hpp"
#include "ui/ai/ai_readiness.hpp"
#include "ui/platform/memory_key_value_store.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::ai {
namespace {

class AiReadinessTest : public ::testing::Test {
protected:
    testing::FakeAiCommands fake;
    // Members are initialised in declaration order, so the fake has to come before its table, and
    // the store and the table before the settings that use them.
    host::CommandTable commands = fake.table();
    MemoryKeyValueStore storage;
    AiSettings settings{storage, commands};

    std::vector<std::string> askedProviders() const {
        std::vector<std::string> providers;
        for (const host::Json& args : fake.argsOf("ai_key_status"))
            providers.push_back(args["provider"].get<std::string>());
        return providers;
    }
};

TEST_F(AiReadinessTest, NeedsAKeyAndAModel) {
    fake.storedKeys["openai"] = true;
    AiReadiness readiness(settings);
    testing::drainEvents();
    EXPECT_FALSE(readiness.keyAvailable()); // deepseek has no key
    EXPECT_EQ(readiness.providerName(), "DeepSeek");

    settings.setProvider("openai");
    testing::drainEvents();
    EXPECT_TRUE(readiness.keyAvailable());
    EXPECT_FALSE(readiness.ready()); // no model yet
    settings.setModel("gpt-4o");
    EXPECT_TRUE(readiness.ready());
    EXPECT_EQ(readiness.providerName(), "OpenAI");
    // Two queries for two providers: setting the model did not cause a third.
    EXPECT_EQ(askedProviders(), (std::vector<std::string>{"deepseek", "openai"}));
}

TEST_F(AiReadinessTest, ATypedKeyCountsAndAFailedQueryDoesNot) {
    fake.keyStatusFails = {"deepseek"};
    // With a model set, the key is all that can be lacking here.
    settings.setModel("deepseek-chat");
    AiReadiness readiness(settings);
    testing::drainEvents();
    EXPECT_FALSE(readiness.ready());

    settings.setSessionKey("deepseek", "sk-typed");
    testing::drainEvents();
    EXPECT_TRUE(readiness.ready());
    // The typed key changed, so the keychain was asked again; a model change alone does not ask.
    settings.setModel("deepseek-reasoner");
    testing::drainEvents();
    EXPECT_EQ(askedProviders(), (std::vector<std::string>{"deepseek", "deepseek"}));
}

// An empty command table must read as having no key, even with a model set.
TEST_F(AiReadinessTest, WithoutTheCommandThereIsNoKey) {
    host::CommandTable empty;
    AiSettings bare(storage, empty);
    bare.setModel("deepseek-chat");
    AiReadiness readiness(bare);
    testing::drainEvents();
    EXPECT_FALSE(readiness.ready());
}

} // namespace
} // namespace zorvi::ui::ai
