// The recorder: nothing while off, one growing reply and reasoning entry per
// round, the 3000-entry cap, the version, and the notification coalesced on
// its timer while switching and clearing tell at once.
#include "ui/ai/trace/assistant_trace.hpp"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zorvi::ui::ai {
namespace {

using namespace std::chrono_literals;

// A whole number of milliseconds, so the recorder's times can be compared exactly as kStart plus
// an offset.
constexpr std::int64_t kStart = 1772672523045;

// Runs a recorder of its own on a clock that moves only when a test moves it, so the times and ids
// in the expected entries are exact.
class AssistantTraceTest : public ::testing::Test {
protected:
    // The order of these members matters: trace refers to clock and changes watches trace, so each
    // is built after what it needs and destroyed before it.
    FixedClock clock{std::chrono::system_clock::time_point{std::chrono::milliseconds(kStart)}};
    AssistantTrace trace{clock};
    QSignalSpy changes{&trace, &AssistantTrace::changed};

    std::vector<TraceKind> kinds() const {
        std::vector<TraceKind> out;
        for (const TraceEntry& entry : trace.snapshot()) out.push_back(entry.kind);
        return out;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const TraceEntry& entry : trace.snapshot()) out.push_back(entry.text);
        return out;
    }
    // Records one call of every kind.
    void recordEveryKind() {
        // The order of the calls is the order of kinds and texts that EachKindRecordsItsText
        // expects.
        trace.user("u");
        trace.round(0);
        trace.appendReply("r");
        trace.appendReasoning("s");
        trace.toolCall("get_tree", "{}");
        trace.toolResult("get_tree", true, "ok");
        trace.usage(10, 2, 5);
        trace.error("e");
        trace.info("i");
    }
};

// The calls made while off must leave no trace later either: the first entry after switching on
// has id 1, so they used up no id.
TEST_F(AssistantTraceTest, OffRecordsNothingAndOnShowsOnlyWhatFollows) {
    EXPECT_FALSE(trace.enabled());
    recordEveryKind();
    EXPECT_TRUE(trace.snapshot().empty());
    EXPECT_EQ(trace.version(), 0u);

    trace.setEnabled(true);
    // Moved after switching on, so that the expected time shows the entry takes the clock at
    // recording, not at switching.
    clock.time += 5ms;
    trace.info("开始");
    const std::vector<TraceEntry> entries = trace.snapshot();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], (TraceEntry{1, kStart + 5, 0, TraceKind::Info, "开始"}));
}

TEST_F(AssistantTraceTest, EachKindRecordsItsText) {
    trace.setEnabled(true);
    recordEveryKind();
    EXPECT_EQ(kinds(), (std::vector<TraceKind>{TraceKind::User, TraceKind::Round, TraceKind::Reply,
                                               TraceKind::Reasoning, TraceKind::ToolCall,
                                               TraceKind::ToolResult, TraceKind::Usage,
                                               TraceKind::Error, TraceKind::Info}));
    // Rounds are counted from 0 but shown from 1, so round(0) reads 第 1 轮. In the usage text 5
    // cached of 10 prompt tokens give 50%.
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"u", "第 1 轮", "r", "s", "get_tree({})", "✓ get_tree → ok",
                                        "输入 10（缓存命中 5=50%）· 输出 2", "e", "i"}));
}

// Replies and reasoning arrive interleaved, yet each kind grows its own entry within a round. The
// twelve calls after switching on that record something end in seven entries: round, reasoning,
// reply, tool call, round, user, reply.
TEST_F(AssistantTraceTest, StreamedPiecesGrowOneEntryPerRound) {
    trace.setEnabled(true);
    trace.round(0);
    clock.time += 10ms;
    trace.appendReasoning("先");
    trace.appendReply("好");
    clock.time += 10ms;
    trace.appendReply("的，");
    trace.appendReasoning("想");
    trace.appendReply("马上画");
    trace.toolCall("add_node", "{}");
    trace.appendReply("。"); // after a tool call the round's reply still grows
    // A new round closes the open reply, so the next piece starts entry 7 instead of growing entry
    // 3.
    trace.round(1);
    trace.user("再来");
    trace.appendReply("第二轮");

    const std::vector<TraceEntry> entries = trace.snapshot();
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[1], (TraceEntry{2, kStart + 10, 0, TraceKind::Reasoning, "先想"}))
        << "an entry keeps the time of its first piece";
    EXPECT_EQ(entries[2], (TraceEntry{3, kStart + 10, 0, TraceKind::Reply, "好的，马上画。"}));
    EXPECT_EQ(entries[4], (TraceEntry{5, kStart + 20, 1, TraceKind::Round, "第 2 轮"}));
    EXPECT_EQ(entries[5].round, 1);
    EXPECT_EQ(entries[6], (TraceEntry{7, kStart + 20, 1, TraceKind::Reply, "第二轮"}));
}

TEST_F(AssistantTraceTest, KeepsTheNewest3000AndIdsCountOn) {
    trace.setEnabled(true);
    trace.round(0);
    // The round takes id 1 and these take 2 to 3001, one entry over the cap, so the round is
    // dropped and the text "1" becomes the oldest.
    for (int i = 1; i <= 3000; ++i) trace.info(std::to_string(i));
    std::vector<TraceEntry> entries = trace.snapshot();
    ASSERT_EQ(entries.size(), 3000u);
    EXPECT_EQ(entries.front().text, "1") << "the round entry was the 3001st from the end";
    EXPECT_EQ(entries.back().id, 3001);

    trace.clear();
    trace.info("after");
    entries = trace.snapshot();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, 3002) << "clearing does not restart the ids";
}

// The open reply is the oldest entry, so the 3000 that follow push it out. The next piece must
// then open a new entry rather than be lost or land in another one.
TEST_F(AssistantTraceTest, AReplyWhoseEntryWasDroppedGoesOnInANewOne) {
    trace.setEnabled(true);
    trace.appendReply("早");
    for (int i = 0; i < 3000; ++i) trace.info("x");
    trace.appendReply("晚");
    const std::vector<TraceEntry> entries = trace.snapshot();
    // Still 3000, because the new reply pushed out the oldest "x".
    ASSERT_EQ(entries.size(), 3000u);
    EXPECT_EQ(entries.back().text, "晚");
}

// No round is started between the pieces, so clear() alone has to end the open reply and
// reasoning.
TEST_F(AssistantTraceTest, ClearForgetsTheRoundsReplyAndReasoning) {
    trace.setEnabled(true);
    trace.appendReply("a");
    trace.appendReasoning("b");
    trace.clear();
    EXPECT_TRUE(trace.snapshot().empty());
    trace.appendReply("c");
    trace.appendReasoning("d");
    EXPECT_EQ(texts(), (std::vector<std::string>{"c", "d"}));
}

TEST_F(AssistantTraceTest, EveryChangeMovesTheVersionOn) {
    std::uint64_t last = trace.version();
    // Compares with the version at the last check and then stores the current one, so each
    // expectation covers just the step before it. It asks for growth, not for an exact amount.
    const auto movedOn = [&] {
        const bool moved = trace.version() > last;
        last = trace.version();
        return moved;
    };
    trace.setEnabled(true);
    EXPECT_TRUE(movedOn()) << "switching on";
    trace.appendReply("a");
    EXPECT_TRUE(movedOn()) << "a new reply entry";
    trace.appendReply("b");
    EXPECT_TRUE(movedOn()) << "a piece on the same entry";
    trace.round(1);
    EXPECT_TRUE(movedOn()) << "a round";
    // Clearing empties the log but must not take the version back, or a listener comparing
    // versions could miss it.
    trace.clear();
    EXPECT_TRUE(movedOn()) << "clearing";
    trace.setEnabled(true);
    EXPECT_FALSE(movedOn()) << "switching to the same state";
    trace.setEnabled(false);
    EXPECT_TRUE(movedOn()) << "switching off";
    trace.info("ignored");
    EXPECT_FALSE(movedOn()) << "recording while off";
}

TEST_F(AssistantTraceTest, RecordingTellsOnceAfterTheDelay) {
    trace.setEnabled(true);
    // Switching on has already sent one signal; it is dropped so that the counts below belong to
    // recording alone.
    changes.clear();
    for (int i = 0; i < 200; ++i) trace.appendReply("片");
    trace.toolCall("get_tree", "{}");
    // Handles events that are already due, so a signal sent or queued without the delay would show
    // up here.
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.size(), 0) << "nothing before the timer runs";

    // The wait ends at the first signal; 2000 ms is just the upper limit. The 201 calls above
    // share that one signal.
    ASSERT_TRUE(changes.wait(2000));
    EXPECT_EQ(changes.size(), 1);
    // Sizes are in bytes, so the length of one piece is measured rather than taken as 1. All 200
    // pieces must be in the first entry.
    EXPECT_EQ(texts().front().size(), 200 * std::string("片").size());

    trace.info("下一批");
    // Recording does not signal from within the call, so the count still stands at 1.
    EXPECT_EQ(changes.size(), 1);
    ASSERT_TRUE(changes.wait(2000)) << "a later record schedules a new notification";
    EXPECT_EQ(changes.size(), 2);
}

// Nothing here runs the event loop, so the signals counted were sent within the calls themselves.
TEST_F(AssistantTraceTest, SwitchingAndClearingTellAtOnce) {
    QSignalSpy switches{&trace, &AssistantTrace::enabledChanged};
    trace.setEnabled(true);
    EXPECT_EQ(changes.size(), 1);
    ASSERT_EQ(switches.size(), 1);
    EXPECT_EQ(switches[0][0].toBool(), true);

    trace.setEnabled(true);
    EXPECT_EQ(switches.size(), 1) << "no change, no signal";

    // Starts the timer, so that clear() meets a pending notification.
    trace.info("x");
    trace.clear();
    EXPECT_EQ(changes.size(), 2) << "clearing tells at once, taking the pending notification along";

    trace.setEnabled(false);
    EXPECT_EQ(changes.size(), 3);
    ASSERT_EQ(switches.size(), 2);
    // The first index is the emission, the second its argument: the second switch carried false.
    EXPECT_EQ(switches[1][0].toBool(), false);
}

// Relies on no other test in this process switching the shared recorder on; the fixture above uses
// its own object.
TEST(AssistantTraceProcess, OneRecorderStartingOff) {
    EXPECT_EQ(&assistantTrace(), &assistantTrace());
    EXPECT_FALSE(assistantTrace().enabled());
}

} // namespace
} // namespace zorvi::ui::ai
