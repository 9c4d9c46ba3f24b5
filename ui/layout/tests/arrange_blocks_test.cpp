#include "tests/support/layout_fixtures.hpp"
#include "ui/layout/arrange_blocks.hpp"
#include "ui/layout/pack_blocks.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

using testing::tree;
using testing::withBreaks;
using Placement = std::vector<std::pair<std::string, Point>>;

TEST(PackBlocks, PlacesItemsLeftToRightWithTheGap) {
    const std::vector<PackItem> items{{"A", -42, 142}, {"B", 10, 20}, {"C", -60.5, 0}};
    // A's left edge at the cursor 100; the cursor then moves to 142 + 142 + 60.
    EXPECT_EQ(packBlocks(items, 100, 7, 60),
              (Placement{{"A", {142, 7}}, {"B", {334, 7}}, {"C", {474.5, 7}}}));
    EXPECT_TRUE(packBlocks({}, 100, 0, 60).empty());
}

TEST(ArrangeBlocks, PutsTheBlocksInARowRightOfTheMainDiagram) {
    // main width 200; the block of M3 spans -42..142 around its origin.
    const Project shared =
        withBreaks(tree("T: M1 M2; M1: M3 X1; M2: M3; M3: X2 X3"), {{"M3", {-500, 900, 4}}});
    EXPECT_EQ(arrangeBlocks(shared), (Placement{{"M3", {380, 0}}}));

    // Blocks in ascending n. The marker of the nested block M2 counts as
    // 60 wide because M2 is an intermediate event: M1 spans -60..142.
    const Project nested =
        withBreaks(tree("T: M1 X1; M1: M2 X2; M2: X3 X4"), {{"M2", {0, 0, 2}}, {"M1", {0, 0, 1}}});
    EXPECT_EQ(arrangeBlocks(nested), (Placement{{"M1", {300, 0}}, {"M2", {540, 0}}}));

    EXPECT_TRUE(arrangeBlocks(tree("T: M1; M1: X1")).empty());
    EXPECT_TRUE(arrangeBlocks(Project{}).empty());
}

TEST(ArrangeBlocks, FollowsTheDisplayMode) {
    // In transfer mode the second M3 is a reference, so the main diagram is
    // narrower (width 268 instead of 336) and the block moves left.
    const Project project =
        withBreaks(tree("T: M1 M2; M1: M3 M4; M2: M3; M3: X2 X3; M4: X4"), {{"M4", {0, 0, 1}}});
    const Placement full = arrangeBlocks(project);
    const Placement transfer = arrangeBlocks(project, DisplayMode::Transfer);
    ASSERT_EQ(full.size(), 1u);
    ASSERT_EQ(transfer.size(), 1u);
    EXPECT_EQ(full[0].second, (Point{540, 0}));
    EXPECT_EQ(transfer[0].second, (Point{460, 0}));
}

} // namespace
} // namespace zorvi::ui
