// The editing tools other than add_child: every refusal in the order the
// checks run, and each success as the whole document it leaves.

#include "tools_fixture.hpp"
#include "ui/ai/tools/edit_tools.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace zorvi::ui::ai::testing {
namespace {

// One refused call. The message must match exactly, because it is compared with both the summary
// and the error of the result.
struct Refusal {
    std::string tool;
    // Raw JSON text, so that a case can leave out a member or give it the wrong type.
    std::string arguments;
    std::string message;
};

class EditToolRefusal : public ::testing::TestWithParam<Refusal> {};

// A refusal still carries a project, and its nodes must read the same as before the call. A row
// whose arguments break two rules at once fixes which check comes first.
TEST_P(EditToolRefusal, AnswersTheFirstFailingCheckAndKeepsTheDocument) {
    const Refusal& refusal = GetParam();
    const Project before = toolsDocument();
    const ToolResult result = applyEditTool(before, call(refusal.tool, refusal.arguments));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.summary, refusal.message);
    EXPECT_EQ(result.error, refusal.message);
    // Stops the test here when no project came back, since the next line dereferences it.
    ASSERT_TRUE(result.project);
    // Compares the nodes line by line through describe; metadata and layout are not compared here.
    EXPECT_EQ(describe(*result.project), describe(before));
    // No node was created or given another identifier, so neither member may be set.
    EXPECT_FALSE(result.id);
    EXPECT_FALSE(result.renamed);
}

// The order is arguments, then the node, then the gate type, then k. X1 with "xor" breaks two
// rules and is refused for not being a gate; M1 with "xor" and a k gets as far as the type check.
// An empty string or a number in place of a string counts as missing. For a vote gate, k must be a
// JSON integer from 1 to n, so an absent k, 2.5, 0, 4 and the string "2" all get the same message.
INSTANTIATE_TEST_SUITE_P(
    SetGate, EditToolRefusal,
    ::testing::Values(
        Refusal{"set_gate", "{}", "set_gate 缺少 id/gate"},
        Refusal{"set_gate", R"({"id":"M1"})", "set_gate 缺少 id/gate"},
        Refusal{"set_gate", R"({"id":"M1","gate":""})", "set_gate 缺少 id/gate"},
        Refusal{"set_gate", R"({"id":"M1","gate":3})", "set_gate 缺少 id/gate"},
        Refusal{"set_gate", R"({"id":"","gate":"and"})", "set_gate 缺少 id/gate"},
        Refusal{"set_gate", R"({"id":"X1","gate":"and"})", "X1 不是门，不能设门类型"},
        Refusal{"set_gate", R"({"id":"Q","gate":"or"})", "Q 不是门，不能设门类型"},
        Refusal{"set_gate", R"({"id":"X1","gate":"xor"})", "X1 不是门，不能设门类型"},
        Refusal{"set_gate", R"({"id":"M1","gate":"inhibit"})",
                "set_gate 的 gate 只能是 and、or 或 vote"},
        Refusal{"set_gate", R"({"id":"M1","gate":"xor","k":2})",
                "set_gate 的 gate 只能是 and、or 或 vote"},
        // M2 has two inputs and a condition: n is 3.
        Refusal{"set_gate", R"({"id":"M2","gate":"vote"})", "表决门 k 应为 1~3 的整数"},
        Refusal{"set_gate", R"({"id":"M2","gate":"vote","k":2.5})", "表决门 k 应为 1~3 的整数"},
        Refusal{"set_gate", R"({"id":"M2","gate":"vote","k":0})", "表决门 k 应为 1~3 的整数"},
        Refusal{"set_gate", R"({"id":"M2","gate":"vote","k":4})", "表决门 k 应为 1~3 的整数"},
        Refusal{"set_gate", R"({"id":"M2","gate":"vote","k":"2"})", "表决门 k 应为 1~3 的整数"}));

// The order is arguments, then the leaf check, then the range. Q with 5 is both unknown and out of
// range, and the answer is about the leaf. An unknown identifier gets the same wording as a gate
// does, not a "not found" message. A probability given as a string or as null counts as missing,
// so no text is converted to a number.
INSTANTIATE_TEST_SUITE_P(
    SetProb, EditToolRefusal,
    ::testing::Values(Refusal{"set_prob", "{}", "set_prob 缺少 id/prob"},
                      Refusal{"set_prob", R"({"id":"X1"})", "set_prob 缺少 id/prob"},
                      Refusal{"set_prob", R"({"id":"X1","prob":"0.5"})", "set_prob 缺少 id/prob"},
                      Refusal{"set_prob", R"({"id":"X1","prob":null})", "set_prob 缺少 id/prob"},
                      Refusal{"set_prob", R"({"prob":0.5})", "set_prob 缺少 id/prob"},
                      Refusal{"set_prob", R"({"id":"Q","prob":0.5})", "Q 不是叶子事件，不能设概率"},
                      Refusal{"set_prob", R"({"id":"Q","prob":5})", "Q 不是叶子事件，不能设概率"},
                      Refusal{"set_prob", R"({"id":"M1","prob":0.5})",
                              "M1 不是叶子事件，不能设概率"},
                      Refusal{"set_prob", R"({"id":"X1","prob":1.01})", "概率应在 0~1 之间"},
                      Refusal{"set_prob", R"({"id":"X1","prob":-0.5})", "概率应在 0~1 之间"}));

// An empty label counts as missing, so a rename cannot blank a node's text.
INSTANTIATE_TEST_SUITE_P(
    Rename, EditToolRefusal,
    ::testing::Values(Refusal{"rename", "{}", "rename 缺少 id/label"},
                      Refusal{"rename", R"({"id":"X1","label":""})", "rename 缺少 id/label"},
                      Refusal{"rename", R"({"id":"X1","label":7})", "rename 缺少 id/label"},
                      Refusal{"rename", R"({"id":"Q","label":"甲"})", "找不到节点 Q"}));

// The order is arguments, the node, the new parent, the cycle check, and last the move itself. Q
// with X1 as parent is wrong on both counts and is answered for Q, the node to be moved. An
// unknown parent and a leaf parent share one message. A node counts as part of its own subtree, so
// moving M1 under M1 is reported as a cycle. The last three rows pass every named check and get
// the general message because the move cannot be carried out.
INSTANTIATE_TEST_SUITE_P(
    Move, EditToolRefusal,
    ::testing::Values(
        Refusal{"move", R"({"id":"X2"})", "move 缺少 id/new_parent"},
        Refusal{"move", R"({"id":"X2","new_parent":1})", "move 缺少 id/new_parent"},
        Refusal{"move", R"({"id":"Q","new_parent":"X1"})", "找不到节点 Q"},
        Refusal{"move", R"({"id":"X2","new_parent":"X1"})", "X1 不是门"},
        Refusal{"move", R"({"id":"X2","new_parent":"Q"})", "Q 不是门"},
        Refusal{"move", R"({"id":"M1","new_parent":"M3"})", "会形成环：M3 在 M1 的子树里"},
        Refusal{"move", R"({"id":"M1","new_parent":"M1"})", "会形成环：M1 在 M1 的子树里"},
        // Already under M3.
        Refusal{"move", R"({"id":"X2","new_parent":"M3"})", "移动无效（可能已是该门的子或成环）"},
        // X1's old parent is M1, the first in node order; M2 lists it already.
        Refusal{"move", R"({"id":"X1","new_parent":"M2"})", "移动无效（可能已是该门的子或成环）"},
        // M3 has its condition C2 already.
        Refusal{"move", R"({"id":"C1","new_parent":"M3"})", "移动无效（可能已是该门的子或成环）"}));

// Same order as for move, but a node that is already a direct child of the gate gets its own
// message here, where move has only the general one. Linking M3 under itself is a cycle, as with
// move. C1 under M3 passes the named checks and still fails, because a gate holds one condition
// and M3 has C2.
INSTANTIATE_TEST_SUITE_P(
    LinkExisting, EditToolRefusal,
    ::testing::Values(
        Refusal{"link_existing", R"({"new_parent":"M1"})", "link_existing 缺少 id/new_parent"},
        Refusal{"link_existing", R"({"id":"X5","new_parent":""})",
                "link_existing 缺少 id/new_parent"},
        Refusal{"link_existing", R"({"id":"Q","new_parent":"M1"})", "找不到节点 Q"},
        Refusal{"link_existing", R"({"id":"X5","new_parent":"X2"})", "X2 不是门"},
        Refusal{"link_existing", R"({"id":"X1","new_parent":"M1"})",
                "X1 已经是 M1 的直接子节点，无需再挂"},
        Refusal{"link_existing", R"({"id":"M1","new_parent":"M3"})",
                "会形成环：M3 在 M1 的子树里，不能把 M1 挂到它下面"},
        Refusal{"link_existing", R"({"id":"M3","new_parent":"M3"})",
                "会形成环：M3 在 M3 的子树里，不能把 M3 挂到它下面"},
        Refusal{"link_existing", R"({"id":"C1","new_parent":"M3"})", "无法把 C1 挂到 M3 下"}));

// A gate takes at most one condition event, so M2, which has C1, is refused. An identifier inside
// an array is not unwrapped; it counts as missing. Leaves and unknown identifiers share one
// message.
INSTANTIATE_TEST_SUITE_P(
    AddCondition, EditToolRefusal,
    ::testing::Values(Refusal{"add_condition", "{}", "add_condition 缺少 id"},
                      Refusal{"add_condition", R"({"id":["M1"]})", "add_condition 缺少 id"},
                      Refusal{"add_condition", R"({"id":"X1"})", "X1 不是门，不能加条件事件"},
                      Refusal{"add_condition", R"({"id":"Q"})", "Q 不是门，不能加条件事件"},
                      Refusal{"add_condition", R"({"id":"M2"})", "M2 已有条件事件"}));

// The top event has a refusal of its own, apart from the one for unknown identifiers, so a delete
// call cannot leave the document without its root.
INSTANTIATE_TEST_SUITE_P(Delete, EditToolRefusal,
                         ::testing::Values(Refusal{"delete", "{}", "delete 缺少 id"},
                                           Refusal{"delete", R"({"id":""})", "delete 缺少 id"},
                                           Refusal{"delete", R"({"id":"T"})", "不能删除顶事件"},
                                           Refusal{"delete", R"({"id":"Q"})", "找不到节点 Q"}));

// Tools that do not edit must not get through applyEditTool, even under names that stepSummary
// knows. The name is appended to the message as given, so an empty one leaves nothing after the
// colon.
INSTANTIATE_TEST_SUITE_P(OtherNames, EditToolRefusal,
                         ::testing::Values(Refusal{"get_tree", "{}", "变更类工具不认识：get_tree"},
                                           Refusal{"compute", "{}", "变更类工具不认识：compute"},
                                           Refusal{"", "{}", "变更类工具不认识："}));

// A success: the summary, the created id, and the document as the fixture
// with some lines replaced (by id), some removed and some appended.
struct Success {
    // Fields are filled by position in the tables below, so changing their order means changing
    // every row.
    std::string tool;
    std::string arguments;
    std::string summary;
    // Empty when the call creates no node; of the tools in these tables only add_condition sets
    // it.
    std::optional<std::string> id;
    // Maps a node identifier to the whole line expected for it. Nodes that are not listed must
    // keep their fixture line, so a row also proves that the edit touched nothing else.
    std::map<std::string, std::string> replaced;
    // Identifiers whose lines must be gone, including nodes that disappear only as a side effect
    // of the call.
    std::vector<std::string> removed;
    // Complete lines, expected after all surviving nodes because a created node comes last in node
    // order.
    std::vector<std::string> appended;
};

// Walks the fixture in node order and applies the row's differences, so a changed node keeps its
// place in the list. For add_condition on M1, the M1 line is swapped where it stands and the C3
// line is added at the end.
std::vector<std::string> expectedLines(const Success& success) {
    std::vector<std::string> lines;
    // The loop binds to the data member itself, which keeps a temporary Project alive until the
    // loop ends. Going through an accessor call instead would not guarantee that before C++23.
    for (const Node& node : toolsDocument().nodes) {
        // Removal is tested first, so an identifier listed as both removed and replaced is left
        // out.
        if (std::find(success.removed.begin(), success.removed.end(), node.id()) !=
            success.removed.end())
            continue;
        // An identifier in replaced that the fixture lacks is never looked up and has no effect on
        // the expected lines.
        const auto replaced = success.replaced.find(node.id());
        lines.push_back(replaced != success.replaced.end() ? replaced->second : describe(node));
    }
    lines.insert(lines.end(), success.appended.begin(), success.appended.end());
    return lines;
}

class EditToolSuccess : public ::testing::TestWithParam<Success> {};

// Compares the whole document and not just the edited node, so a stray change elsewhere fails too.
// Metadata and the top event must come through every edit in these tables.
TEST_P(EditToolSuccess, ReturnsTheEditedDocument) {
    const Success& success = GetParam();
    const Project before = toolsDocument();
    const ToolResult result = applyEditTool(before, call(success.tool, success.arguments));
    EXPECT_TRUE(result.ok) << result.summary;
    EXPECT_EQ(result.summary, success.summary);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(result.id, success.id);
    EXPECT_FALSE(result.renamed);
    ASSERT_TRUE(result.project);
    EXPECT_EQ(describe(*result.project), expectedLines(success));
    EXPECT_EQ(result.project->meta, before.meta);
    EXPECT_EQ(result.project->topEventId, "T");
}

// Only the gate part of a line may change; inputs and condition stay as they were. The number
// after "vote" is k, and the name after "+" is the condition. The rows cover both ends of the
// range: k 3 on M2, with two inputs and a condition, and k 1 on M1, with three inputs. Setting
// "and" with a k succeeds and drops the k without an error.
INSTANTIATE_TEST_SUITE_P(SetGate, EditToolSuccess,
                         ::testing::Values(
                             // n counts the condition: three inputs.
                             Success{"set_gate",
                                     R"({"id":"M2","gate":"vote","k":3})",
                                     "M2 设为表决门",
                                     {},
                                     {{"M2", "M2 [灭火失败] vote3 X3 X1 +C1"}},
                                     {},
                                     {}},
                             Success{"set_gate",
                                     R"({"id":"M1","gate":"vote","k":1})",
                                     "M1 设为表决门",
                                     {},
                                     {{"M1", "M1 [起火] vote1 X1 D2 M3"}},
                                     {},
                                     {}},
                             // k belongs to vote gates only.
                             Success{"set_gate",
                                     R"({"id":"T","gate":"and","k":2})",
                                     "T 设为与门",
                                     {},
                                     {{"T", "T [火灾] and M1 M2"}},
                                     {},
                                     {}},
                             Success{"set_gate",
                                     R"({"id":"M1","gate":"or"})",
                                     "M1 设为或门",
                                     {},
                                     {{"M1", "M1 [起火] or X1 D2 M3"}},
                                     {},
                                     {}}));

// Both ends of the range, 0 and 1, are allowed. A condition (C1) and D2 count as leaves just as X1
// does. The summary and the document line format numbers differently: 0.000001 stays in decimals
// in the summary while describe prints 1e-06, and the next power down reads 1e-7 in the summary
// and 1e-07 in the line.
INSTANTIATE_TEST_SUITE_P(SetProb, EditToolSuccess,
                         ::testing::Values(Success{"set_prob",
                                                   R"({"id":"X1","prob":1e-7})",
                                                   "X1 概率设为 1e-7",
                                                   {},
                                                   {{"X1", "X1 [电线老化] 1e-07"}},
                                                   {},
                                                   {}},
                                           Success{"set_prob",
                                                   R"({"id":"X1","prob":0.000001})",
                                                   "X1 概率设为 0.000001",
                                                   {},
                                                   {{"X1", "X1 [电线老化] 1e-06"}},
                                                   {},
                                                   {}},
                                           Success{"set_prob",
                                                   R"({"id":"C1","prob":0})",
                                                   "C1 概率设为 0",
                                                   {},
                                                   {{"C1", "C1 [夜间] 0"}},
                                                   {},
                                                   {}},
                                           Success{"set_prob",
                                                   R"({"id":"D2","prob":1})",
                                                   "D2 概率设为 1",
                                                   {},
                                                   {{"D2", "D2 [人为纵火] 1"}},
                                                   {},
                                                   {}}));

// The identifier and the probability stay; only the text in brackets changes, so references from
// gates remain valid.
INSTANTIATE_TEST_SUITE_P(Rename, EditToolSuccess,
                         ::testing::Values(Success{"rename",
                                                   R"({"id":"X1","label":"电线绝缘老化"})",
                                                   "X1 改名为「电线绝缘老化」",
                                                   {},
                                                   {{"X1", "X1 [电线绝缘老化] 0.01"}},
                                                   {},
                                                   {}}));

// A moved node goes to the end of the new gate's list, after the condition if there is one: M3
// becomes "X2 +C2 X1". X1 leaves M1 only and stays under M2. In the last row nothing is dropped,
// because X5 itself becomes reachable through M3.
INSTANTIATE_TEST_SUITE_P(
    Move, EditToolSuccess,
    ::testing::Values(
        // From its first parent in node order (M1, not M2); the move drops
        // what the top event no longer reaches (X5).
        Success{"move",
                R"({"id":"X1","new_parent":"M3"})",
                "将 X1 移到 M3 下",
                {},
                {{"M1", "M1 [起火] and D2 M3"}, {"M3", "M3 [电气起火] or X2 +C2 X1"}},
                {"X5"},
                {}},
        // A condition takes its role along.
        Success{"move",
                R"({"id":"C1","new_parent":"M1"})",
                "将 C1 移到 M1 下",
                {},
                {{"M1", "M1 [起火] and X1 D2 M3 +C1"}, {"M2", "M2 [灭火失败] or X3 X1"}},
                {"X5"},
                {}},
        // A node without a parent is linked.
        Success{"move",
                R"({"id":"X5","new_parent":"M3"})",
                "将 X5 移到 M3 下",
                {},
                {{"M3", "M3 [电气起火] or X2 +C2 X5"}},
                {},
                {}}));

// The node keeps its old parent, which is why no row lists M3 or M1 as changed. Unlike a move,
// linking does not drop unreachable nodes: X5 has no parent and must still be there afterwards.
INSTANTIATE_TEST_SUITE_P(LinkExisting, EditToolSuccess,
                         ::testing::Values(Success{"link_existing",
                                                   R"({"id":"X2","new_parent":"M2"})",
                                                   "X2 作为共享节点挂到 M2 下",
                                                   {},
                                                   {{"M2", "M2 [灭火失败] or X3 X1 +C1 X2"}},
                                                   {},
                                                   {}},
                                           Success{"link_existing",
                                                   R"({"id":"M3","new_parent":"T"})",
                                                   "M3 作为共享节点挂到 T 下",
                                                   {},
                                                   {{"T", "T [火灾] or M1 M2 M3"}},
                                                   {},
                                                   {}}));

// C1 and C2 are taken, so the new condition gets C3. It starts with a default label and no
// probability, and the gate refers to it with the "+" role.
INSTANTIATE_TEST_SUITE_P(AddCondition, EditToolSuccess,
                         ::testing::Values(Success{"add_condition",
                                                   R"({"id":"M1"})",
                                                   "给 M1 加条件事件 → C3",
                                                   "C3",
                                                   {{"M1", "M1 [起火] and X1 D2 M3 +C3"}},
                                                   {},
                                                   {"C3 [条件事件]"}}));

// Deleting M3 takes X2 and C2 along, since no other gate lists them. X5 is not in the removed
// list: a delete leaves nodes that were already detached, whereas a move drops them.
INSTANTIATE_TEST_SUITE_P(Delete, EditToolSuccess,
                         ::testing::Values(Success{"delete",
                                                   R"({"id":"M3"})",
                                                   "删除 M3「电气起火」及其子树",
                                                   {},
                                                   {{"M1", "M1 [起火] and X1 D2"}},
                                                   {"M3", "X2", "C2"},
                                                   {}},
                                           // A shared node leaves every parent.
                                           Success{"delete",
                                                   R"({"id":"X1"})",
                                                   "删除 X1「电线老化」及其子树",
                                                   {},
                                                   {{"M1", "M1 [起火] and D2 M3"},
                                                    {"M2", "M2 [灭火失败] or X3 +C1"}},
                                                   {"X1"},
                                                   {}}));

// Checked apart from the other edits, because clearing replaces the whole document and cannot be
// written as a few changed lines.
struct ClearCase {
    std::string arguments;
    // The label expected after trimming and the fallback, used for both the summary and the node.
    std::string name;
};

class ClearTree : public ::testing::TestWithParam<ClearCase> {};

// The result reports T as its id although the fixture already had a T, since the top event is
// built anew.
TEST_P(ClearTree, LeavesOnlyANamedTopEventAndKeepsTheMetadata) {
    const Project before = toolsDocument();
    const ToolResult result = applyEditTool(before, call("clear_tree", GetParam().arguments));
    const std::string& name = GetParam().name;
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.summary, "清空事故树，重置为空顶事件「" + name + "」");
    EXPECT_EQ(result.id, "T");
    ASSERT_TRUE(result.project);
    const Project& cleared = *result.project;
    EXPECT_EQ(cleared.topEventId, "T");
    EXPECT_EQ(describe(cleared), std::vector<std::string>{"T [" + name + "] or"});
    // Comparing the dumped text also fixes the member order and shows that no old member, such as
    // a former child, is left on the node.
    EXPECT_EQ(cleared.nodes.find("T")->json().dump(), Json({{"kind", "top"},
                                                            {"id", "T"},
                                                            {"label", name},
                                                            {"gate", {{"type", "or"}}},
                                                            {"children", Json::array()}})
                                                          .dump());
    EXPECT_EQ(cleared.meta, before.meta);
    // The layout must be present but empty. An absent layout would fail here, so the two states
    // are not interchangeable.
    ASSERT_TRUE(cleared.layout);
    EXPECT_EQ(*cleared.layout, Json::object());
    EXPECT_EQ(cleared.breaks, before.breaks); // dropped by the commit, not here
}

// Surrounding white space is trimmed, including the full-width space and the line break. A label
// that is blank, empty, not a string or absent falls back to the default name, so clearing never
// refuses for lack of a label.
INSTANTIATE_TEST_SUITE_P(
    Labels, ClearTree,
    ::testing::Values(ClearCase{R"({"top_label":"寝室火灾"})", "寝室火灾"},
                      ClearCase{R"({"top_label":"　 寝室火灾\n"})", "寝室火灾"},
                      ClearCase{R"({"top_label":"   "})", "顶事件"},
                      ClearCase{R"({"top_label":""})", "顶事件"},
                      ClearCase{R"({"top_label":5})", "顶事件"}, ClearCase{"{}", "顶事件"}));

// A default Project has no nodes, so clearing must not depend on finding an old top event.
TEST(ClearTree, MakesATopEventForAnEmptyDocument) {
    const ToolResult result = applyEditTool(Project{}, call("clear_tree", "{}"));
    ASSERT_TRUE(result.project);
    EXPECT_EQ(describe(*result.project), std::vector<std::string>{"T [顶事件] or"});
}

// The quotes inside the label end the JSON string early. Parsing then leaves an empty argument
// object, so rename finds no id and gives its usual refusal; applyEditTool does not pass on the
// parse message.
TEST(EditTools, AnUnparsableCallReadsAsMissingArguments) {
    const ParsedToolCall broken = parseToolCall("c", "rename", R"({"id":"X1","label":"说"好"})");
    // Makes sure the text really failed to parse; otherwise the refusal below could have another
    // cause.
    ASSERT_TRUE(broken.argError);
    EXPECT_EQ(applyEditTool(toolsDocument(), broken).error, "rename 缺少 id/label");
}

} // namespace
} // namespace zorvi::ui::ai::testing
