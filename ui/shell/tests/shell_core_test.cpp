/*
 * Checks the shell's decisions that need no window: wording of save times, tab titles, the status
 * summary, the action for a key chord and the payload of a menu item. Most tests walk a table and
 * add the row's name or input to the failure message, so a broken row can be told from its
 * neighbours.
 */
#include "tests/support/editing_fixtures.hpp"
#include "ui/shell/menu_model.hpp"
#include "ui/shell/relative_time.hpp"
#include "ui/shell/shortcut_map.hpp"
#include "ui/shell/status_summary.hpp"
#include "ui/shell/tab_title.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

using testing::doc;

// Elapsed time is rounded down to its unit, and the rows sit on both sides of each change of unit:
// 59 minutes and 59.999 seconds is still 59 minutes, 48 hours is the first value counted in days,
// and 7 days is the first shown as a date.
TEST(RelativeSaveTime, WordsTheElapsedTime) {
    constexpr double minute = 60000;
    const CivilDate saved{2024, 5, 1};
    const struct {
        double elapsedMs;
        const char* text;
    } cases[] = {
        {-5 * minute, "刚刚"}, // a clock set back
        {0, "刚刚"},
        {59999, "刚刚"},
        {minute, "1 分钟前"},
        {59 * minute + 59999, "59 分钟前"},
        {60 * minute, "1 小时前"},
        {90 * minute, "1 小时前"},
        {23 * 60 * minute + 59 * minute, "23 小时前"},
        {24 * 60 * minute, "昨天"},
        {30 * 60 * minute, "昨天"},
        {47 * 60 * minute + 59 * minute, "昨天"},
        {48 * 60 * minute, "2 天前"},
        {6 * 24 * 60 * minute + 23 * 60 * minute, "6 天前"},
        {7 * 24 * 60 * minute, "2024/5/1"},
        {400 * 24 * 60 * minute, "2024/5/1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(relativeSaveTime(c.elapsedMs, saved), c.text) << c.elapsedMs;
}

// Thirty days is past the seven-day limit, so the date itself is shown.
TEST(RelativeSaveTime, TwoDigitMonthsAndDaysHaveNoPadding) {
    EXPECT_EQ(relativeSaveTime(30.0 * 24 * 3600 * 1000, {2023, 12, 25}), "2023/12/25");
}

// The rows with a path carry a project name as well, which shows that the file's stem wins while
// it is not empty. A name that is not a string, such as 3, counts as no name.
TEST(TabTitle, FromTheFileOrTheProjectName) {
    const struct {
        std::optional<std::string> path;
        Json meta;
        const char* title;
    } cases[] = {
        {"/home/a/plan.v2.zorvi", Json{{"name", "x"}}, "plan.v2"},
        {"C:\\work\\泵站.zorvi", Json{{"name", "x"}}, "泵站"},
        {"/home/a/noext", Json{{"name", "x"}}, "noext"},
        {"/home/a/.zorvi", Json{{"name", "备用名"}}, "备用名"},
        {std::nullopt, Json{{"name", "草稿"}}, "草稿"},
        {std::nullopt, Json{{"name", ""}}, "未命名"},
        {std::nullopt, Json::object(), "未命名"},
        {std::nullopt, Json{{"name", 3}}, "未命名"},
    };
    for (const auto& c : cases) EXPECT_EQ(tabTitle(c.path, c.meta), c.title) << c.meta.dump();
}

TEST(StatusSummary, CountsNodesAndDescribesSelectionAndResult) {
    DocState state;
    // T, M1 and M2 have children and make the three gates; X1, X2, X3 and D1 are four leaves until
    // C1 joins them.
    state.project =
        doc({"T or M1 M2", "M1 and X1 X2", "M2 or X3 D1", "X1 [泵失效]", "X2", "X3", "D1"});
    // One leaf more: five leaves in all.
    state.project.nodes = state.project.nodes.set(testing::parseNode("C1"));
    // Without a selection or a result, both optionals must stay empty, and the counts must add up:
    // 3 + 5 = 8.
    StatusSummary summary = summarizeForStatus(state);
    EXPECT_EQ(summary.nodes, 8u);
    EXPECT_EQ(summary.gates, 3u);
    EXPECT_EQ(summary.events, 5u);
    EXPECT_EQ(summary.displayText, "完整");
    EXPECT_FALSE(summary.selection);
    EXPECT_FALSE(summary.result);

    state.displayMode = DisplayMode::Transfer;
    state.selectedPath = std::vector<std::string>{"T", "M1", "X1"};
    // The state shares this object, so the probabilities filled in further down reach the next
    // summary without another assignment.
    auto result = std::make_shared<engine::AnalyzeResult>();
    result->min_cut_sets = {{"X1", "X2"}, {"X3"}, {"D1"}};
    state.result = result;
    summary = summarizeForStatus(state);
    EXPECT_EQ(summary.displayText, "转移");
    ASSERT_TRUE(summary.selection);
    EXPECT_EQ(summary.selection->label, "泵失效");
    EXPECT_EQ(summary.selection->id, "X1");
    EXPECT_EQ(summary.selection->kindName, "基本事件");
    ASSERT_TRUE(summary.result);
    EXPECT_FALSE(summary.result->topProbability);
    EXPECT_EQ(summary.result->cutSets, 3u);

    // The first member is the top probability: 0.00123 is written as 1.23×10⁻³.
    result->quantitative = engine::Quantitative{0.00123, {}, {}, {}};
    summary = summarizeForStatus(state);
    EXPECT_EQ(summary.result->topProbability, "1.23×10⁻³");

    // A selection whose node has gone shows nothing rather than a stale id.
    state.selectedPath = std::vector<std::string>{"T", "M9"};
    EXPECT_FALSE(summarizeForStatus(state).selection);
}

// Each case pairs a chord with a view, which is the platform and the number of open tabs; zero
// tabs means the welcome page. Empty braces as the expected action mean that the chord does
// nothing.
TEST(ShortcutMap, DecidesByKeyModifiersPlatformAndTabs) {
    using Kind = ShortcutAction::Kind;
    constexpr auto other = ShellPlatform::Other;
    constexpr auto mac = ShellPlatform::Mac;
    struct Case {
        const char* name;
        KeyChord chord;
        ShellView view;
        ShortcutAction expected;
    };
    // The flags after the key are ⌘, Ctrl, Shift and Alt, in that order, so this helper sets the
    // second and the next one the first.
    const auto ctrl = [](char key, bool shift = false) {
        return KeyChord{key, false, true, shift};
    };
    const auto cmd = [](char key, bool shift = false) { return KeyChord{key, true, false, shift}; };
    const Case cases[] = {
        {"undo", ctrl('Z'), {other, 1}, {Kind::Undo}},
        {"redo", ctrl('Z', true), {other, 1}, {Kind::Redo}},
        {"undo needs the workspace", ctrl('Z'), {other, 0}, {}},
        {"undo with ⌘ on macOS", cmd('Z'), {mac, 1}, {Kind::Undo}},
        {"no modifier", KeyChord{'Z'}, {other, 1}, {}},
        {"save in the workspace", ctrl('S'), {other, 2}, {Kind::Save}},
        {"save on the welcome page", ctrl('S'), {other, 0}, {Kind::Save}},
        {"welcome save refuses Shift", ctrl('S', true), {other, 0}, {}},
        {"welcome save refuses Alt", KeyChord{'S', false, true, false, true}, {other, 0}, {}},
        {"welcome save refuses ⌘ with Ctrl", KeyChord{'S', true, true}, {other, 0}, {}},
        {"no welcome save on macOS", KeyChord{'S', false, true}, {mac, 0}, {}},
        {"⌘S belongs to the native menu", cmd('S'), {mac, 1}, {}},
        {"⌘O belongs to the native menu", cmd('O'), {mac, 0}, {}},
        {"open", ctrl('O'), {other, 1}, {Kind::Open}},
        {"new tab", ctrl('T'), {other, 1}, {Kind::NewTab}},
        {"new tab needs the workspace", ctrl('T'), {other, 0}, {}},
        {"close tab", ctrl('W'), {other, 1}, {Kind::CloseActiveTab}},
        {"first tab", ctrl('1'), {other, 3}, {Kind::SwitchToTab, 0}},
        {"third tab", ctrl('3'), {other, 3}, {Kind::SwitchToTab, 2}},
        {"no fourth tab", ctrl('4'), {other, 3}, {}},
        {"next tab", ctrl('\t'), {other, 2}, {Kind::NextTab}},
        {"previous tab", ctrl('\t', true), {other, 2}, {Kind::PreviousTab}},
        {"⌘Tab is the system's", cmd('\t'), {mac, 2}, {}},
        {"Ctrl+N", ctrl('N'), {other, 0}, {Kind::NewTab}},
        {"Ctrl+Shift+N", ctrl('N', true), {other, 0}, {}},
        {"Ctrl+N on macOS is the menu's", cmd('N'), {mac, 0}, {}},
        {"Ctrl+E", ctrl('E'), {other, 1}, {Kind::Export}},
        {"Alt+Ctrl+E", KeyChord{'E', false, true, false, true}, {other, 1}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(shortcutFor(c.chord, c.view), c.expected) << c.name;
}

// Help items have hyphens in their ids and colons in their payloads. A payload is not accepted as
// an id, which is why "help:usage" gives nothing, just like items that send no payload.
TEST(MenuModel, NativeItemsSendTheirPayloads) {
    const struct {
        const char* item;
        std::optional<std::string> payload;
    } cases[] = {
        {"new", "new"},
        {"open", "open"},
        {"save", "save"},
        {"export", "export"},
        {"about", "about"},
        {"check-update", "check-update"},
        {"help-usage", "help:usage"},
        {"help-privacy", "help:privacy"},
        {"help-terms", "help:terms"},
        {"help:usage", std::nullopt},
        {"quit", std::nullopt},
        {"select-all", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(menuActionPayload(c.item), c.payload) << c.item;
}

} // namespace
} // namespace zorvi::ui
