// Each edit confirmed in the inspector is exactly one undo step, and undoing
// it restores the document.
#include "ui/inspector/tests/inspector_fixture.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <functional>

namespace zorvi::ui::testing {
namespace {

// One table row: `edit` acts on the inspector opened for `selected`, and `nodeId` names the node
// compared before the edit, after it and after the undo.
struct EditCase {
    // Becomes part of the test's name, so it must be unique in the table and contain only letters
    // and digits.
    const char* name;
    std::vector<std::string> doc;
    std::vector<std::string> selected;
    // Receives the fixture as an argument because the table is built before any fixture exists.
    std::function<void(InspectorTest&)> edit;
    std::string nodeId;
    std::string after; // the node afterwards
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class InspectorEditTest : public InspectorTest, public ::testing::WithParamInterface<EditCase> {};

// Types at the cursor without clearing the field, so "A" turns 门 into 门A. Each character commits
// on its own, so a row that expects one step may type only one.
void typeInto(InspectorTest& test, const char* field, const char* text) {
    QTest::keyClicks(&test.widget<QLineEdit>(field), text);
}

void click(InspectorTest& test, const char* button) {
    QTest::mouseClick(&test.widget<QPushButton>(button), Qt::LeftButton);
}

// Picks an entry of the gate drop-down the way the user does: open the
// list and click the entry.
void chooseGate(InspectorTest& test, int index) {
    auto& box = test.widget<QComboBox>("inspectorGateType");
    box.showPopup();
    QAbstractItemView* list = box.view();
    // The list may appear a little after the call, and its entries can be clicked only once it is
    // visible. A failure here leaves just this helper; the caller goes on and fails at its own
    // checks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    const QPoint entry = list->visualRect(list->model()->index(index, 0)).center();
    // The click goes to the viewport, which receives an item view's mouse events and whose
    // coordinates visualRect() uses.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
}

TEST_P(InspectorEditTest, IsOneUndoStep) {
    const EditCase& c = GetParam();
    start(c.doc, c.selected);
    // Read from the document rather than written in the row, so the undo is compared with what was
    // really there.
    const std::string before = node(c.nodeId);

    c.edit(*this);

    EXPECT_EQ(node(c.nodeId), c.after);
    // Must be counted before the undo, which takes the step off the history again.
    EXPECT_EQ(undoSteps(), 1u);
    store->undo();
    EXPECT_EQ(node(c.nodeId), before);
}

// Gate indexes follow the drop-down: 0 is and, 1 is or, 2 is vote. GateTypeVote expects k = 2 for
// three inputs, and AddCondition expects +C1 although its document defines no C1.
INSTANTIATE_TEST_SUITE_P(
    Edits, InspectorEditTest,
    ::testing::Values(
        EditCase{"Rename",
                 {"T or M1", "M1 [门] and X1", "X1"},
                 {"T", "M1"},
                 [](InspectorTest& fixture) { typeInto(fixture, "inspectorName", "A"); },
                 "M1",
                 "M1 [门A] and X1"},
        EditCase{"Probability",
                 {"T or X1", "X1"},
                 {"T", "X1"},
                 [](InspectorTest& fixture) { typeInto(fixture, "inspectorProb", "1"); },
                 "X1",
                 "X1 1"},
        EditCase{"GateType",
                 {"T or X1 X2", "X1", "X2"},
                 {"T"},
                 [](InspectorTest& fixture) { chooseGate(fixture, 0); },
                 "T",
                 "T and X1 X2"},
        EditCase{"GateTypeVote",
                 {"T or X1 X2 X3", "X1", "X2", "X3"},
                 {"T"},
                 [](InspectorTest& fixture) { chooseGate(fixture, 2); },
                 "T",
                 "T vote2 X1 X2 X3"},
        EditCase{"VoteKUp",
                 {"T vote2 X1 X2 X3", "X1", "X2", "X3"},
                 {"T"},
                 [](InspectorTest& fixture) { click(fixture, "inspectorVoteKUp"); },
                 "T",
                 "T vote3 X1 X2 X3"},
        EditCase{"VoteKDown",
                 {"T vote2 X1 X2 X3", "X1", "X2", "X3"},
                 {"T"},
                 [](InspectorTest& fixture) { click(fixture, "inspectorVoteKDown"); },
                 "T",
                 "T vote1 X1 X2 X3"},
        EditCase{"VoteKTyped",
                 {"T vote2 X1 X2 X3", "X1", "X2", "X3"},
                 {"T"},
                 [](InspectorTest& fixture) {
                     auto& field = fixture.widget<QLineEdit>("inspectorVoteKField");
                     // Makes the "3" replace the old "2". Typed after it, the field would read 23,
                     // which is above the three inputs and could be clamped to the same 3.
                     field.selectAll();
                     QTest::keyClicks(&field, "3");
                 },
                 "T",
                 "T vote3 X1 X2 X3"},
        EditCase{"AddCondition",
                 {"T and X1", "X1"},
                 {"T"},
                 [](InspectorTest& fixture) { click(fixture, "inspectorAddCondition"); },
                 "T",
                 "T and X1 +C1"},
        EditCase{"RemoveCondition",
                 {"T or X1 +C1", "X1", "C1"},
                 {"T"},
                 [](InspectorTest& fixture) { click(fixture, "inspectorRemoveCondition"); },
                 "T",
                 "T or X1"}),
    [](const ::testing::TestParamInfo<EditCase>& row) { return row.param.name; });

// Typing three characters commits three renames, one undo step each.
TEST_F(InspectorTest, EveryTypedCharacterIsItsOwnStep) {
    start({"T or X1", "X1 [泵]"}, {"T", "X1"});

    QTest::keyClicks(&widget<QLineEdit>("inspectorName"), "abc");

    EXPECT_EQ(node("X1"), "X1 [泵abc]");
    EXPECT_EQ(undoSteps(), 3u);
    // Takes back only the "c", which shows that the steps are separate and in typing order.
    store->undo();
    EXPECT_EQ(node("X1"), "X1 [泵ab]");
}

TEST_F(InspectorTest, ChoosingTheCurrentGateTypeAgainChangesNothing) {
    start({"T or X1 X2", "X1", "X2"}, {"T"});

    // Entry 1 is the or gate that T already has. A combo box reports a click on its current entry
    // as activated too, so an unchanged choice must not reach the history.
    chooseGate(*this, 1);

    EXPECT_EQ(node("T"), "T or X1 X2");
    EXPECT_EQ(undoSteps(), 0u);
}

} // namespace
} // namespace zorvi::ui::testing
