// The system keychain as the key store, through the commands. Run with a
// Secret Service of its own (with_keyring.sh), or with no session bus at all
// (ZORVI_EXPECT_NO_KEYCHAIN set), where every call must fail cleanly.
#include "host/ai/ai_commands.hpp"
#include "host/ai/keychain_store.hpp"
#include "host/await_result.hpp"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QUuid>
#include <cstdlib>
#include <gtest/gtest.h>

namespace zorvi::host::ai {
namespace {

class KeychainTest : public ::testing::Test {
protected:
    KeychainTest() { register_ai_commands(table, std::make_shared<KeychainStore>()); }

    CommandResult run(std::string_view name, const Json& args) {
        return await_result(table.invoke(name, args));
    }

    static bool noKeychain() { return std::getenv("ZORVI_EXPECT_NO_KEYCHAIN") != nullptr; }

    // Each test its own account, so that runs never see each other's keys.
    const std::string provider =
        "test-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    CommandTable table;
};

// Whether any file under `root` holds `bytes` as they are.
bool anyFileHolds(const QString& root, const QByteArray& bytes) {
    QDirIterator files(root, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(bytes)) return true;
    }
    return false;
}

TEST_F(KeychainTest, KeysAreWrittenReadReplacedAndDeleted) {
    if (noKeychain()) GTEST_SKIP() << "no keychain in this run";
    const Json who = {{"provider", provider}};
    EXPECT_EQ(run("ai_key_status", who).value, false);
    ASSERT_TRUE(run("ai_set_key", {{"provider", provider}, {"key", " sk-第一把 "}}).ok);
    EXPECT_EQ(run("ai_key_status", who).value, true);
    ASSERT_TRUE(run("ai_set_key", {{"provider", provider}, {"key", "sk-second"}}).ok);

    // The stored key is the one a chat uses when the argument is null; a URL the
    // check refuses shows that the key was found without sending anything.
    KeychainStore store;
    const std::optional<SecretRead> read = await_future(store.read(provider));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->outcome, SecretRead::Outcome::Found);
    EXPECT_EQ(read->text, "sk-second");
    EXPECT_EQ(
        run("ai_test",
            {{"provider", provider}, {"model", "m"}, {"baseUrl", "ftp://x"}, {"key", nullptr}})
            .value,
        "接口地址必须以 http:// 或 https:// 开头");

    EXPECT_TRUE(run("ai_delete_key", who).ok);
    EXPECT_EQ(run("ai_key_status", who).value, false);
    EXPECT_EQ(
        run("ai_test",
            {{"provider", provider}, {"model", "m"}, {"baseUrl", "ftp://x"}, {"key", nullptr}})
            .value,
        "未配置 API Key");
    EXPECT_FALSE(run("ai_delete_key", who).ok);
}

TEST_F(KeychainTest, AStoredKeyIsNowhereInTheHomeInTheClear) {
    if (noKeychain()) GTEST_SKIP() << "no keychain in this run";
    const std::string key = "sk-" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    ASSERT_TRUE(run("ai_set_key", {{"provider", provider}, {"key", key}}).ok);
    EXPECT_FALSE(anyFileHolds(QDir::homePath(), QByteArray::fromStdString(key)));
    EXPECT_TRUE(run("ai_delete_key", {{"provider", provider}}).ok);
}

TEST_F(KeychainTest, WithoutAKeychainEveryCallFailsWithItsMessage) {
    if (!noKeychain()) GTEST_SKIP() << "a keychain is running";
    const CommandResult status = run("ai_key_status", {{"provider", provider}});
    EXPECT_TRUE(status.ok);
    EXPECT_EQ(status.value, false);
    for (const CommandResult& failed :
         {run("ai_set_key", {{"provider", provider}, {"key", "sk-x"}}),
          run("ai_test", {{"provider", provider},
                          {"model", "m"},
                          {"baseUrl", "https://x/v1"},
                          {"key", nullptr}})}) {
        EXPECT_FALSE(failed.ok);
        ASSERT_TRUE(failed.value.is_string());
        EXPECT_FALSE(failed.value.get<std::string>().empty());
        EXPECT_NE(failed.value, "未配置 API Key") << "the keychain's own message";
    }
}

} // namespace
} // namespace zorvi::host::ai
