/*
 * Checks the steps between a project and its exported files: the base name, the list of per-block
 * pages, and the picture's page size and layer order. The projects are small trees built from a
 * short notation, with breaks added where blocks are needed. The expected sizes are written as
 * sums, so that the parts of a page can be read off them.
 */
#include "tests/support/layout_fixtures.hpp"
#include "ui/drawing/diagram_files.hpp"
#include "ui/drawing/diagram_svg.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

using testing::tree;
using testing::withBreaks;

Project named(Project project, Json name) {
    project.meta["name"] = std::move(name);
    return project;
}

TEST(DiagramFiles, BaseName) {
    const struct {
        Json projectName;
        std::string baseName;
        std::string expected;
    } cases[] = {
        {"泵站 A", "", "泵站 A"}, {"泵站 A", "  报告/图 1 ", "报告图 1"},
        {"a:b?", "", "ab"},       {"", "", "未命名"},
        {nullptr, "", "未命名"},  {"???", "", "未命名"},
    };
    // A given base name wins over the project's name, and both are stripped of characters a file
    // name cannot hold. If nothing is left, or the project name is null, the fallback is 未命名.
    for (const auto& c : cases)
        EXPECT_EQ(exportBaseName(named(tree("T: X1"), c.projectName), c.baseName), c.expected)
            << c.projectName << " / " << c.baseName;
}

TEST(DiagramFiles, PerBlockPagesInBlockOrder) {
    // Stored out of order; M4 is not reachable and so draws no block.
    const Project project =
        withBreaks(tree("T: M1 M2; M1: X1; M2: X2; M4: X4"),
                   {{"M2", {0, 300, 3}}, {"M1", {300, 300, 1}}, {"M4", {600, 300, 2}}});
    // Sorted by break number, after the main page. M4 leaves a gap: its number 2 is skipped and M2
    // keeps its 3.
    const std::vector<DiagramPage> pages = perBlockPages(project, "图");
    ASSERT_EQ(pages.size(), 3u);
    const struct {
        std::string name;
        DiagramScope::Kind kind;
        std::string blockId;
    } expected[] = {
        {"图_主图", DiagramScope::Main, ""},
        {"图_1", DiagramScope::Block, "M1"},
        {"图_3", DiagramScope::Block, "M2"},
    };
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].name, expected[i].name);
        EXPECT_EQ(pages[i].scope.kind, expected[i].kind);
        EXPECT_EQ(pages[i].scope.blockId, expected[i].blockId);
    }
    // A tree without breaks still gives its main page.
    const std::vector<DiagramPage> alone = perBlockPages(tree("T: X1"), "x");
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].name, "x_主图");
}

TEST(DiagramPicture, PageAndLayers) {
    const Project project = tree("T: X1");
    const DiagramPicture picture =
        diagramPicture(project, {DiagramScope::merged(), LabelMode::Full, "图 1", 48});
    // X1 sits 120 below T: the page spans both with the margins and the caption.
    EXPECT_EQ(picture.x, -66 - 48);
    EXPECT_EQ(picture.y, -44 - 48);
    EXPECT_EQ(picture.width, 132 + 96);
    // 120 between the two nodes, 44 above T, 66 below X1, two margins of 48 and 28 for the
    // caption: 354 in all.
    EXPECT_EQ(picture.height, 120 + 44 + 66 + 96 + 28);
    ASSERT_GE(picture.shapes.size(), 3u);
    // The page rectangle has to come first, as later shapes are painted over it.
    const auto* page = std::get_if<draw::Rect>(&picture.shapes.front().geometry);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->x, picture.x);
    EXPECT_EQ(page->y, picture.y);
    EXPECT_EQ(page->width, picture.width);
    EXPECT_EQ(page->height, picture.height);
    EXPECT_EQ(picture.shapes.front().paint.fill, "#fff");
    const auto* caption = std::get_if<draw::Text>(&picture.shapes.back().geometry);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->runs.front().text, "图 1");
    // The caption's y is 10 above the lower page edge: -92 + 354 - 10 = 252.
    EXPECT_EQ(caption->y, picture.y + picture.height - 10);
    EXPECT_EQ(picture.shapes.back().paint.fill, "#555");
}

} // namespace
} // namespace zorvi::ui
