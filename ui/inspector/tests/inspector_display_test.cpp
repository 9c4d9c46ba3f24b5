// What the inspector shows for the selection, when it rebuilds, and the
// actions whose availability depends on the node.
#include "ui/inspector/tests/inspector_fixture.hpp"

#include <QComboBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>

namespace zorvi::ui::testing {
namespace {

// ---- blocks by kind ----

struct KindCase {
    // The path from the top event down to the node, so the last entry is the node inspected: {"T",
    // "M1", "X1"} selects X1 where it hangs under M1.
    std::vector<std::string> selected;
    std::string title;
    bool gate; // gate type and condition blocks instead of the probability
};

// GoogleTest finds this function by its name and prints the row with it when a case fails. Without
// it a struct like this one is dumped as raw bytes.
void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.title;
}

class InspectorKindTest : public InspectorTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(InspectorKindTest, ShowsTheBlocksOfTheKind) {
    // One document serves the whole table. It holds one node of each kind, and the row picks the
    // kind through its path.
    start({"T or M1 D1", "M1 and X1 +C1", "X1", "D1", "C1"}, GetParam().selected);

    EXPECT_EQ(text("inspectorTitle"), GetParam().title);
    EXPECT_EQ(shows("inspectorGateType"), GetParam().gate);
    // The condition part has two forms, and either counts for a gate: T has no condition and
    // offers the add button, while M1 carries C1 and shows the box. A leaf must show neither.
    EXPECT_EQ(shows("inspectorConditionBox") || shows("inspectorAddCondition"), GetParam().gate);
    EXPECT_EQ(shows("inspectorProb"), !GetParam().gate);
    EXPECT_TRUE(shows("inspectorExpandDirect") && shows("inspectorExpandFull"));
}

INSTANTIATE_TEST_SUITE_P(Table, InspectorKindTest,
                         ::testing::Values(KindCase{{"T"}, "T · 顶事件", true},
                                           KindCase{{"T", "M1"}, "M1 · 中间事件", true},
                                           KindCase{{"T", "M1", "X1"}, "X1 · 基本事件", false},
                                           KindCase{{"T", "D1"}, "D1 · 未展开事件", false},
                                           KindCase{{"T", "M1", "C1"}, "C1 · 条件事件", false}));

TEST_F(InspectorTest, WithoutANodeShowsNoSelection) {
    // No line of the document defines X9, so this path leads to no node. It must read the same as
    // having no path at all, which is checked next.
    start({"T or X1", "X1"}, {"T", "X9"});
    EXPECT_EQ(text("inspectorEmpty"), "未选中节点");

    store->selectPath(std::nullopt);
    EXPECT_EQ(text("inspectorEmpty"), "未选中节点");
    EXPECT_FALSE(shows("inspectorTitle"));
}

struct ConditionCase {
    std::string gate;
    // Empty means that the note must not be visible, not that its text is blank.
    std::optional<std::string> note;
};

void PrintTo(const ConditionCase& c, std::ostream* out) {
    *out << c.gate;
}

class ConditionNoteTest : public InspectorTest,
                          public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionNoteTest, NamesTheConditionedGate) {
    // X1, X2 and C1 are defined in each case, even where the gate does not use them, so the gate
    // line alone decides the result.
    start({GetParam().gate, "X1", "X2", "C1 [湿度高]"}, {"T"});

    // text() throws for a hidden widget, so visibility is asked first. Turning "hidden" into
    // nullopt lets one comparison check both presence and wording.
    const std::optional<std::string> shown = shows("inspectorConditionNote")
                                                 ? std::optional(text("inspectorConditionNote"))
                                                 : std::nullopt;
    EXPECT_EQ(shown, GetParam().note);
}

// Carrying a condition is not enough for a note: the vote gate has C1 attached and still expects
// none.
INSTANTIATE_TEST_SUITE_P(Table, ConditionNoteTest,
                         ::testing::Values(ConditionCase{"T and X1 +C1", "已附条件 → 条件与门"},
                                           ConditionCase{"T or X1 +C1", "已附条件 → 条件或门"},
                                           ConditionCase{"T vote2 X1 X2 +C1", std::nullopt},
                                           ConditionCase{"T or X1", std::nullopt},
                                           // A stale condition field is no condition.
                                           ConditionCase{"T or X1 ?C1", std::nullopt}));

TEST_F(InspectorTest, ConditionBoxShowsTheEventAndAddButtonOnlyWithout) {
    start({"T or X1 +C1", "X1", "C1 [湿度高]"}, {"T"});
    EXPECT_EQ(text("inspectorConditionId"), "C1");
    EXPECT_EQ(text("inspectorConditionLabel"), "湿度高");
    EXPECT_EQ(text("inspectorRemoveCondition"), "移除条件");
    EXPECT_FALSE(shows("inspectorAddCondition"));

    // The inspector is not reopened after this click, so the change from box to add button has to
    // come from the edit itself.
    QTest::mouseClick(&widget<QPushButton>("inspectorRemoveCondition"), Qt::LeftButton);

    EXPECT_FALSE(shows("inspectorConditionBox"));
    EXPECT_EQ(text("inspectorAddCondition"), "＋ 添加条件事件");
}

// ---- sharing ----

// X1 is drawn under M1, M2 and M3 (M4 is shared by all three).
const std::vector<std::string> kShared = {"T or M1 M2 M3", "M1 or M4", "M2 or M4",
                                          "M3 or M4",      "M4 or X1", "X1"};

TEST_F(InspectorTest, SharedNodeShowsNoticeAndDeleteEverywhere) {
    // The count is of places, not of parents. X1 has the single parent M4, but M4 hangs under M1,
    // M2 and M3, which gives three paths from T to X1.
    start(kShared, {"T", "M2", "M4", "X1"});

    EXPECT_EQ(text("inspectorSharedNotice"), "此节点在 3 处共享，编辑会同步到全部");
    EXPECT_EQ(text("inspectorDeleteEverywhere"), "从所有位置删除（3 处）");

    // Counted with every sub-tree drawn out, whatever the canvas shows: in
    // transfer mode, and with M4 cut out as a break block drawn once.
    store->setDisplayMode(DisplayMode::Transfer);
    EXPECT_EQ(text("inspectorSharedNotice"), "此节点在 3 处共享，编辑会同步到全部");
    store->setDisplayMode(DisplayMode::Full);
    store->toggleBreak("M4");
    // Makes sure the break really exists. Otherwise the unchanged count of 3 below would prove
    // nothing.
    ASSERT_TRUE(activeDoc().project.breaks.has_value());
    EXPECT_EQ(text("inspectorSharedNotice"), "此节点在 3 处共享，编辑会同步到全部");
    // Takes the break out of the history again, so that the two steps counted at the end are the
    // unlink and the delete.
    store->undo();

    // An edit elsewhere that keeps the same node selected is counted again.
    store->unlinkAt({"T", "M3", "M4"});
    // The selection must not have moved, or the new count could come from selecting again. With M4
    // gone from M3, the paths through M1 and M2 remain: 3 - 1 = 2.
    ASSERT_EQ(activeDoc().selectedPath, (std::vector<std::string>{"T", "M2", "M4", "X1"}));
    EXPECT_EQ(text("inspectorSharedNotice"), "此节点在 2 处共享，编辑会同步到全部");

    QTest::mouseClick(&widget<QPushButton>("inspectorDeleteEverywhere"), Qt::LeftButton);
    // X1 disappears from the document, while its parent M4 stays as a gate without children. Both
    // places go in one undo step.
    EXPECT_EQ(node("X1"), "(none)");
    EXPECT_EQ(node("M4"), "M4 or");
    EXPECT_EQ(undoSteps(), 2u);
}

TEST_F(InspectorTest, UnsharedNodeHasNoNoticeNorDeleteEverywhere) {
    start({"T or X1", "X1"}, {"T", "X1"});
    EXPECT_FALSE(shows("inspectorSharedNotice"));
    EXPECT_FALSE(shows("inspectorDeleteEverywhere"));
}

// ---- deleting one occurrence ----

struct DeleteCase {
    const char* name;
    std::vector<std::string> doc;
    std::vector<std::string> selected;
    bool enabled;
    // For a disabled button this equals `doc`, because the click must change nothing.
    std::vector<std::string> after; // the document after a click
};

void PrintTo(const DeleteCase& c, std::ostream* out) {
    *out << c.name;
}

class DeleteOccurrenceTest : public InspectorTest,
                             public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteOccurrenceTest, RemovesThisOccurrenceOnly) {
    const DeleteCase& c = GetParam();
    start(c.doc, c.selected);
    auto& button = widget<QPushButton>("inspectorDelete");
    // Checked before the click, since a disabled button ignores it and the document alone would
    // not show why it stayed the same.
    ASSERT_EQ(button.isEnabled(), c.enabled);

    QTest::mouseClick(&button, Qt::LeftButton);

    // Compares the whole document, so a node left behind without a parent, or one removed although
    // another gate uses it, is noticed.
    EXPECT_EQ(describe(activeDoc().project), c.after);
}

// In StillReachable X1 survives because M2 also lists it. In OnlyParent M1 was its last parent, so
// the event goes too. M1 stays in both, without children. The row names become test names, so they
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, DeleteOccurrenceTest,
    ::testing::Values(DeleteCase{"Top", {"T or X1", "X1"}, {"T"}, false, {"T or X1", "X1"}},
                      DeleteCase{"StillReachable",
                                 {"T or M1 M2", "M1 or X1", "M2 or X1", "X1"},
                                 {"T", "M1", "X1"},
                                 true,
                                 {"T or M1 M2", "M1 or", "M2 or X1", "X1"}},
                      DeleteCase{"OnlyParent",
                                 {"T or M1 M2", "M1 or X1", "M2 or X2", "X1", "X2"},
                                 {"T", "M1", "X1"},
                                 true,
                                 {"T or M1 M2", "M1 or", "M2 or X2", "X2"}}),
    [](const ::testing::TestParamInfo<DeleteCase>& row) { return row.param.name; });

// ---- rebuilding and updating ----

TEST_F(InspectorTest, AnotherNodeStartsFromItsOwnValues) {
    start({"T or X1 X2", "X1 [甲] 0.5", "X2 [乙]"}, {"T", "X1"});
    // Leaves unfinished text in the field of X1. X2 has no probability, so after the selection
    // moves, anything but an empty field would be text carried over from X1.
    QTest::keyClicks(&widget<QLineEdit>("inspectorProb"), "x");
    ASSERT_EQ(text("inspectorProb"), "0.5x");

    store->selectPath(std::vector<std::string>{"T", "X2"});

    EXPECT_EQ(text("inspectorTitle"), "X2 · 基本事件");
    EXPECT_EQ(text("inspectorName"), "乙");
    EXPECT_EQ(text("inspectorProb"), "");

    store->selectPath(std::vector<std::string>{"T"});
    EXPECT_EQ(widget<QComboBox>("inspectorGateType").currentText(), "或门");
    EXPECT_FALSE(shows("inspectorProb"));
}

TEST_F(InspectorTest, EditsOfTheSameNodeKeepTheFieldsBeingTyped) {
    start({"T or X1", "X1 [甲]"}, {"T", "X1"});
    // The address is kept to tell an updated inspector from a rebuilt one: after a rebuild the
    // lookup would find a different object, and the half-typed text would be lost.
    QLineEdit* prob = &widget<QLineEdit>("inspectorProb");
    QTest::keyClicks(prob, "1e"); // not a number yet: no probability

    // Goes through the store, like an edit made elsewhere. The name field has to follow it while
    // the probability field keeps "1e".
    store->rename("X1", "乙");

    EXPECT_EQ(&widget<QLineEdit>("inspectorProb"), prob);
    EXPECT_EQ(prob->text(), "1e");
    EXPECT_EQ(text("inspectorName"), "乙");
}

TEST_F(InspectorTest, UndoShowsTheRestoredValues) {
    start({"T or X1", "X1 [甲] 0.5"}, {"T", "X1"});
    QTest::keyClicks(&widget<QLineEdit>("inspectorName"), "B");
    // Selecting all and typing one character is one change. Together with the "B" before it that
    // makes two steps, hence the two undos.
    retype(widget<QLineEdit>("inspectorProb"), "2");

    store->undo();
    store->undo();

    EXPECT_EQ(text("inspectorName"), "甲");
    EXPECT_EQ(text("inspectorProb"), "0.5");
}

TEST_F(InspectorTest, SwitchingDocumentsShowsTheOtherDocumentsNode) {
    start({"T [火灾] or X1", "X1"}, {"T"});
    // Read before the second document opens, because opening makes that one active.
    const std::string first = store->activeId();
    openDocument({"T [触电] and X1", "X1"});
    // T has the same id and path in both documents, so an inspector that compared only the
    // selected path would miss the switch back.
    store->selectPath(std::vector<std::string>{"T"});
    EXPECT_EQ(text("inspectorName"), "触电");

    store->switchTab(first);

    EXPECT_EQ(text("inspectorName"), "火灾");
    EXPECT_EQ(widget<QComboBox>("inspectorGateType").currentText(), "或门");
}

// ---- keys ----

// The window's undo key reaches the document from inside a field, and
// plain typing never reaches a window shortcut.
TEST_F(InspectorTest, UndoKeyUndoesTheDocumentAndTypingTriggersNoShortcut) {
    start({"T or X1", "X1 [甲]"}, {"T", "X1"});
    // The shortcuts belong to the inspector, which is the top-level window here and stands in for
    // the application's window.
    QShortcut undo(QKeySequence(Qt::CTRL | Qt::Key_Z), inspector.get());
    QObject::connect(&undo, &QShortcut::activated, store.get(), &DocumentStore::undo);
    QShortcut fit(QKeySequence(Qt::Key_F), inspector.get());
    QSignalSpy fits(&fit, &QShortcut::activated);
    inspector->activateWindow();
    // Qt fires window shortcuts only in the active window, so without this wait the undo key might
    // do nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(inspector.get()));
    auto& name = widget<QLineEdit>("inspectorName");
    name.setFocus();

    // The same key as the `fit` shortcut. A focused line edit claims plain characters before
    // shortcuts are tried, so the letter must end up in the name.
    QTest::keyClicks(&name, "f");
    ASSERT_EQ(node("X1"), "X1 [甲f]");
    // A line edit has its own undo on this key. Had the field used it, the document would not have
    // gone back a step; the empty history at the end shows that it did.
    QTest::keyClick(&name, Qt::Key_Z, Qt::ControlModifier);

    EXPECT_EQ(fits.count(), 0);
    EXPECT_EQ(node("X1"), "X1 [甲]");
    EXPECT_EQ(name.text(), "甲");
    EXPECT_EQ(undoSteps(), 0u);
}

// ---- assistant ----

TEST_F(InspectorTest, AssistantButtonsAskForTheNodeAndWaitWhileItRuns) {
    start({"T or M1", "M1 [泄漏] or"}, {"T", "M1"});
    QSignalSpy asked(inspector.get(), &Inspector::expandRequested);

    QTest::mouseClick(&widget<QPushButton>("inspectorExpandDirect"), Qt::LeftButton);
    QTest::mouseClick(&widget<QPushButton>("inspectorExpandFull"), Qt::LeftButton);
    // The click after this must not ask again, so three clicks give two requests.
    inspector->setAssistantRunning(true);
    QTest::mouseClick(&widget<QPushButton>("inspectorExpandFull"), Qt::LeftButton);

    ASSERT_EQ(asked.count(), 2);
    const std::vector<std::string> direct = {"M1", "泄漏", "direct"};
    const std::vector<std::string> full = {"M1", "泄漏", "full"};
    // Each request carries the node's id, its label and the mode, in that order.
    for (const auto& [index, expected] : {std::pair{0, direct}, std::pair{1, full}}) {
        for (int arg = 0; arg < 3; ++arg)
            EXPECT_EQ(asked.at(index).at(arg).value<std::string>(), expected[arg]);
    }
    EXPECT_FALSE(widget<QPushButton>("inspectorExpandDirect").isEnabled());

    // A node selected meanwhile starts with the same state.
    store->selectPath(std::vector<std::string>{"T"});
    EXPECT_FALSE(widget<QPushButton>("inspectorExpandDirect").isEnabled());
}

} // namespace
} // namespace zorvi::ui::testing
