/*
 * Checks how the open documents become a stored session and how that session is read back. One
 * test builds the record from a document map, a tab order and an active id and compares its JSON.
 * The others parse a written record again and fit a stored index to the number of documents.
 */
#include "tests/support/editing_fixtures.hpp"
#include "ui/stores/session.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::testing {
namespace {

DocState stateFor(std::optional<std::string> path) {
    DocState state;
    state.project = doc({"T or X1", "X1"});
    state.filePath = std::move(path);
    return state;
}

TEST(SessionRecord, ListsFilesInTabOrderAndFindsTheActiveOne) {
    const std::map<std::string, DocState> docs{
        {"a", stateFor("/A.zorvi")}, {"n", stateFor(std::nullopt)}, {"b", stateFor("/B.zorvi")}};
    const std::vector<std::string> order{"b", "n", "a"};
    struct Case {
        std::string active;
        const char* json;
    };
    // The index counts the listed paths, not the tabs: "a" is third in the order, but the tab
    // without a path is skipped, so its index is 1. An active tab without a path, or no active id,
    // gives 0.
    const Case cases[] = {
        {"a", R"({"paths":["/B.zorvi","/A.zorvi"],"activeIndex":1})"},
        {"b", R"({"paths":["/B.zorvi","/A.zorvi"],"activeIndex":0})"},
        {"n", R"({"paths":["/B.zorvi","/A.zorvi"],"activeIndex":0})"},
        {"", R"({"paths":["/B.zorvi","/A.zorvi"],"activeIndex":0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        EXPECT_EQ(sessionJson(sessionRecordOf(docs, order, c.active)), c.json);
    }
    EXPECT_EQ(sessionJson(sessionRecordOf({}, {}, "")), R"({"paths":[],"activeIndex":0})");
}

TEST(SessionRecord, ReadsBackWhatWasWritten) {
    const SessionRecord record{{"/A.zorvi", "/路径/B.zorvi"}, 1};
    const auto read = parseSession(sessionJson(record));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->paths, record.paths);
    EXPECT_EQ(read->activeIndex, 1);
}

TEST(SessionRecord, ActiveIndexIsClampedToTheDocumentsRead) {
    struct Case {
        double stored;
        std::size_t count;
        std::size_t index;
    };
    // A fraction is cut off, so 1.7 gives 1. An index past the end gives the last document, 5 of 3
    // becoming 2, and a negative or NaN value gives 0.
    const Case cases[] = {{1, 2, 1},   {1, 1, 0}, {5, 3, 2},           {-1, 3, 0},
                          {1.7, 3, 1}, {0, 1, 0}, {std::nan(""), 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(restoredActiveIndex(c.stored, c.count), c.index);
    }
}

} // namespace
} // namespace zorvi::ui::testing
