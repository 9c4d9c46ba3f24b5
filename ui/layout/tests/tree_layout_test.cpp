#include "tests/support/layout_fixtures.hpp"
#include "ui/layout/layout_subtree.hpp"
#include "ui/layout/tree_layout.hpp"
#include "ui/model/templates.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

using testing::describe;
using testing::tree;
using testing::withBreaks;
using Lines = std::vector<std::string>;

const std::string fire = "T: M1 M2; M1: X1 X2; M2: X3 X4";
// M3 is shared by M1 and M2.
const std::string shared = "T: M1 M2; M1: M3 X1; M2: M3; M3: X2 X3";

struct LayoutCase {
    std::string name;
    std::string document;
    DisplayMode mode;
    bool compact;
    Lines instances;
    double width;
    double height;
    std::string top = {}; // overrides the first gate as the top event
};

TEST(LayoutWithBlocks, PlacesEveryInstanceOfTheMainDiagram) {
    const LayoutCase cases[] = {
        {"fire template",
         fire,
         DisplayMode::Full,
         false,
         {"T 150,0", "T/M1 50,120", "T/M1/X1 0,240", "T/M1/X2 100,240", "T/M2 250,120",
          "T/M2/X3 200,240", "T/M2/X4 300,240"},
         300,
         240},
        {"fire template, compact metrics",
         fire,
         DisplayMode::Full,
         true,
         {"T 120,0", "T/M1 40,120", "T/M1/X1 0,240", "T/M1/X2 80,240", "T/M2 200,120",
          "T/M2/X3 160,240", "T/M2/X4 240,240"},
         240,
         240},
        // The condition hangs between M1's row and its inputs' row, so M2 keeps
        // clear of it on both rows; the condition comes after M1's inputs.
        {"condition on a gate",
         "T: M1 M2; M1: X1 X2 C1*; M2: X3 X4",
         DisplayMode::Full,
         false,
         {"T 183,0", "T/M1 50,120", "T/M1/X1 0,240", "T/M1/X2 100,240", "T/M1/C1 152,174",
          "T/M2 316,120", "T/M2/X3 266,240", "T/M2/X4 366,240"},
         366,
         240},
        {"condition listed first",
         "T: M1 M2; M1: C1* X1 X2; M2: X3 X4",
         DisplayMode::Full,
         false,
         {"T 183,0", "T/M1 50,120", "T/M1/X1 0,240", "T/M1/X2 100,240", "T/M1/C1 152,174",
          "T/M2 316,120", "T/M2/X3 266,240", "T/M2/X4 366,240"},
         366,
         240},
        {"shared event drawn at every occurrence",
         shared,
         DisplayMode::Full,
         false,
         {"T 197.5,0", "T/M1 109,120", "T/M1/M3 50,240", "T/M1/M3/X2 0,360", "T/M1/M3/X3 100,360",
          "T/M1/X1 168,240", "T/M2 286,120", "T/M2/M3 286,240", "T/M2/M3/X2 236,360",
          "T/M2/M3/X3 336,360"},
         336,
         360},
        {"shared event drawn once in transfer mode",
         shared,
         DisplayMode::Transfer,
         false,
         {"T 188.5,0", "T/M1 109,120", "T/M1/M3 50,240", "T/M1/M3/X2 0,360", "T/M1/M3/X3 100,360",
          "T/M1/X1 168,240", "T/M2 268,120", "T/M2/M3 268,240 transfer"},
         268,
         360},
        // An empty gate is as wide as a gate; a gate whose only child is its
        // condition keeps the condition on its own row's outline, which pushes X9.
        {"empty gate and condition-only gate",
         "T: M1 M2 X9; M1: ; M2: C1*",
         DisplayMode::Full,
         false,
         {"T 176,0", "T/M1 0,120", "T/M2 136,120", "T/M2/C1 238,174", "T/X9 352,120"},
         352,
         174},
        // M2 must clear M1's inputs, a row deeper than the leaf X1 that came first.
        {"a later input deeper than the first",
         "T: X1 M1 M2; M1: X2 X3; M2: X4 X5",
         DisplayMode::Full,
         false,
         {"T 159,0", "T/X1 0,120", "T/M1 118,120", "T/M1/X2 68,240", "T/M1/X3 168,240",
          "T/M2 318,120", "T/M2/X4 268,240", "T/M2/X5 368,240"},
         368,
         240},
        {"a leaf as the top event", "T: X1", DisplayMode::Full, false, {"X1 0,0"}, 0, 0, "X1"},
        // Leaves are not held back by the sharing rule.
        {"shared leaf in transfer mode",
         "T: M1 X1; M1: X1",
         DisplayMode::Transfer,
         false,
         {"T 59,0", "T/M1 0,120", "T/M1/X1 0,240", "T/X1 118,120"},
         118,
         240},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Project project = tree(c.document);
        if (!c.top.empty()) project.topEventId = c.top;
        const BlockedLayout layout = layoutWithBlocks(project, c.mode, c.compact);
        EXPECT_EQ(describe(layout.main.instances), c.instances);
        EXPECT_EQ(layout.main.width, c.width);
        EXPECT_EQ(layout.main.height, c.height);
        EXPECT_TRUE(layout.blocks.empty());
        if (!c.compact) {
            EXPECT_EQ(layoutTree(project, c.mode), layout.main);
        }
    }
}

TEST(LayoutWithBlocks, TheFireTemplateLaysOutLikeItsSketch) {
    const ProjectResult made = createFromTemplate("fire", "2024-05-01T08:30:00.250Z");
    ASSERT_TRUE(std::holds_alternative<Project>(made));
    const Project& project = std::get<Project>(made);
    for (const bool compact : {false, true}) {
        EXPECT_EQ(layoutWithBlocks(project, DisplayMode::Full, compact),
                  layoutWithBlocks(tree(fire), DisplayMode::Full, compact));
    }
    EXPECT_EQ(layoutTree(project).width, 300);
}

TEST(LayoutWithBlocks, CutsBreakBlocksOutOfTheMainDiagram) {
    const Project project = withBreaks(tree(shared), {{"M3", {500, 60, 1}}});
    const BlockedLayout layout = layoutWithBlocks(project);
    EXPECT_EQ(describe(layout.main.instances),
              (Lines{"T 125,0", "T/M1 50,120", "T/M1/M3 0,240 out", "T/M1/X1 100,240",
                     "T/M2 200,120", "T/M2/M3 200,240 out"}));
    EXPECT_EQ(layout.main.width, 200);
    EXPECT_EQ(layout.main.height, 240);

    ASSERT_EQ(layout.blocks.size(), 1u);
    const LayoutBlock& block = layout.blocks[0];
    EXPECT_EQ(block.nodeId, "M3");
    EXPECT_EQ(block.n, 1);
    EXPECT_EQ(block.x, 500);
    EXPECT_EQ(block.y, 60);
    // Paths inside a block continue the first path to it from the top event.
    EXPECT_EQ(describe(block.layout.instances),
              (Lines{"T/M1/M3 50,0", "T/M1/M3/X2 0,120", "T/M1/M3/X3 100,120"}));
    EXPECT_EQ(block.layout.width, 100);
    EXPECT_EQ(block.layout.height, 120);

    // Without blocks the same event is expanded in place.
    EXPECT_EQ(describe(layoutTree(project).instances),
              describe(layoutWithBlocks(tree(shared)).main.instances));
}

// Random edits of generated documents compare relayoutWithBlocks with a
// fresh layout (incremental_scene_test); this edit leaves every node a block
// draws alone but reaches its root by another path.
TEST(RelayoutWithBlocks, ABlockReachedByAnotherPathIsLaidOutAgain) {
    const Project before = withBreaks(tree(shared), {{"M3", {500, 60, 1}}});
    Json m1 = before.nodes.find("M1")->json();
    m1["children"] = Json::array({"X1"});
    Project after = before;
    after.nodes = before.nodes.set(Node(m1));
    const BlockedLayout relaid = relayoutWithBlocks(before, layoutWithBlocks(before), after);
    EXPECT_EQ(relaid, layoutWithBlocks(after));
    ASSERT_EQ(relaid.blocks.size(), 1u);
    EXPECT_EQ(describe(relaid.blocks[0].layout.instances),
              (Lines{"T/M2/M3 50,0", "T/M2/M3/X2 0,120", "T/M2/M3/X3 100,120"}));
}

TEST(RelayoutWithBlocks, SharesTheDiagramsItTakesOverAndCopiesOnlyOnEdit) {
    const Project before = withBreaks(tree(shared), {{"M3", {500, 60, 1}}});
    const BlockedLayout previous = layoutWithBlocks(before);
    Json x1 = before.nodes.find("X1")->json();
    x1["label"] = "renamed";
    Project after = before;
    after.nodes = before.nodes.set(Node(x1)); // X1 is drawn in the main diagram only
    const BlockedLayout relaid = relayoutWithBlocks(before, previous, after);
    ASSERT_EQ(relaid.blocks.size(), 1u);
    EXPECT_EQ(&relaid.blocks[0].layout.instances.items(),
              &previous.blocks[0].layout.instances.items());
    EXPECT_NE(&relaid.main.instances.items(), &previous.main.instances.items());
    EXPECT_EQ(relaid, layoutWithBlocks(after));

    TreeLayout copy = previous.blocks[0].layout;
    copy.instances.edit().front().x += 1;
    EXPECT_NE(copy, previous.blocks[0].layout);
    EXPECT_EQ(previous.blocks[0].layout, layoutWithBlocks(before).blocks[0].layout);
}

TEST(LayoutWithBlocks, IgnoresBreakEntriesThatCutNothing) {
    const Project plain = tree("T: M1 M2; M1: X1 X2; M2: X3 X4; M9: X5");
    const Breaks entries[] = {
        {{"X1", {0, 0, 1}}},  // a basic event
        {{"M9", {0, 0, 1}}},  // unreachable from the top event
        {{"M42", {0, 0, 1}}}, // no such node
    };
    for (const Breaks& breaks : entries) {
        SCOPED_TRACE(breaks.front().first);
        const BlockedLayout layout = layoutWithBlocks(withBreaks(plain, breaks));
        EXPECT_EQ(layout.main, layoutTree(plain));
        EXPECT_TRUE(layout.blocks.empty());
    }
}

TEST(LayoutWithBlocks, NestedBlocksAreMarkersInTheOuterBlockAndSortedByNumber) {
    // Entries in document order M2, M4, M1; numbers 2, 1, 1.
    const Project project =
        withBreaks(tree("T: M1 M4; M1: M2 X1; M2: X2 X3; M4: X4"),
                   {{"M2", {10, 20, 2}}, {"M4", {30, 40, 1}}, {"M1", {50, 60, 1}}});
    const BlockedLayout layout = layoutWithBlocks(project);
    EXPECT_EQ(describe(layout.main.instances),
              (Lines{"T 50,0", "T/M1 0,120 out", "T/M4 100,120 out"}));

    ASSERT_EQ(layout.blocks.size(), 3u);
    // Ascending n; the two blocks numbered 1 keep the document's order.
    EXPECT_EQ(layout.blocks[0].nodeId, "M4");
    EXPECT_EQ(layout.blocks[1].nodeId, "M1");
    EXPECT_EQ(layout.blocks[2].nodeId, "M2");
    EXPECT_EQ(describe(layout.blocks[0].layout.instances), (Lines{"T/M4 0,0", "T/M4/X4 0,120"}));
    EXPECT_EQ(describe(layout.blocks[1].layout.instances),
              (Lines{"T/M1 50,0", "T/M1/M2 0,120 out", "T/M1/X1 100,120"}));
    EXPECT_EQ(describe(layout.blocks[2].layout.instances),
              (Lines{"T/M1/M2 50,0", "T/M1/M2/X2 0,120", "T/M1/M2/X3 100,120"}));
    EXPECT_EQ(layout.blocks[2].x, 10);
    EXPECT_EQ(layout.blocks[2].y, 20);
}

TEST(LayoutWithBlocks, EachLayoutTracksSharingOnItsOwn) {
    // In transfer mode M3 is expanded once in the main diagram and once more
    // in the block of M1, which shares it.
    const Project project = withBreaks(tree("T: M3 M1; M1: M3 X1; M3: X2 X3"), {{"M1", {0, 0, 1}}});
    const BlockedLayout layout = layoutWithBlocks(project, DisplayMode::Transfer);
    EXPECT_EQ(describe(layout.main.instances), (Lines{"T 109,0", "T/M3 50,120", "T/M3/X2 0,240",
                                                      "T/M3/X3 100,240", "T/M1 168,120 out"}));
    ASSERT_EQ(layout.blocks.size(), 1u);
    EXPECT_EQ(describe(layout.blocks[0].layout.instances),
              (Lines{"T/M1 109,0", "T/M1/M3 50,120", "T/M1/M3/X2 0,240", "T/M1/M3/X3 100,240",
                     "T/M1/X1 168,120"}));
}

TEST(LayoutWithBlocks, DocumentWithoutTopEventIsEmpty) {
    Project empty;
    const Project dangling = [] {
        Project project = withBreaks(tree("T: M1; M1: X1"), {{"M1", {0, 0, 1}}});
        project.topEventId = "T9";
        return project;
    }();
    for (const Project& project : {empty, dangling}) {
        EXPECT_EQ(layoutTree(project), TreeLayout{});
        EXPECT_EQ(layoutWithBlocks(project), BlockedLayout{});
    }
}

TEST(FlattenLayout, PutsBlockInstancesAtTheBlockPositions) {
    const Project project =
        withBreaks(tree("T: M1 M4; M1: X1; M4: X4"), {{"M4", {500, 60, 2}}, {"M1", {-40, 300, 1}}});
    EXPECT_EQ(describe(flattenLayout(layoutWithBlocks(project))),
              (Lines{"T 50,0", "T/M1 0,120 out", "T/M4 100,120 out", "T/M1 -40,300",
                     "T/M1/X1 -40,420", "T/M4 500,60", "T/M4/X4 500,180"}));
}

TEST(NormalizeLayout, ShiftsTheLeftmostCentreToZero) {
    SubtreeLayout layout;
    layout.instances = {
        {{"T"}, "T", 30, 0}, {{"T", "A"}, "A", -20.5, 120}, {{"T", "B"}, "B", 80, 174}};
    layout.left = {-1};
    layout.right = {1};
    const TreeLayout normal = normalizeLayout(layout);
    EXPECT_EQ(describe(normal.instances), (Lines{"T 50.5,0", "T/A 0,120", "T/B 100.5,174"}));
    EXPECT_EQ(normal.width, 100.5);
    EXPECT_EQ(normal.height, 174);
}

TEST(LayoutSubtree, ReportsTheOutlinePerRow) {
    const Project project = tree("T: M1 M2; M1: X1 X2 C1*; M2: X3 X4");
    SubtreeContext context{.nodes = project.nodes};
    const SubtreeLayout layout = layoutSubtree({"T"}, context);
    // Row 1 reaches the condition's right edge; row 0 is the top event alone.
    EXPECT_EQ(layout.left, (std::vector<double>{123, -10, -42}));
    EXPECT_EQ(layout.right, (std::vector<double>{243, 376, 408}));
    EXPECT_EQ(context.counter, 7); // the condition is placed without a visit
    EXPECT_EQ(context.seen.size(), 2u);

    // A block root is expanded although it is a break block; the others are markers.
    const std::unordered_set<std::string_view> breaks{"M1", "M2"};
    SubtreeContext block{.nodes = project.nodes, .breakSet = &breaks, .blockRoot = "M1"};
    EXPECT_EQ(describe(layoutSubtree({"T", "M1"}, block).instances),
              (Lines{"T/M1 50,0", "T/M1/X1 0,120", "T/M1/X2 100,120", "T/M1/C1 152,54"}));
}

} // namespace
} // namespace zorvi::ui
