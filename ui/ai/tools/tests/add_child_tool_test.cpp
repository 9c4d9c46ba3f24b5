// add_child: its refusals, the new node it makes for each kind, and a leaf
// parent that becomes an intermediate event under a new identifier.

#include "tools_fixture.hpp"
#include "ui/ai/tools/edit_tools.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvi::ui::ai::testing {
namespace {

// One refused call: the raw JSON arguments and the exact text expected both as summary and as
// error.
struct Refusal {
    std::string arguments;
    std::string message;
};

class AddChildRefusal : public ::testing::TestWithParam<Refusal> {};

// Describes the document before and after, so a promotion left behind would show as a changed
// parent and an extra gate. The id and the rename must be empty too, because no node was made that
// they could name.
TEST_P(AddChildRefusal, KeepsTheDocument) {
    const Project before = toolsDocument();
    const ToolResult result = applyEditTool(before, call("add_child", GetParam().arguments));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.summary, GetParam().message);
    EXPECT_EQ(result.error, GetParam().message);
    // An assertion rather than an expectation, because the next line dereferences the project.
    ASSERT_TRUE(result.project);
    EXPECT_EQ(describe(*result.project), describe(before));
    EXPECT_FALSE(result.id);
    EXPECT_FALSE(result.renamed);
}

// Expected when an argument is absent, empty, null or of the wrong type, and when the arguments
// are an array instead of an object.
constexpr const char* kMissing = "add_child 缺少 parent/label/kind";

// The cases follow the order of the checks: missing arguments, probability, parent, then the kind
// of the child. The parent Q with the probability -0.1 has two faults and must report the
// probability. conditional, top and gizmo get the same message, although only gizmo is an unknown
// word.
INSTANTIATE_TEST_SUITE_P(
    Checks, AddChildRefusal,
    ::testing::Values(
        Refusal{"{}", kMissing}, Refusal{R"({"parent":"M1","label":"甲"})", kMissing},
        Refusal{R"({"parent":"M1","kind":"basic"})", kMissing},
        Refusal{R"({"label":"甲","kind":"basic"})", kMissing},
        Refusal{R"({"parent":"M1","label":"","kind":"basic"})", kMissing},
        Refusal{R"({"parent":1,"label":"甲","kind":"basic"})", kMissing},
        Refusal{R"({"parent":"M1","label":"甲","kind":null})", kMissing},
        Refusal{R"(["M1","甲","basic"])", kMissing},
        // The range is checked before the parent, so nothing is promoted.
        Refusal{R"({"parent":"M1","label":"甲","kind":"basic","prob":1.5})", "概率应在 0~1 之间"},
        Refusal{R"({"parent":"Q","label":"甲","kind":"basic","prob":-0.1})", "概率应在 0~1 之间"},
        Refusal{R"({"parent":"D2","label":"甲","kind":"undeveloped","prob":2})",
                "概率应在 0~1 之间"},
        Refusal{R"({"parent":"Q","label":"甲","kind":"basic"})", "找不到节点 Q"},
        Refusal{R"({"parent":"C1","label":"甲","kind":"basic"})", "C1 是条件事件，不能加子事件"},
        Refusal{R"({"parent":"M1","label":"甲","kind":"conditional"})", "新增失败"},
        Refusal{R"({"parent":"M1","label":"甲","kind":"top"})", "新增失败"},
        // The promotion is not kept when the child cannot be made.
        Refusal{R"({"parent":"D2","label":"甲","kind":"gizmo"})", "新增失败"}));

// One accepted call. `id` is expected in the result, in the summary and at the end of M1's
// children; `node` is the line the new node adds.
struct Addition {
    std::string arguments;
    std::string id;
    std::string node; // the new node in the fixture notation
};

class AddChildUnderGate : public ::testing::TestWithParam<Addition> {};

// The summary and the changed parent line are fixed in the test body, so each case has to use the
// label 甲 and the parent M1.
TEST_P(AddChildUnderGate, AppendsTheNamedNodeToTheParent) {
    const Addition& addition = GetParam();
    const ToolResult result = applyEditTool(toolsDocument(), call("add_child", addition.arguments));
    EXPECT_TRUE(result.ok) << result.summary;
    EXPECT_EQ(result.summary, "加子事件「甲」→ " + addition.id);
    EXPECT_EQ(result.id, addition.id);
    EXPECT_FALSE(result.renamed);
    ASSERT_TRUE(result.project);
    std::vector<std::string> expected = describe(toolsDocument());
    expected[1] = "M1 [起火] and X1 D2 M3 " + addition.id;
    expected.push_back(addition.node);
    EXPECT_EQ(describe(*result.project), expected);
}

// The ids show that each kind has its own letter and takes the first free number. X1 to X3 are
// taken, so a basic event becomes X4 even though X5 exists; D2 is taken but D1 is free. Optional
// arguments that do not fit are dropped instead of refused: a probability given as a string, a
// gate on a basic event, and the gate type inhibit, which leaves an or gate.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AddChildUnderGate,
    ::testing::Values(
        Addition{R"({"parent":"M1","label":"甲","kind":"basic","prob":0.25})", "X4",
                 "X4 [甲] 0.25"},
        Addition{R"({"parent":"M1","label":"甲","kind":"basic","prob":0})", "X4", "X4 [甲] 0"},
        Addition{R"({"parent":"M1","label":"甲","kind":"basic","prob":"0.5"})", "X4", "X4 [甲]"},
        Addition{R"({"parent":"M1","label":"甲","kind":"basic","gate":"and"})", "X4", "X4 [甲]"},
        Addition{R"({"parent":"M1","label":"甲","kind":"undeveloped"})", "D1", "D1 [甲]"},
        Addition{R"({"parent":"M1","label":"甲","kind":"intermediate"})", "M4", "M4 [甲] or"},
        Addition{R"({"parent":"M1","label":"甲","kind":"intermediate","gate":"and"})", "M4",
                 "M4 [甲] and"},
        Addition{R"({"parent":"M1","label":"甲","kind":"intermediate","gate":"vote","k":2})", "M4",
                 "M4 [甲] vote2"},
        // k 0 reads as no k.
        Addition{R"({"parent":"M1","label":"甲","kind":"intermediate","gate":"vote","k":0})", "M4",
                 "M4 [甲] vote"},
        Addition{R"({"parent":"M1","label":"甲","kind":"intermediate","gate":"vote"})", "M4",
                 "M4 [甲] vote"},
        Addition{R"({"parent":"M1","label":"甲","kind":"intermediate","gate":"inhibit"})", "M4",
                 "M4 [甲] or"},
        // A gate has no probability, in or out of range.
        Addition{R"({"parent":"M1","label":"甲","kind":"intermediate","prob":7})", "M4",
                 "M4 [甲] or"}));

// D2 is the second of M1's three children, and M4 must stand in that same place. In the node list,
// however, D2's line disappears and M4 and X4 are appended in the order they were made.
TEST(AddChildUnderLeaf, PromotesTheLeafInPlaceAndReportsTheNewIdentifier) {
    const ToolResult result =
        applyEditTool(toolsDocument(), call("add_child", R"({"parent":"D2","label":"汽油泼洒",
                                                            "kind":"basic","prob":0.3})"));
    ASSERT_TRUE(result.ok) << result.summary;
    EXPECT_EQ(result.summary, "展开 D2「人为纵火」→ 中间事件 M4，加子事件「汽油泼洒」→ X4");
    EXPECT_EQ(result.id, "X4");
    ASSERT_TRUE(result.renamed);
    EXPECT_EQ(result.renamed->from, "D2");
    EXPECT_EQ(result.renamed->to, "M4");
    ASSERT_TRUE(result.project);
    EXPECT_EQ(describe(*result.project), (std::vector<std::string>{
                                             "T [火灾] or M1 M2",
                                             "M1 [起火] and X1 M4 M3",
                                             "M2 [灭火失败] or X3 X1 +C1",
                                             "M3 [电气起火] or X2 +C2",
                                             "X1 [电线老化] 0.01",
                                             "X2 [短路] 0.001",
                                             "X3 [喷淋失效] 0.05",
                                             "C1 [夜间]",
                                             "C2 [潮湿]",
                                             "X5 [孤立事件] 0.2",
                                             "M4 [人为纵火] or X4",
                                             "X4 [汽油泼洒] 0.3",
                                         }));
    // Comparing the raw JSON also fixes the order of the keys and would reveal a leftover one,
    // such as a probability taken over from a leaf.
    EXPECT_EQ(result.project->nodes.find("M4")->json().dump(),
              R"({"kind":"intermediate","id":"M4","label":"人为纵火","gate":{"type":"or"},)"
              R"("children":["X4"]})");
}

// X1 is listed by both M1 and M2, so both have to name M4 afterwards. Its probability of 0.01 must
// appear neither on the gate nor on the new child.
TEST(AddChildUnderLeaf, ReplacesASharedLeafUnderEveryParentAndDropsItsProbability) {
    const ToolResult result = applyEditTool(
        toolsDocument(), call("add_child", R"({"parent":"X1","label":"甲","kind":"basic"})"));
    ASSERT_TRUE(result.ok) << result.summary;
    // X1 is free again once promoted, so the child takes it.
    EXPECT_EQ(result.summary, "展开 X1「电线老化」→ 中间事件 M4，加子事件「甲」→ X1");
    ASSERT_TRUE(result.project);
    const std::vector<std::string> lines = describe(*result.project);
    EXPECT_EQ(lines[1], "M1 [起火] and M4 D2 M3");
    EXPECT_EQ(lines[2], "M2 [灭火失败] or X3 M4 +C1");
    // The gate is added before its child, so it takes the second line from the end. The X1 after
    // it is the new event, not the old leaf, and has no probability because the call gave none.
    EXPECT_EQ(lines[lines.size() - 2], "M4 [电线老化] or X1");
    EXPECT_EQ(lines.back(), "X1 [甲]");
}

// Here X2 is the condition of M1 and not one of its children, so the child list stays as it was
// and only the condition changes, to M2. The new child then takes the freed id X2, without the old
// 0.2, while the brackets after M2 hold the label inherited from the leaf.
TEST(AddChildUnderLeaf, ALeafNamedAsAConditionFieldIsReplacedThereToo) {
    const Project project = doc({"T or M1", "M1 and X1 +X2", "X1 0.1", "X2 0.2"});
    const ToolResult result =
        applyEditTool(project, call("add_child", R"({"parent":"X2","label":"甲","kind":"basic"})"));
    ASSERT_TRUE(result.project);
    EXPECT_EQ(describe(*result.project),
              (std::vector<std::string>{"T or M1", "M1 and X1 +M2", "X1 0.1", "M2 [X2] or X2",
                                        "X2 [甲]"}));
    ASSERT_TRUE(result.renamed);
    EXPECT_EQ(result.renamed->to, "M2");
}

} // namespace
} // namespace zorvi::ui::ai::testing
