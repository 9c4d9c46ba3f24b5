/*
 * Checks the two tools that only read the tree: the details of one node and the snapshot of the
 * whole document. Each answer has a summary for people and a data object, compared as dumped text
 * so that member order counts. Lookups go through getNode, which turns argument text into a call
 * for nodeInfo.
 */
#include "tools_fixture.hpp"
#include "ui/ai/tools/read_tools.hpp"
#include "ui/ai/tools/tree_text.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::ai::testing {
namespace {

ToolResult getNode(const Project& project, const std::string& arguments) {
    return nodeInfo(project, call("get_node", arguments));
}

// X1 hangs under M1 and M2, and both must appear, in node order.
TEST(NodeInfo, ASharedLeafListsEveryParentInNodeOrder) {
    const ToolResult result = getNode(toolsDocument(), R"({"id":"X1"})");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.summary, "X1「电线老化」父：M1「起火」、M2「灭火失败」；子：（无子节点）");
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->dump(),
              R"({"id":"X1","label":"电线老化","kind":"basic","prob":0.01,)"
              R"("parents":[{"id":"M1","label":"起火"},{"id":"M2","label":"灭火失败"}],)"
              R"("children":[]})");
    // A read hands back no project, unlike the edit tools, which return one even when they refuse.
    EXPECT_FALSE(result.project);
}

// The condition C1 has its own member and is missing from both the children array and the
// summary's list of children.
TEST(NodeInfo, AGateShowsItsTypeConditionAndInputs) {
    const ToolResult result = getNode(toolsDocument(), R"({"id":"M2"})");
    EXPECT_EQ(result.summary, "M2「灭火失败」父：T「火灾」；子：X3「喷淋失效」、X1「电线老化」");
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->dump(),
              R"({"id":"M2","label":"灭火失败","kind":"intermediate","gate":{"type":"or"},)"
              R"("condition":"C1","parents":[{"id":"T","label":"火灾"}],)"
              R"("children":[{"id":"X3","label":"喷淋失效","kind":"basic"},)"
              R"({"id":"X1","label":"电线老化","kind":"basic"}]})");
}

// X9 is listed by the gate but never defined. It stays in the answer with "?" as label and
// "unknown" as kind, so a dangling reference shows up and does not fail the lookup.
TEST(NodeInfo, AnUnknownChildAndANodeWithoutParents) {
    const ToolResult result = getNode(doc({"T [顶] vote2 D1 X9", "D1 [雷击]"}), R"({"id":"T"})");
    EXPECT_EQ(result.summary, "T「顶」父：（无父节点 / 游离节点）；子：D1「雷击」、X9「?」");
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->dump(),
              R"({"id":"T","label":"顶","kind":"top","gate":{"type":"vote","k":2},"parents":[],)"
              R"("children":[{"id":"D1","label":"雷击","kind":"undeveloped"},)"
              R"({"id":"X9","label":"?","kind":"unknown"}]})");
}

// The member is left out entirely; it is not written as null or 0, which could be taken for a real
// probability.
TEST(NodeInfo, ALeafWithoutProbabilityHasNoProbMember) {
    const ToolResult result = getNode(toolsDocument(), R"({"id":"C1"})");
    ASSERT_TRUE(result.data);
    EXPECT_FALSE(result.data->contains("prob"));
    EXPECT_EQ((*result.data)["kind"], "conditional");
}

// An identifier that is absent or not a string reads as empty, so the message then ends in a space
// with no name after it.
TEST(NodeInfo, UnknownIdentifiersFail) {
    for (const auto& [arguments, id] : std::vector<std::pair<std::string, std::string>>{
             {R"({"id":"Q"})", "Q"}, {R"({"id":5})", ""}, {"{}", ""}, {R"({"id":""})", ""}}) {
        const ToolResult result = getNode(toolsDocument(), arguments);
        EXPECT_FALSE(result.ok) << arguments;
        EXPECT_EQ(result.summary, "找不到节点 " + id);
        EXPECT_EQ(result.error, result.summary);
        EXPECT_FALSE(result.data);
        EXPECT_FALSE(result.project);
    }
}

// The expected value calls treeText itself, so this checks where the snapshot is placed, not how
// it is worded.
TEST(GetTreeResult, CarriesTheSnapshot) {
    const Project project = toolsDocument();
    const ToolResult result = getTreeResult(project);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(toModelJson(result).dump(), Json({{"ok", true},
                                                {"summary", "查看当前完整事故树"},
                                                {"data", {{"tree", treeText(project)}}}})
                                              .dump());
}

} // namespace
} // namespace zorvi::ui::ai::testing
