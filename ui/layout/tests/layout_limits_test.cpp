#include "tests/support/generated_documents.hpp"
#include "tests/support/layout_fixtures.hpp"
#include "ui/layout/layout_subtree.hpp"
#include "ui/layout/occurrence_counts.hpp"
#include "ui/layout/tree_layout.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace zorvi::ui {
namespace {

using testing::tree;
using testing::withBreaks;

std::string gateName(char side, int level) {
    return level == 0 ? "T" : side + std::to_string(level);
}

// Every gate of level i has both gates of level i + 1 as inputs, so drawing
// every occurrence doubles the instances per level (about 24 000 in all).
// Every gate also has the leaf X9 last, so leaves are still visited after
// the budget is spent.
std::string doubling(int levels) {
    std::string text;
    for (int level = 0; level < levels; ++level) {
        const std::string next = std::to_string(level + 1);
        const std::string below = level + 1 < levels ? "A" + next + " B" + next : "X1 X2";
        for (char side : std::string(level == 0 ? "A" : "AB"))
            text += gateName(side, level) + ": " + below + " X9; ";
    }
    text.resize(text.size() - 2);
    return text;
}

// "T: M1; M1: M2; ...; M{n-1}: X1"
std::string chain(int length) {
    std::string text = "T: M1";
    for (int i = 1; i < length; ++i)
        text += "; M" + std::to_string(i) + ": M" + std::to_string(i + 1);
    text.resize(text.rfind(' ') + 1);
    return text + "X1";
}

// The same clauses, each gate with the condition C1 as well.
std::string withConditions(std::string clauses) {
    for (std::size_t at = clauses.find(';'); at != std::string::npos;
         at = clauses.find(';', at + 5))
        clauses.insert(at, " C1*");
    return clauses + " C1*";
}

// Topped by a chain of nested top-kind events, so that the path limit cuts
// them off as well.
Project nestedTops(int length) {
    Project project = tree(chain(length));
    for (int i = 1; i < length; ++i) {
        const std::string id = "M" + std::to_string(i);
        project.nodes = project.nodes.set(project.nodes.find(id)->with("kind", "top"));
    }
    return project;
}

std::string joined(const std::vector<std::string>& path) {
    std::string text;
    for (const std::string& id : path) text += id + "/";
    return text;
}

// The n-th visited instance (conditions excluded; these documents have
// none) is a transfer reference exactly when it is an intermediate event and
// n exceeds the budget; a reference has nothing below it, and an expanded gate
// has all its inputs below it.
void expectBudgetKept(const TreeLayout& layout, const NodeMap& nodes) {
    std::map<std::string, std::size_t> below;
    int visit = 0;
    bool leafPastBudget = false;
    for (const LayoutInstance& instance : layout.instances) {
        ++visit;
        const bool intermediate = nodes.find(instance.nodeId)->kind() == NodeKind::Intermediate;
        const bool expected =
            intermediate && visit > maxLayoutInstances && instance.xfer == Xfer::None;
        ASSERT_EQ(instance.transfer, expected)
            << "visit " << visit << ": " << joined(instance.path);
        leafPastBudget = leafPastBudget || (!intermediate && visit > maxLayoutInstances);
        auto parent = instance.path;
        parent.pop_back();
        ++below[joined(parent)];
    }
    EXPECT_TRUE(leafPastBudget);
    for (const LayoutInstance& instance : layout.instances) {
        const Node* node = nodes.find(instance.nodeId);
        const bool expanded = node->isGate() && !instance.transfer && instance.xfer == Xfer::None;
        const auto found = below.find(joined(instance.path));
        EXPECT_EQ(found == below.end() ? 0 : found->second, expanded ? node->children().size() : 0)
            << joined(instance.path);
    }
}

TEST(LayoutLimits, PastSixThousandInstancesIntermediateEventsBecomeReferences) {
    const Project project = tree(doubling(13));
    const TreeLayout layout = layoutTree(project);
    ASSERT_GT(layout.instances.size(), std::size_t{maxLayoutInstances});
    expectBudgetKept(layout, project.nodes);

    // Shared events are drawn once in transfer mode, far below the budget.
    const TreeLayout once = layoutTree(project, DisplayMode::Transfer);
    // The top event, then three inputs for each of the 25 gates expanded once.
    EXPECT_EQ(once.instances.size(), 1u + 25 * 3);
}

TEST(LayoutLimits, EachBlockHasItsOwnBudget) {
    const Project project = withBreaks(tree(doubling(13)), {{"A1", {0, 0, 1}}});
    const BlockedLayout layout = layoutWithBlocks(project);
    expectBudgetKept(layout.main, project.nodes);
    ASSERT_EQ(layout.blocks.size(), 1u);
    expectBudgetKept(layout.blocks[0].layout, project.nodes);
}

TEST(LayoutLimits, AnEventWhosePathWouldExceedFiveHundredIsAReference) {
    const Project project = withBreaks(tree(chain(600)), {{"M300", {0, 0, 1}}});
    const std::vector<TreeLayout> layouts = {layoutTree(project),
                                             layoutWithBlocks(project).blocks.at(0).layout};
    const std::size_t expectedCount[] = {501, 201}; // T..M500, M300..M500
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const auto& instances = layouts[i].instances;
        ASSERT_EQ(instances.size(), expectedCount[i]);
        for (std::size_t k = 0; k + 1 < instances.size(); ++k)
            EXPECT_FALSE(instances[k].transfer) << k;
        EXPECT_EQ(instances.back().nodeId, "M500");
        EXPECT_EQ(instances.back().path.size(), maxInstancePathLength + 1);
        EXPECT_TRUE(instances.back().transfer);
    }
}

TEST(LayoutLimits, NestedTopKindNodesAreHeldToTheLimits) {
    // Files may hold further nodes of kind top; only the layout's own root
    // is exempt, so a crafted file cannot expand without bound.
    const Project project = nestedTops(600);
    const TreeLayout layout = layoutTree(project);
    ASSERT_EQ(layout.instances.size(), 501u);
    EXPECT_TRUE(layout.instances.back().transfer);
    EXPECT_FALSE(layout.instances.front().transfer);
}

TEST(DrawnOutCount, CountsTheInstancesOfTheFullLayout) {
    const std::pair<const char*, Project> cases[] = {
        {"shared leaves and gates", tree("T: M1 M2 X1; M1: M3 X1; M2: M3 X2; M3: X1 X3")},
        {"conditions, one on a gate without inputs", tree("T: M1 M2; M1: X1 C1*; M2: C1*; M3: X2")},
        {"a child that names no node", tree("T: M1 Q9; M1: Q9")},
        {"the budget of instances", tree(doubling(13))},
        {"the path limit", tree(chain(600))},
        {"nested top events", nestedTops(600)},
        {"the budget, a condition on every gate", tree(withConditions(doubling(13)))},
        {"over the budget", testing::overBudgetDocument()},
        {"generated, shared nodes", testing::generateDocument(3000, 0, 7)},
        {"break blocks are drawn out", testing::generateDocument(3000, 4, 8)},
    };
    for (const auto& [name, project] : cases) {
        const TreeLayout layout = layoutTree(project);
        std::map<std::string, int> expected;
        for (const LayoutInstance& instance : layout.instances) ++expected[instance.nodeId];
        expected.emplace("no such node", 0);
        for (const Node& node : project.nodes) expected.emplace(node.id(), 0); // not drawn
        // Every node of the smaller documents; of the larger ones about sixty,
        // and the events the limits cut off.
        std::set<std::string> asked;
        std::size_t i = 0;
        for (const auto& entry : expected)
            if (expected.size() <= 1000 || i++ % (expected.size() / 60) == 0)
                asked.insert(entry.first);
        for (const LayoutInstance& instance : layout.instances)
            if (instance.transfer && asked.size() < 200) asked.insert(instance.nodeId);
        for (const std::string& id : asked)
            EXPECT_EQ(drawnOutCount(project, id), expected.at(id)) << name << ": " << id;
    }
}

} // namespace
} // namespace zorvi::ui
