#include "ui/platform/settings_key_value_store.hpp"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

TEST(SettingsKeyValueStore, ValuesSurviveANewInstance) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("store.ini").toStdString();
    const std::string json = R"([{"path":"C:\\项目\\储罐.zorvi","savedAt":1700000000000}])";
    {
        SettingsKeyValueStore store(path);
        EXPECT_EQ(store.get("zorvi.recent"), std::nullopt);
        EXPECT_TRUE(store.set("zorvi.recent", json));
        EXPECT_TRUE(store.set("zorvi.session", ""));
        EXPECT_TRUE(store.set("zorvi.other/with slash", "x=1; y"));
    }
    SettingsKeyValueStore reopened(path);
    EXPECT_EQ(reopened.get("zorvi.recent"), json);
    EXPECT_EQ(reopened.get("zorvi.session"), "");
    EXPECT_EQ(reopened.get("zorvi.other/with slash"), "x=1; y");
    EXPECT_EQ(reopened.get("zorvi.missing"), std::nullopt);
}

TEST(SettingsKeyValueStore, ReportsAWriteThatCannotReachTheDisk) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file where the store's folder would have to be: no permission trick
    // needed, so this also holds when the tests run as root.
    const std::string blocker = dir.filePath("blocker").toStdString();
    std::ofstream(blocker) << "x";
    SettingsKeyValueStore store(blocker + "/store.ini");
    EXPECT_FALSE(store.set("zorvi.recent", "[]"));
}

} // namespace
} // namespace zorvi::ui
