// The canvas and the inspector share one layout of a document: handed out
// again while held and while an edit moves nothing, made anew otherwise, per
// display mode, and never kept alive by the sharing itself.

#include "tests/support/layout_fixtures.hpp"
#include "ui/layout/shared_layout.hpp"
#include "ui/layout/tree_layout.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

using testing::tree;
using testing::withBreaks;

const std::string shared = "T: M1 M2; M1: M3 X1; M2: M3; M3: X2 X3";

Project relabelled(const Project& project, const std::string& id) {
    Project next = project;
    next.nodes = project.nodes.set(project.nodes.find(id)->with("label", "新名"));
    return next;
}

TEST(SharedLayout, OneLayoutPerDocumentShapeAndMode) {
    const Project before = tree(shared);
    const auto first = sharedLayoutWithBlocks(before, DisplayMode::Full);
    EXPECT_EQ(*first, layoutWithBlocks(before, DisplayMode::Full));
    // A new label moves nothing: the same layout.
    EXPECT_EQ(sharedLayoutWithBlocks(relabelled(before, "X2"), DisplayMode::Full), first);

    // Another mode is laid out on its own and leaves the first in place.
    const auto transfer = sharedLayoutWithBlocks(before, DisplayMode::Transfer);
    EXPECT_EQ(*transfer, layoutWithBlocks(before, DisplayMode::Transfer));
    EXPECT_EQ(sharedLayoutWithBlocks(before, DisplayMode::Full), first);

    // A new input moves things: a new layout, as a fresh one.
    const Project grown = tree("T: M1 M2; M1: M3 X1; M2: M3 X4; M3: X2 X3");
    const auto after = sharedLayoutWithBlocks(grown, DisplayMode::Full);
    EXPECT_NE(after, first);
    EXPECT_EQ(*after, layoutWithBlocks(grown, DisplayMode::Full));
}

TEST(SharedLayout, IsFreedWithItsLastHolder) {
    auto held = sharedLayoutWithBlocks(tree(shared), DisplayMode::Full);
    const std::weak_ptr<const BlockedLayout> watch = held;
    held.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(LayoutWithBlocks, WithoutBlocksCutOutTheMainDiagramIsTheWholeTree) {
    const Project plain = tree("T: M1 M2; M1: X1 X2; M2: X3 X4");
    const struct {
        const char* name;
        Breaks breaks;
        bool cuts;
    } cases[] = {
        {"none", {}, false},
        {"a basic event", {{"X1", {0, 0, 1}}}, false},
        {"no such node", {{"M42", {0, 0, 1}}}, false},
        {"an intermediate event", {{"M2", {0, 0, 1}}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Project project = c.breaks.empty() ? plain : withBreaks(plain, c.breaks);
        EXPECT_EQ(layoutWithBlocks(project).main == layoutTree(project), !c.cuts);
    }
}

} // namespace
} // namespace zorvi::ui
