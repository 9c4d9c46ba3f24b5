/*
 * Checks the plain functions behind the dialog's choices, with no widget or event loop involved.
 * Small trees built from text go in, and the defaults, block list, diagram options and messages
 * that come out are compared. The expected texts are written out in full, so a change of wording
 * shows up here.
 */
#include "tests/support/layout_fixtures.hpp"
#include "ui/export/export_choices.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::exporting {
namespace {

using testing::tree;
using testing::withBreaks;

TEST(ExportChoices, DefaultsNameTheFileAfterTheProject) {
    Project named = tree("T: X1");
    named.meta["name"] = "泵站 A";
    const ExportChoices choices = defaultChoices(named);
    EXPECT_EQ(choices.content, Content::Tree);
    EXPECT_EQ(choices.format, ImageFormat::Png);
    EXPECT_EQ(choices.scale, 2);
    EXPECT_EQ(choices.labelMode, LabelMode::Full);
    EXPECT_FALSE(choices.perBlock);
    EXPECT_EQ(choices.caption, "");
    EXPECT_EQ(choices.previewBlock, "");
    EXPECT_EQ(choices.fileName, "泵站 A");

    // A missing name and an empty one are separate cases with the same fallback.
    Project unnamed = tree("T: X1");
    EXPECT_EQ(defaultChoices(unnamed).fileName, "未命名");
    unnamed.meta["name"] = "";
    EXPECT_EQ(defaultChoices(unnamed).fileName, "未命名");
}

// M2 is cut out first but carries number 7, so the expected order can only come from the numbers 2
// and 7. M1 has a label and M2 has none, which covers both forms of the title.
TEST(ExportChoices, BlocksInAscendingNumberTitledByLabelOrId) {
    Project project =
        withBreaks(tree("T: M1 M2; M1: X1; M2: X2"), {{"M2", {0, 300, 7}}, {"M1", {300, 300, 2}}});
    project.nodes = project.nodes.set(project.nodes.find("M1")->with("label", "泵组"));
    const std::vector<PreviewBlock> blocks = previewBlocks(project);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], (PreviewBlock{"M1", "转移2 · 泵组"}));
    EXPECT_EQ(blocks[1], (PreviewBlock{"M2", "转移7 · M2"}));
    EXPECT_TRUE(previewBlocks(tree("T: M1; M1: X1")).empty());
}

TEST(ExportChoices, PreviewShowsTheChosenBlockOrFallsBackToTheMainPicture) {
    const std::vector<PreviewBlock> blocks{{"M1", "转移1 · M1"}};
    ExportChoices choices;
    choices.perBlock = true;
    choices.labelMode = LabelMode::Id;
    choices.caption = "图 4-2";

    choices.previewBlock = "M1";
    EXPECT_EQ(shownBlock(choices, blocks), "M1");
    DiagramSvgOptions options = previewOptions(choices, "M1");
    EXPECT_EQ(options.scope.kind, DiagramScope::Block);
    EXPECT_EQ(options.scope.blockId, "M1");
    EXPECT_EQ(options.labelMode, LabelMode::Id);
    EXPECT_EQ(options.caption, "图 4-2");

    // The stale id stays in the choices; shownBlock answers with an empty id, which previewOptions
    // turns into the main picture while perBlock is on and the merged one when it is off.
    choices.previewBlock = "M9"; // removed meanwhile
    EXPECT_EQ(shownBlock(choices, blocks), "");
    EXPECT_EQ(previewOptions(choices, "").scope.kind, DiagramScope::Main);

    choices.perBlock = false;
    EXPECT_EQ(previewOptions(choices, "").scope.kind, DiagramScope::Merged);
}

TEST(ExportChoices, Texts) {
    EXPECT_EQ(perBlockNames("泵站").main, "泵站_主图");
    EXPECT_EQ(perBlockNames("泵站").block, "泵站_断号");
    // A list of errors is joined with "；", while a missing list still yields a reason.
    EXPECT_EQ(tableRefusal(std::vector<std::string>{"甲", "乙"}), "先修正树再导表：甲；乙");
    EXPECT_EQ(tableRefusal(std::nullopt), "先修正树再导表：计算未通过");
    EXPECT_EQ(failureText("磁盘已满"), "导出失败：磁盘已满");
}

} // namespace
} // namespace zorvi::ui::exporting
