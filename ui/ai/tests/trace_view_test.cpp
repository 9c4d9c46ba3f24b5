// The trace log view over a recorder of its own: header count, empty note,
// rows that follow the recorder as it streams, copying, clearing and
// keeping to the bottom.
#include "ui/ai/trace/assistant_trace.hpp"
#include "ui/ai/widgets/trace_pane.hpp"
#include "ui/ai/widgets/trace_view.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zorvi::ui::ai {
namespace {

using namespace std::chrono_literals;

class TraceViewTest : public ::testing::Test {
protected:
    // clock, trace and view are each built on the one before, so their order must stay. The clock
    // starts at 480000 hours, which is exactly 20000 days, after the epoch.
    FixedClock clock{std::chrono::system_clock::time_point{} + 480000h};
    AssistantTrace trace{clock};
    TraceView view{trace};

    TraceViewTest() {
        view.resize(700, 300);
        view.show();
        trace.setEnabled(true);
    }

    // Lets the recorder's pending notification reach the view.
    void settle() {
        // The spy is made only now, so the notification must still be pending: a signal sent
        // earlier is missed and the wait fails after two seconds. Call this once after a batch of
        // recordings, not after each one and not without any.
        QSignalSpy changes(&trace, &AssistantTrace::changed);
        ASSERT_TRUE(changes.wait(2000));
    }
    std::string count() const {
        return view.findChild<QLabel*>("trace-count")->text().toStdString();
    }
    // These are the rows as laid out by the pane, not the recorder's entries. The reference
    // follows the live rows, so values needed for a later comparison must be copied out.
    const std::vector<TraceRow>& rows() const { return view.pane()->rows().rows(); }
    QScrollBar* scrollBar() const { return view.pane()->verticalScrollBar(); }
    // The assertion leaves only this helper; a missing button fails the test but does not stop it.
    void click(const char* name) {
        auto* button = view.findChild<QPushButton*>(name);
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void recordLines(int n) {
        for (int i = 0; i < n; ++i) trace.info("第 " + std::to_string(i) + " 行");
    }
};

TEST_F(TraceViewTest, EmptyLogShowsTheNote) {
    EXPECT_EQ(count(), "0 条");
    EXPECT_TRUE(view.pane()->showsEmptyNote());
    EXPECT_EQ(view.findChild<QLabel*>("trace-subtitle")->text().toStdString(),
              "· 实时原始回复 / 工具调用 / 结果 / 催促");
}

TEST_F(TraceViewTest, StreamedPiecesGrowTheirRowInPlace) {
    trace.user("画一个泵站的事故树");
    trace.round(0);
    trace.appendReply("好的");
    settle();
    EXPECT_EQ(count(), "3 条");
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_FALSE(view.pane()->showsEmptyNote());
    // Copied by value, because the layout changes with the next pieces.
    const qreal roundTop = rows()[1].top;
    // The clock stands still, so one time text serves both rows.
    const std::string time = traceTimeText(trace.snapshot()[0].t);
    EXPECT_EQ(rows()[0].body->text().toStdString(),
              "▸ 用户 · " + time + "\u3000画一个泵站的事故树");
    EXPECT_EQ(rows()[1].body->text().toStdString(), "── 第 1 轮 · " + time + " ──");

    // Reply pieces join the open reply row even with a tool call between them. Six recordings in
    // all therefore give four rows: user, round, reply and tool call.
    trace.appendReply("，先看顶事件\n再拆分");
    trace.toolCall("get_tree", "{}");
    trace.appendReply("。");
    settle();
    EXPECT_EQ(count(), "4 条");
    ASSERT_EQ(rows().size(), 4u);
    EXPECT_EQ(rows()[2].tag.toStdString(), "回复");
    EXPECT_EQ(rows()[2].body->text(), QStringLiteral("好的，先看顶事件\u2028再拆分。"))
        << "the line break is kept inside the row";
    // The newline was turned into U+2028, at which Qt breaks the line without starting a new
    // paragraph, hence two lines in one row.
    EXPECT_EQ(rows()[2].body->lineCount(), 2);
    // 10 per line is a loose lower bound: with two lines, the next row must start more than 20
    // below the top of the reply. It proves that the rows below moved down without depending on
    // the font.
    EXPECT_GT(rows()[3].top, rows()[2].top + rows()[2].body->lineCount() * 10.0);
    EXPECT_EQ(rows()[1].top, roundTop) << "rows above a grown one stay";
    EXPECT_EQ(rows()[3].body->text().toStdString(), "get_tree({})");
}

TEST_F(TraceViewTest, AnEmptyTextShowsADot) {
    trace.error("");
    settle();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].body->text().toStdString(), "·");
}

TEST_F(TraceViewTest, CopyPutsTheLogTextOnTheClipboard) {
    trace.user("你好");
    trace.round(0);
    trace.appendReasoning("想一想");
    trace.toolResult("add_node", false, "父节点不存在");
    settle();
    // Emptied first, so text left over from before cannot satisfy the comparison.
    QGuiApplication::clipboard()->clear();
    click("trace-copy");
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(copied, traceLogText(trace.snapshot()));
    // The comparison above would follow any change in traceLogText; this literal fixes the form of
    // a failed result.
    EXPECT_NE(copied.find("结果 #1 ✗ add_node → 父节点不存在"), std::string::npos) << copied;
}

TEST_F(TraceViewTest, ClearEmptiesTheRecorderAndTheView) {
    recordLines(5);
    settle();
    click("trace-clear");
    EXPECT_TRUE(trace.snapshot().empty());
    EXPECT_EQ(count(), "0 条") << "clearing shows at once";
    EXPECT_TRUE(view.pane()->showsEmptyNote());
    // The scroll range must collapse along with the rows, or the view could be scrolled over
    // nothing.
    EXPECT_EQ(scrollBar()->maximum(), 0);
}

TEST_F(TraceViewTest, TheCapDropsTheTopRows) {
    // The log keeps 3000 entries and ids start at 1, so the 3001st recording pushes out id 1 and
    // leaves id 2 on top.
    recordLines(3001);
    settle();
    EXPECT_EQ(count(), "3000 条");
    ASSERT_EQ(rows().size(), 3000u);
    EXPECT_EQ(rows().front().id, 2);
    // Dropping rows must also move the rest up, so that the first one left starts at 0 again.
    EXPECT_EQ(rows().front().top, 0);

    // Now the view is already full when the batch arrives. Of 3011 recordings the last 3000
    // remain, so the first id is 3011 - 3000 + 1 = 12.
    recordLines(10);
    settle();
    ASSERT_EQ(rows().size(), 3000u);
    EXPECT_EQ(rows().front().id, 12);
    EXPECT_EQ(rows().front().top, 0);
}

TEST_F(TraceViewTest, KeepsToTheBottomUnlessScrolledAway) {
    recordLines(100);
    settle();
    // Without overflow, value and maximum would both be 0 and the checks for following the bottom
    // would prove nothing.
    ASSERT_GT(scrollBar()->maximum(), 0);
    EXPECT_EQ(scrollBar()->value(), scrollBar()->maximum());

    // Where the bar stands when new lines arrive decides whether the view follows. A gap of 20
    // still counts as the bottom and a gap of 100 does not, so the limit lies between them.
    scrollBar()->setValue(scrollBar()->maximum() - 20);
    recordLines(5);
    settle();
    EXPECT_EQ(scrollBar()->value(), scrollBar()->maximum()) << "20 px away still follows";

    const int away = scrollBar()->maximum() - 100;
    scrollBar()->setValue(away);
    recordLines(5);
    settle();
    // New rows are added below and the cap is far off at 110 lines, so an unchanged value means
    // that the same rows stay in sight.
    EXPECT_EQ(scrollBar()->value(), away) << "the reader scrolled up stays put";
    EXPECT_LT(scrollBar()->value(), scrollBar()->maximum());
}

} // namespace
} // namespace zorvi::ui::ai
