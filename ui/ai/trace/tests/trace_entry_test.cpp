// The texts of trace entries: tags, local times, the stored texts and the
// copied log.
#include "ui/ai/trace/trace_entry.hpp"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace zorvi::ui::ai {
namespace {

// 2026-03-05 01:02:03.045 UTC.
constexpr std::int64_t kInstant = 1772672523045;

// Fixture that pins the process to one fixed time zone, so the expected clock times hold on
// whatever machine runs the tests.
class TraceEntryTest : public ::testing::Test {
protected:
    // China Standard Time, eight hours east of UTC (POSIX writes the sign reversed).
    void SetUp() override {
        // getenv may return a pointer into the environment that the setenv below invalidates, so
        // the old value is copied into a string first.
        const char* old = std::getenv("TZ");
        savedTz_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("TZ", "CST-8", 1);
        // localtime_r need not look at TZ again by itself; tzset makes the C library take over the
        // new zone.
        tzset();
    }
    void TearDown() override {
        // An unset TZ is not the same as an empty one, so the two cases are restored differently.
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> savedTz_;
};

// kInstant is 01:02:03.045 UTC and so 09:02:03.045 here. Fifteen hours more wrap past midnight to
// hour 00, and 45 + 954 gives the largest millisecond part, 999.
TEST_F(TraceEntryTest, TimesAreLocalWithMilliseconds) {
    EXPECT_EQ(traceTimeText(kInstant), "09:02:03.045");
    EXPECT_EQ(traceTimeText(kInstant - 45), "09:02:03.000");
    EXPECT_EQ(traceTimeText(kInstant + 15 * 3600 * 1000 + 954), "00:02:03.999");
    EXPECT_EQ(traceTimeText(-1), "07:59:59.999") << "before the epoch the milliseconds count up";
}

TEST_F(TraceEntryTest, LogLinesNumberTheRoundExceptForUserAndRound) {
    struct Case {
        TraceKind kind;
        int round;
        std::string text;
        std::string line;
    };
    // Rounds are stored from 0 and printed from 1, so round 4 reads #5. The user and round cases
    // carry round 2 to show that it is left out. An empty text still leaves the space after the
    // number.
    const std::vector<Case> cases{
        {TraceKind::User, 2, "画一棵树", "[09:02:03.045] 用户 画一棵树"},
        {TraceKind::Round, 2, "第 3 轮", "[09:02:03.045] 轮 第 3 轮"},
        {TraceKind::Reply, 0, "好的", "[09:02:03.045] 回复 #1 好的"},
        {TraceKind::Reasoning, 1, "先看顶事件", "[09:02:03.045] 思考 #2 先看顶事件"},
        {TraceKind::ToolCall, 4, "get_tree({})", "[09:02:03.045] 调用 #5 get_tree({})"},
        {TraceKind::ToolResult, 0, "✓ get_tree → ok", "[09:02:03.045] 结果 #1 ✓ get_tree → ok"},
        {TraceKind::Usage, 9, "u", "[09:02:03.045] 用量 #10 u"},
        {TraceKind::Error, 0, "超时", "[09:02:03.045] 错误 #1 超时"},
        {TraceKind::Info, 0, "", "[09:02:03.045] 信息 #1 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(traceLogLine({1, kInstant, c.round, c.kind, c.text}), c.line) << c.line;
}

TEST_F(TraceEntryTest, LogTextJoinsLinesAndKeepsLineBreaksInTexts) {
    const std::vector<TraceEntry> entries{
        {1, kInstant, 0, TraceKind::Round, "第 1 轮"},
        {2, kInstant + 1, 0, TraceKind::Reply, "第一行\n第二行"},
        {3, kInstant + 2, 0, TraceKind::Info, "完"},
    };
    EXPECT_EQ(traceLogText(entries), "[09:02:03.045] 轮 第 1 轮\n"
                                     "[09:02:03.046] 回复 #1 第一行\n第二行\n"
                                     "[09:02:03.047] 信息 #1 完");
    // No entries give an empty text, while one entry gives its line without a line feed at the
    // end.
    EXPECT_EQ(traceLogText({}), "");
    EXPECT_EQ(traceLogText({{5, kInstant, 0, TraceKind::Info, ""}}), "[09:02:03.045] 信息 #1 ");
}

TEST(TraceTexts, RecordedTexts) {
    EXPECT_EQ(traceRoundText(0), "第 1 轮");
    EXPECT_EQ(traceRoundText(19), "第 20 轮");
    EXPECT_EQ(traceToolCallText("add_node", R"({"parent":"T"})"), R"(add_node({"parent":"T"}))");
    EXPECT_EQ(traceToolResultText("add_node", true, "已添加 M1"), "✓ add_node → 已添加 M1");
    EXPECT_EQ(traceToolResultText("delete_node", false, "节点不存在"),
              "✗ delete_node → 节点不存在");
}

TEST(TraceTexts, UsageRoundsTheCachedShare) {
    struct Case {
        std::uint64_t prompt, completion, cached;
        std::string text;
    };
    // A prompt of 0 must give 0% even when the cached count is not 0, and counts beyond 32 bits
    // must come through whole.
    const std::vector<Case> cases{
        {1000, 80, 250, "输入 1000（缓存命中 250=25%）· 输出 80"},
        {0, 12, 0, "输入 0（缓存命中 0=0%）· 输出 12"},
        {0, 12, 5, "输入 0（缓存命中 5=0%）· 输出 12"},
        {3, 1, 1, "输入 3（缓存命中 1=33%）· 输出 1"},
        {3, 1, 2, "输入 3（缓存命中 2=67%）· 输出 1"},
        {8, 0, 1, "输入 8（缓存命中 1=13%）· 输出 0"}, // 12.5 rounds up
        {40000000000, 7, 40000000000, "输入 40000000000（缓存命中 40000000000=100%）· 输出 7"},
    };
    for (const Case& c : cases) EXPECT_EQ(traceUsageText(c.prompt, c.completion, c.cached), c.text);
}

} // namespace
} // namespace zorvi::ui::ai
