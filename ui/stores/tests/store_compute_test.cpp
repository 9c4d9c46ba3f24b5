/*
 * Runs analyses through the document store and checks what ends up in each document's state: a
 * result, a list of messages, or neither. A test opens a tab, starts compute, may edit, close or
 * cancel in between, and then waits on the returned handle while the event loop delivers the
 * outcome. Most expectations concern outcomes that arrive late, after the document has changed,
 * closed or been given another answer. The last tests cover the memory limit and how its stored
 * text is read.
 */
#include "host/analysis.hpp"
#include "tests/support/store_fixture.hpp"
#include "ui/platform/memory_key_value_store.hpp"
#include "ui/stores/analysis_limits.hpp"

#include <QSignalSpy>

namespace zorvi::ui::testing {
namespace {

// T fails through X1 alone or through M1, which needs both X2 and X3, so the tree has two minimal
// cut sets: {X1} and {X2, X3}.
const std::vector<std::string> kValid{"T or M1 X1", "M1 and X2 X3", "X1 0.1", "X2 0.2", "X3 0.5"};

class StoreComputeTest : public StoreTest {
protected:
    // A new tab holding `lines`, active; returns its id.
    std::string openDoc(const std::vector<std::string>& lines) {
        // The new tab becomes the active one, so activeId names it both for filling in the project
        // and for the returned id. A later openDoc moves the active tab on.
        store->newTab();
        store->applyAgentProject(store->activeId(), doc(lines));
        return store->activeId();
    }
    // The id must belong to an open tab: doc returns null for a closed one, and this dereferences
    // it.
    const DocState& state(const std::string& id) const { return *store->doc(id); }
};

TEST_F(StoreComputeTest, OutcomesBecomeResultOrChineseMessages) {
    struct Case {
        const char* label;
        std::vector<std::string> document;
        bool result;
        std::vector<std::string> messages;
    };
    // Expected messages are compared whole and in order. In the second case M1 has no inputs and
    // X1's probability of 2 lies outside 0 to 1, so both problems are reported together. An empty
    // list means that computeError must be unset.
    const Case cases[] = {
        {"valid", kValid, true, {}},
        {"validation errors",
         {"T or M1 X1", "M1 and", "X1 2"},
         false,
         {"门 M1 无输入", "事件 X1 概率非法（须为 0~1）"}},
        {"or gate with a condition is analysed as its split",
         {"T or X1 +C1", "X1 0.5", "C1 0.5"},
         true,
         {}},
        {"a gate the engine cannot read",
         {"T xor X1", "X1"},
         false,
         {"计算失败（需在桌面端运行）"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string id = openDoc(c.document);
        QSignalSpy changed(store.get(), &DocumentStore::changed);
        auto done = store->compute();
        // At least one change is signalled before compute returns, so views can show the busy
        // state before the event loop runs again.
        EXPECT_GE(changed.count(), 1);
        wait(done);
        const DocState& s = state(id);
        EXPECT_FALSE(s.computing);
        EXPECT_EQ(s.result != nullptr, c.result);
        if (c.messages.empty()) {
            EXPECT_FALSE(s.computeError);
        } else {
            EXPECT_EQ(s.computeError, c.messages);
        }
    }
    // The valid case was opened first, so its tab is at the front of the order, and its result
    // must survive the later cases' runs.
    const DocState& valid = state(store->order().front());
    ASSERT_TRUE(valid.result && valid.result->quantitative);
    EXPECT_EQ(valid.result->min_cut_sets.size(), 2u);
}

TEST_F(StoreComputeTest, RunsWhileTheStoreStaysUsable) {
    const std::string id = openDoc(kValid);
    auto done = store->compute();
    // Answered through the event loop, never before compute returns.
    EXPECT_TRUE(state(id).computing);
    EXPECT_FALSE(state(id).result);
    wait(done);
    EXPECT_TRUE(state(id).result);

    // A second run keeps the old result until the new one is in.
    const auto first = state(id).result;
    done = store->compute();
    EXPECT_TRUE(state(id).computing);
    EXPECT_EQ(state(id).result, first);
    wait(done);
    // The results are compared as pointers. Holding the first one keeps the old object alive, so
    // the new result cannot reuse its address and look equal.
    EXPECT_NE(state(id).result, first);
}

TEST_F(StoreComputeTest, OutcomeForAClosedDocumentIsDropped) {
    const std::string id = openDoc(kValid);
    const std::string other = openDoc(kValid);
    // The second openDoc made the other tab active, so the document to analyse has to be named.
    auto done = store->compute(id);
    store->closeTab(id);
    // The spy is created after closeTab so that the close's own signals are not counted, only
    // those the late outcome would cause.
    QSignalSpy changed(store.get(), &DocumentStore::changed);
    wait(done);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(store->doc(id), nullptr);
    EXPECT_FALSE(state(other).result);
    EXPECT_FALSE(state(other).computing);
}

TEST_F(StoreComputeTest, OutcomeForAChangedDocumentIsDiscarded) {
    struct Case {
        const char* label;
        void (*change)(DocumentStore&);
        bool kept;
    };
    // What counts is whether the tree at delivery is the one analysed, not whether an edit
    // happened: a rename drops the result, while a rename followed by undo keeps it. A dropped
    // outcome leaves no error either.
    const Case cases[] = {
        {"edited", [](DocumentStore& s) { s.rename("X1", "泵"); }, false},
        {"edited then undone: the analysed tree again",
         [](DocumentStore& s) {
             s.rename("X1", "泵");
             s.undo();
         },
         true},
        {"display mode is no change", [](DocumentStore& s) { s.toggleDisplayMode(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string id = openDoc(kValid);
        auto done = store->compute();
        // The change has to come before wait, because the outcome is only delivered once the event
        // loop runs.
        c.change(*store);
        wait(done);
        EXPECT_FALSE(state(id).computing);
        EXPECT_EQ(state(id).result != nullptr, c.kept);
        EXPECT_FALSE(state(id).computeError);
    }
}

TEST_F(StoreComputeTest, OnlyTheLatestRunCounts) {
    const std::string id = openDoc(kValid);
    auto first = store->compute();
    // The first run started on a valid tree, the second on one whose M1 has no input. Had the
    // first outcome been taken, a result would be there instead of the message.
    store->applyAgentProject(id, doc({"T or M1", "M1 and"}));
    auto second = store->compute();
    wait(first);
    wait(second);
    EXPECT_FALSE(state(id).computing);
    EXPECT_FALSE(state(id).result);
    EXPECT_EQ(state(id).computeError, std::vector<std::string>{"门 M1 无输入"});
}

TEST_F(StoreComputeTest, SetAnalysisSupersedesARunningCompute) {
    const std::string id = openDoc(kValid);
    const std::string other = openDoc({"T or X1", "X1"});
    auto done = store->compute(id);
    // The analysis set from outside ends the busy state at once, and the running compute must not
    // overwrite its message when it finishes. The document need not be the active one, and the
    // active tab stays as it was.
    store->setAnalysis(id, nullptr, std::vector<std::string>{"来自助手"});
    EXPECT_FALSE(state(id).computing);
    wait(done);
    EXPECT_FALSE(state(id).result);
    EXPECT_EQ(state(id).computeError, std::vector<std::string>{"来自助手"});
    EXPECT_EQ(store->activeId(), other);

    auto result = std::make_shared<const engine::AnalyzeResult>();
    store->setAnalysis(id, result, std::nullopt);
    EXPECT_EQ(state(id).result, result);
    EXPECT_FALSE(state(id).computeError);
    store->setAnalysis("closed", result, std::nullopt); // nothing to do
}

TEST_F(StoreComputeTest, CancelStopsTheRunningAnalysis) {
    const std::string id = openDoc(wideVoteLines(8));
    auto done = store->compute();
    store->cancelCompute(id);
    wait(done);
    EXPECT_FALSE(state(id).computing);
    EXPECT_FALSE(state(id).result);
    EXPECT_EQ(state(id).computeError, std::vector<std::string>{"计算已取消"});

    // Nothing runs now: cancelling is a no-op and the next compute answers.
    store->cancelCompute(id);
    wait(store->compute());
    const auto result = state(id).result;
    ASSERT_TRUE(result);

    // Stopping a run of an analysed tree keeps its result.
    done = store->compute();
    // With an earlier result present, cancelling keeps that same object and sets no message,
    // unlike the first cancel above, which had nothing to fall back on.
    store->cancelCompute(id);
    wait(done);
    EXPECT_EQ(state(id).result, result);
    EXPECT_FALSE(state(id).computeError);
}

TEST_F(StoreComputeTest, TheMemoryLimitSettingStopsAnAnalysisThatNeedsMore) {
    ASSERT_TRUE(storage.set(kMemoryLimitKey, "1"));
    const std::string id = openDoc(wideVoteLines(5));
    wait(store->compute());
    EXPECT_FALSE(state(id).result);
    EXPECT_EQ(state(id).computeError,
              std::vector<std::string>{"分析所需内存超出上限（1 MB），已停止：请拆分或简化模型"});
}

// The whole text must be a positive number: a sign, a leading space or a unit such as "12MB" gives
// the fallback. "1" becomes 1 << 20, or 1048576 bytes. The long row of nines would exceed 64 bits
// once multiplied by that factor, so it falls back too.
TEST(AnalysisMemoryLimit, ReadsWholeMebibytesOrFallsBackToTheHostsShare) {
    const std::size_t fallback = host::default_memory_limit();
    const struct {
        std::optional<std::string> stored;
        std::size_t expected;
    } cases[] = {
        {std::nullopt, fallback},
        {"512", std::size_t{512} << 20},
        {"1", std::size_t{1} << 20},
        {"0", fallback},
        {"-5", fallback},
        {"abc", fallback},
        {"12MB", fallback},
        {"", fallback},
        {" 5", fallback},
        {"99999999999999", fallback},
    };
    for (const auto& c : cases) {
        MemoryKeyValueStore storage;
        if (c.stored) storage.set(kMemoryLimitKey, *c.stored);
        EXPECT_EQ(analysisMemoryLimit(storage), c.expected) << c.stored.value_or("(absent)");
    }
}

} // namespace
} // namespace zorvi::ui::testing
