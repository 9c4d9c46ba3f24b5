// The tree snapshot and the system prompt against texts written out by hand:
// the model reads these bytes.

#include "tools_fixture.hpp"
#include "ui/ai/tools/system_prompt.hpp"
#include "ui/ai/tools/tree_text.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::ai::testing {
namespace {

// A vote gate with k and a condition, a gate without inputs, an inhibit gate
// with an unknown child, a gate of a type the system does not know whose
// condition names no node, a shared leaf, and a node the top does not reach.
Project snapshotDocument() {
    return doc({
        "T [寝室火灾] or M1 M2 X1 M3",
        "M1 [可燃物被引燃] vote2 X2 X3 +C1",
        "M2 [备用电源失效] and",
        "X1 [违规使用电器] 0.001",
        "M3 [外部火源] inhibit D1 X2 X4 X9 M4",
        "X2 [烟头未熄灭] 1e-7",
        "X3 [床品易燃] 0.5",
        "C1 [人员熟睡]",
        "D1 [雷击]",
        "X4 [插座老化] 1",
        "M4 [未知门] xor X5 +C9",
        "X5 [静电火花] 0.2",
        "X6 [无人引用] 0.3",
    });
}

TEST(TreeText, ListsGatesBreadthFirstThenTheLeaves) {
    EXPECT_EQ(treeText(snapshotDocument()), readFixture("tree_text.txt"));
}

TEST(TreeText, AnEmptyDocumentHasNoTopEvent) {
    EXPECT_EQ(treeText(Project{}), "（当前是空树，尚无顶事件）");
    Project dangling = doc({"T or X1", "X1 0.1"});
    dangling.topEventId = "T9";
    EXPECT_EQ(treeText(dangling), "（当前是空树，尚无顶事件）");
}

TEST(TreeText, WithoutLeavesHasNoLeafSection) {
    EXPECT_EQ(treeText(doc({"T [顶] and"})), "【结构】\n顶事件 T「顶」与门 → （无输入）");
}

TEST(TreeText, AVoteGateWithoutKShowsThePlainType) {
    EXPECT_EQ(treeText(doc({"T vote X1", "X1"})),
              "【结构】\n顶事件 T「T」表决门 → X1\n\n【底事件】\nX1「X1」基本事件");
}

TEST(NumberText, ShortestFormWithExponentsBelowOneMillionth) {
    EXPECT_EQ(numberText(0.001), "0.001");
    EXPECT_EQ(numberText(0.000001), "0.000001");
    EXPECT_EQ(numberText(1e-7), "1e-7");
    EXPECT_EQ(numberText(2.5e-12), "2.5e-12");
    EXPECT_EQ(numberText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(numberText(1), "1");
    EXPECT_EQ(numberText(0), "0");
}

TEST(SystemPrompt, RulesSelectionAndSnapshot) {
    EXPECT_EQ(systemPrompt(snapshotDocument(), "M1"), readFixture("system_prompt_selected.txt"));
}

TEST(SystemPrompt, WithoutSelectionOrWithAnUnknownOneHasNoSelectionSentence) {
    const std::string expected = readFixture("system_prompt_empty_tree.txt");
    EXPECT_EQ(systemPrompt(Project{}, std::nullopt), expected);
    EXPECT_EQ(systemPrompt(Project{}, "M1"), expected);
}

} // namespace
} // namespace zorvi::ui::ai::testing
