/*
 * Checks the recent-files list on its way to and from a key-value store, and the step that puts a
 * path at its front. Loading and storing run against a memory store under the key "zorvi.recent",
 * so the tests can seed or compare the raw JSON text there. Pushing needs no store and is judged
 * by the list it returns.
 */
#include "ui/model/recent_files.hpp"
#include "ui/platform/memory_key_value_store.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

TEST(RecentFiles, LoadKeepsOnlyWellFormedEntries) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::vector<RecentEntry> expected;
    };
    // An entry counts only with a string path and a numeric savedAt. A bad one is skipped without
    // losing its neighbours, and an unknown field such as "extra" is ignored: of the seven mixed
    // entries, /a.zorvi and /e.zorvi remain. Text that is not a JSON array gives an empty list.
    const Case cases[] = {
        {"nothing stored", std::nullopt, {}},
        {"not JSON", "[{\"path\": ", {}},
        {"a single object", R"({"path": "/a.zorvi", "savedAt": 1})", {}},
        {"empty list", "[]", {}},
        {"mixed entries",
         R"([{"path": "/a.zorvi", "savedAt": 1700000000000},
             {"path": 5, "savedAt": 1},
             {"path": "/b.zorvi"},
             {"path": "/c.zorvi", "savedAt": "1"},
             "/d.zorvi",
             null,
             {"path": "/e.zorvi", "savedAt": 2.5, "extra": true}])",
         {{"/a.zorvi", 1700000000000}, {"/e.zorvi", 2.5}}},
    };
    for (const auto& c : cases) {
        MemoryKeyValueStore store;
        if (c.stored) store.set("zorvi.recent", *c.stored);
        EXPECT_EQ(loadRecentFiles(store), c.expected) << c.name;
    }
}

TEST(RecentFiles, StoreWritesWhatLoadReads) {
    MemoryKeyValueStore store;
    const std::vector<RecentEntry> list = {{"/项目/储罐.zorvi", 1700000000123},
                                           {"C:\\a\"b.zorvi", 5}};
    storeRecentFiles(store, list);
    // The exact text matters: no spaces, path before savedAt, and whole times without a decimal
    // point, although savedAt can hold 2.5.
    EXPECT_EQ(
        store.get("zorvi.recent"),
        R"([{"path":"/项目/储罐.zorvi","savedAt":1700000000123},{"path":"C:\\a\"b.zorvi","savedAt":5}])");
    EXPECT_EQ(loadRecentFiles(store), list);

    store.failWrites = true;
    storeRecentFiles(store, {}); // ignored, and the old list stays
    EXPECT_EQ(loadRecentFiles(store), list);
}

TEST(RecentFiles, PushPutsTheEntryFirstOnce) {
    auto paths = [](const std::vector<RecentEntry>& list) {
        std::string s;
        for (const auto& e : list) s += e.path;
        return s;
    };
    std::vector<RecentEntry> nine;
    // One-letter paths let a joined string show the order. The times are the letters' codes, 97 to
    // 105 in ASCII, so none equals the 42 pushed below.
    for (char c = 'a'; c <= 'i'; ++c) nine.push_back({std::string(1, c), double(c)});

    struct Case {
        const char* name;
        std::vector<RecentEntry> list;
        std::string path;
        std::size_t limit;
        std::string expected;
    };
    // A known path leaves its old place, so pushing c keeps nine entries. A new x would make ten,
    // so i falls off the end. With limit 3, e goes first and the rest is cut after b.
    const Case cases[] = {
        {"into an empty list", {}, "x", 9, "x"},
        {"third of nine moves to the front", nine, "c", 9, "cabdefghi"},
        {"new path drops the oldest", nine, "x", 9, "xabcdefgh"},
        {"already first", nine, "a", 9, "abcdefghi"},
        {"smaller limit", nine, "e", 3, "eab"},
    };
    for (const auto& c : cases) {
        auto result = pushRecent(c.list, {c.path, 42}, c.limit);
        EXPECT_EQ(paths(result), c.expected) << c.name;
        // The pushed time replaces the old one: pushing "a" again keeps the order but turns its 97
        // into 42.
        EXPECT_EQ(result.front().savedAt, 42) << c.name;
    }
}

} // namespace
} // namespace zorvi::ui
