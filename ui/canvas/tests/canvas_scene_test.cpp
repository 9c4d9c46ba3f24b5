// The Qt-free parts of the canvas: scene marks, fitting bounds and the
// camera maths.

#include "tests/support/editing_fixtures.hpp"
#include "tests/support/generated_documents.hpp"
#include "ui/canvas/canvas_scene.hpp"
#include "ui/canvas/entry_animation.hpp"
#include "ui/canvas/view_transform.hpp"
#include "ui/drawing/diagram_picture.hpp"
#include "ui/drawing/node_figure.hpp"
#include "ui/drawing/palette.hpp"
#include "ui/drawing/svg_writer.hpp"
#include "ui/editing/break_operations.hpp"
#include "ui/layout/tree_layout.hpp"

#include <gtest/gtest.h>
#include <map>

namespace zorvi::ui {
namespace {

using testing::doc;

// Every character 12 units wide: eight fit in a gate box's 104.
const draw::CharWidth fixedWidth = [](char32_t) { return 12.0; };

CanvasScene sceneOf(const Project& project, DisplayMode mode = DisplayMode::Full) {
    return buildCanvasScene(project, layoutWithBlocks(project, mode), fixedWidth);
}

std::string badgeOf(const SceneNode& node) {
    for (const draw::Shape& shape : occurrenceMarks(node))
        if (const auto* text = std::get_if<draw::Text>(&shape.geometry))
            if (text->runs.front().text.starts_with("×")) return text->runs.front().text;
    return "";
}

// T (or: M1, M2), M1 (and: M3, X1), M2 (or: M3), M3 (or: X2, X3).
const std::vector<std::string> kSharedM3 = {"T or M1 M2", "M1 and M3 X1", "M2 or M3", "M3 or X2 X3",
                                            "X1",         "X2",           "X3"};

TEST(CanvasScene, ShareBadgeCountsEveryOccurrenceButOnlyOnRegularOnes) {
    struct Case {
        DisplayMode mode;
        std::vector<std::string> path;
        std::string badge;
    };
    const std::vector<Case> cases = {
        {DisplayMode::Full, {"T", "M1", "M3"}, "×2"},
        {DisplayMode::Full, {"T", "M2", "M3"}, "×2"},
        {DisplayMode::Full, {"T", "M2", "M3", "X2"}, "×2"},
        {DisplayMode::Transfer, {"T", "M1", "M3"}, "×2"}, // drawn in full
        {DisplayMode::Transfer, {"T", "M2", "M3"}, ""},   // the reference shows no badge
        {DisplayMode::Transfer, {"T", "M1", "M3", "X2"}, ""},
        {DisplayMode::Full, {"T", "M1"}, ""},
    };
    for (const Case& c : cases) {
        const CanvasScene scene = sceneOf(doc(kSharedM3), c.mode);
        const auto ref = findPath(scene, c.path);
        ASSERT_TRUE(ref) << c.path.back();
        EXPECT_EQ(badgeOf(nodeAt(scene, *ref)), c.badge) << c.path.size() << " " << c.path.back();
    }
}

TEST(CanvasScene, MarksGatesWithoutAnyChild) {
    struct Case {
        std::vector<std::string> lines;
        std::string gate;
        bool empty;
    };
    const std::vector<Case> cases = {
        {{"T or M1", "M1 and"}, "M1", true},
        {{"T or M1", "M1 and +C1", "C1"}, "M1", false}, // only its condition: not empty
        {{"T or M1", "M1 and X1", "X1"}, "M1", false},
        {{"T or"}, "T", true},
    };
    for (const Case& c : cases) {
        const CanvasScene scene = sceneOf(doc(c.lines));
        const auto ref = firstOccurrence(scene, c.gate);
        ASSERT_TRUE(ref);
        EXPECT_EQ(nodeAt(scene, *ref).emptyGate, c.empty) << c.lines.back();
    }
}

TEST(CanvasScene, ContentBoundsCoverTheMainRowsAndEveryBlock) {
    Project project = doc({"T or M1 M2", "M1 and X1 X2", "M2 or X3 X4", "X1", "X2", "X3", "X4"});
    // Fire layout: x from 0 to 300, height 240.
    EXPECT_EQ(sceneOf(project).content, (ContentRect{-90, -50, 480, 340}));

    project.breaks = Breaks{{"M2", {1000, 400, 1}}};
    const CanvasScene scene = sceneOf(project);
    // The block (M2 over X3, X4: width 100, height 120) at (1000, 400).
    EXPECT_EQ(scene.content, (ContentRect{-90, -50, 1000 + 100 + 90 + 90, 400 + 120 + 50 + 50}));
    // The first occurrence of M2 is the block's root, not the marker in the main diagram.
    const auto first = firstOccurrence(scene, "M2");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->layer, 1u);
    EXPECT_EQ(nodeAt(scene, *findPath(scene, {"T", "M2"})).role, InstanceRole::Marker);
}

// Where a path ends: the canvas and the picture both draw elbows as paths.
Point pathEnd(const draw::Path& path) {
    Point at{0, 0};
    for (const draw::PathStep& step : path.steps) {
        if (step.op == draw::PathStep::HorizontalTo)
            at.x = step.args[0];
        else if (step.op == draw::PathStep::VerticalTo)
            at.y = step.args[0];
        else if (step.args.size() >= 2)
            at = {step.args[step.args.size() - 2], step.args[step.args.size() - 1]};
    }
    return at;
}

TEST(CanvasScene, ConnectorsMeetTheTopOfEachInputAsInTheExport) {
    // T's inputs: a gate, three leaf kinds, a transfer-out marker; M1 has a condition beside it.
    Project project = doc(
        {"T or M1 X1 D1 C2 M2", "M1 and X2 +C1", "M2 or X3", "X1", "D1", "C2", "X2", "C1", "X3"});
    project.breaks = Breaks{{"M2", {2000, 0, 1}}};
    const CanvasScene scene = sceneOf(project);
    const struct {
        std::vector<std::string> path;
        double above; // the shape's top, above the input's centre
    } cases[] = {
        {{"T", "M1"}, 24}, {{"T", "X1"}, 28},       {{"T", "D1"}, 28},
        {{"T", "C2"}, 16}, // an ordinary input, not a condition: the hexagon's top
        {{"T", "M2"}, 17}, {{"T", "M1", "X2"}, 28},
    };
    const DiagramPicture picture =
        diagramPicture(project, {DiagramScope::main(), LabelMode::Full, "", 48});
    std::vector<Point> exported;
    for (const draw::Shape& shape : picture.shapes)
        if (const auto* path = std::get_if<draw::Path>(&shape.geometry);
            path && shape.paint.fill.empty())
            exported.push_back(pathEnd(*path));
    EXPECT_EQ(exported.size(), std::size(cases));

    for (const auto& c : cases) {
        const auto ref = findPath(scene, c.path);
        ASSERT_TRUE(ref) << c.path.back();
        const SceneNode& input = nodeAt(scene, *ref);
        const OccurrenceShapes shapes = occurrenceShapes(scene, *ref);
        const draw::Path* elbow = nullptr;
        for (const draw::Shape& link : shapes.links)
            if (const auto* path = std::get_if<draw::Path>(&link.geometry)) elbow = path;
        ASSERT_TRUE(elbow) << c.path.back();
        const Point end = pathEnd(*elbow);
        EXPECT_EQ(end, (Point{input.at.x, input.at.y - c.above})) << c.path.back();
        EXPECT_NE(std::find(exported.begin(), exported.end(), end), exported.end())
            << c.path.back() << " ends elsewhere in the export";
    }
}

// Only fitting a large tree goes below the zoom controls' floor; nodes lose
// their texts and shadows only there, when a box is a few pixels high.
TEST(CanvasScene, NodesKeepTheirDetailAtEveryZoomOfTheControls) {
    struct Case {
        double k;
        bool detailed;
    };
    const std::vector<Case> cases = {
        {zoom::maximum, true}, {1, true}, {zoom::minimum, true}, {0.1, false}, {0.004, false},
    };
    for (const Case& c : cases) EXPECT_EQ(showsNodeDetail(c.k), c.detailed) << c.k;
}

TEST(ViewTransform, FitsWithinLimitsAndCentres) {
    struct Case {
        ContentRect content;
        double w, h;
        ViewTransform expected;
    };
    const std::vector<Case> cases = {
        {{0, 0, 100, 100}, 800, 600, {400 - 65, 300 - 65, 1.3}}, // never above 1.3
        {{0, 0, 8000, 100}, 800, 600, {0, 300 - 5, 0.1}},        // below 0.2 is allowed
        {{-90, -50, 480, 340}, 480, 680, {90, 50 + 170, 1}},
        {{0, 0, 100, 100}, 0, 600, {7, 8, 1}}, // no size: unchanged
    };
    for (const Case& c : cases) {
        const ViewTransform fitted = fitRect({7, 8, 1}, c.content, c.w, c.h);
        EXPECT_NEAR(fitted.k, c.expected.k, 1e-9);
        EXPECT_NEAR(fitted.tx, c.expected.tx, 1e-9);
        EXPECT_NEAR(fitted.ty, c.expected.ty, 1e-9);
    }
}

TEST(ViewTransform, FittingBesideTheCornerBoxKeepsTheBoxFree) {
    struct Case {
        ContentRect content;
        double w, h;
        double k; // the larger of giving up the box's height or its width
    };
    const double boxW = 150, boxH = 44;
    const std::vector<Case> cases = {
        {{0, 0, 8000, 100}, 800, 600, 0.1},          // wide: the bottom strip is given up
        {{0, 0, 100, 8000}, 800, 600, 600.0 / 8000}, // tall: the right strip
        {{-90, -50, 480, 340}, 547, 400, 356.0 / 340},
        {{0, 0, 100, 100}, 800, 600, 1.3}, // the limit still holds
    };
    for (const Case& c : cases) {
        const ViewTransform fitted = fitBeside({0, 0, 1}, c.content, c.w, c.h, boxW, boxH);
        EXPECT_NEAR(fitted.k, c.k, 1e-9) << c.content.width << "×" << c.content.height;
        const Point a = toScreen(fitted, {c.content.x, c.content.y});
        const Point b =
            toScreen(fitted, {c.content.x + c.content.width, c.content.y + c.content.height});
        EXPECT_TRUE(b.x <= c.w - boxW + 1e-9 || b.y <= c.h - boxH + 1e-9)
            << c.content.width << "×" << c.content.height;
        EXPECT_GE(a.x, -1e-9);
        EXPECT_GE(a.y, -1e-9);
    }
    // A viewport no larger than the box fits as it would without one.
    EXPECT_EQ(fitBeside({0, 0, 1}, {0, 0, 100, 100}, 100, 40, boxW, boxH),
              fitRect({0, 0, 1}, {0, 0, 100, 100}, 100, 40));
}

TEST(ViewTransform, ZoomTextRoundsToWholePercentsAndNeverReadsZero) {
    const std::vector<std::pair<double, std::string>> cases = {
        {2.5, "250%"}, {1.14, "114%"},  {0.2, "20%"},
        {0.005, "1%"}, {0.0049, "<1%"}, {0.0016, "<1%"},
    };
    for (const auto& [k, text] : cases) EXPECT_EQ(zoomPercentText(k), text) << k;
}

TEST(ViewTransform, ZoomKeepsThePointUnderThePointerAndClamps) {
    struct Case {
        ViewTransform view;
        double factor;
        double k;
    };
    const std::vector<Case> cases = {
        {{10, 20, 1}, 1.1, 1.1},        {{10, 20, 1}, 1 / 1.1, 1 / 1.1},
        {{10, 20, 2.5}, 1.1, 2.5}, // at the limit: unchanged
        {{10, 20, 0.1}, 1.1, 0.2}, // fitted below the limit: the next step clamps
        {{10, 20, 0.21}, 1 / 1.1, 0.2},
    };
    for (const Case& c : cases) {
        const Point pointer{300, 200};
        const Point before = toContent(c.view, pointer);
        const ViewTransform zoomed = zoomAt(c.view, c.factor, pointer.x, pointer.y);
        EXPECT_NEAR(zoomed.k, c.k, 1e-12);
        const Point after = toContent(zoomed, pointer);
        EXPECT_NEAR(after.x, before.x, 1e-9);
        EXPECT_NEAR(after.y, before.y, 1e-9);
    }
    EXPECT_EQ(zoomAt({10, 20, 2.5}, 1.1, 300, 200), (ViewTransform{10, 20, 2.5}));
}

TEST(ViewTransform, RubberBandZoomsOnlyWhenLargerThanTwelvePixelsBothWays) {
    const ViewTransform view{0, 0, 1};
    EXPECT_FALSE(zoomToBand(view, {100, 100}, {110, 300}, 800, 600).zoomed);
    EXPECT_FALSE(zoomToBand(view, {100, 100}, {300, 112}, 800, 600).zoomed);
    const auto band = zoomToBand(view, {300, 200}, {100, 100}, 800, 600);
    ASSERT_TRUE(band.zoomed);
    EXPECT_DOUBLE_EQ(band.view.k, 2.5); // min(800/200, 600/100) clamped
    // The band's centre (200, 150) lands at the view's centre.
    const Point centre = toScreen(band.view, {200, 150});
    EXPECT_NEAR(centre.x, 400, 1e-9);
    EXPECT_NEAR(centre.y, 300, 1e-9);
}

TEST(EntryAnimation, StaggersNewNodesTopToBottomUpToTheCap) {
    std::string top = "T or";
    std::vector<std::string> lines;
    for (int i = 1; i <= 16; ++i) {
        top += " X" + std::to_string(i);
        lines.push_back("X" + std::to_string(i));
    }
    lines.insert(lines.begin(), top);
    const CanvasScene scene = sceneOf(doc(lines));
    const DrawnIds before = DrawnIds(sceneOf(doc({"T or X1", "X1"})));
    EXPECT_EQ(before.hashes(), DrawnIds({"X1", "T"}).hashes());
    EXPECT_FALSE(anyEntry(entryDelays(scene, DrawnIds(scene))));
    const EntryDelays delays = entryDelays(scene, before);
    const auto delayOf = [&](const std::string& id) {
        const NodeRef ref = *firstOccurrence(scene, id);
        return delays[ref.layer][ref.index];
    };
    EXPECT_LT(delayOf("T"), 0);
    EXPECT_LT(delayOf("X1"), 0);
    EXPECT_EQ(delayOf("X2"), 0);
    EXPECT_EQ(delayOf("X3"), 60);
    EXPECT_EQ(delayOf("X15"), 720);
    EXPECT_EQ(delayOf("X16"), 720); // 14 × 60 = 840, capped
    EXPECT_EQ(entryFrame(60, 60 + 340), (EntryFrame{1, 1, 1}));
    const EntryFrame start = entryFrame(60, 30);
    EXPECT_EQ(start.nodeScale, 0.72);
    EXPECT_EQ(start.nodeOpacity, 0);
}

// A large tree's layers are built on several threads at once: each must come
// out as it does when it is the only layer built.
TEST(CanvasScene, LayersBuiltTogetherEqualEachBuiltAlone) {
    const Project project = testing::generateDocument(4000, 4, 5);
    const BlockedLayout layout = layoutWithBlocks(project);
    ASSERT_GE(layout.blocks.size(), 2u);
    ASSERT_GE(flattenLayout(layout).size(), 4000u);
    const CanvasScene together = buildCanvasScene(project, layout, fixedWidth);
    ASSERT_EQ(together.layers.size(), 1 + layout.blocks.size());
    for (std::size_t l = 0; l < together.layers.size(); ++l) {
        SCOPED_TRACE(l);
        const BlockedLayout one{l == 0 ? layout.main : layout.blocks[l - 1].layout, {}};
        const CanvasScene alone = buildCanvasScene(project, one, fixedWidth);
        const std::vector<SceneNode>& nodes = together.layers[l].nodes;
        const std::vector<SceneNode>& expected = alone.layers.front().nodes;
        ASSERT_EQ(nodes.size(), expected.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            ASSERT_EQ(occurrencePath(together, {l, i}), occurrencePath(alone, {0, i})) << i;
            ASSERT_EQ(farForm(together, {l, i}), farForm(alone, {0, i})) << i;
            ASSERT_EQ(occurrenceLabel(together, {l, i}), occurrenceLabel(alone, {0, i})) << i;
            ASSERT_EQ(nodes[i].parent, expected[i].parent) << i;
        }
        EXPECT_EQ(together.layers[l].paths, alone.layers.front().paths);
        EXPECT_EQ(together.layers[l].nodeIds, alone.layers.front().nodeIds);
    }
}

} // namespace
} // namespace zorvi::ui

namespace zorvi::ui {
namespace {

std::string svgOf(const std::vector<draw::Shape>& shapes) {
    std::string svg;
    for (const draw::Shape& shape : shapes) draw::appendSvg(svg, shape);
    return svg;
}

// What a build of all the figures of a layer's layout gives each occurrence.
std::map<std::size_t, std::string> figuresOfLayer(const Project& project,
                                                  const TreeLayout& layout) {
    const draw::FigureStyle style{{std::string(palette::edge), std::string(palette::brand),
                                   std::string(palette::ink), std::string(palette::ink2)},
                                  draw::LabelFit::measured(fixedWidth),
                                  false,
                                  true,
                                  0,
                                  false};
    const draw::LayoutFigures figures(project, layout, 0, 0, style);
    std::vector<std::vector<draw::Shape>> links(figures.size());
    std::vector<std::vector<draw::Shape>> own(figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        draw::NodeFigure figure = figures.figure(i);
        for (draw::FigureLink& link : figure.links) links[link.to].push_back(link.shape);
        if (figure.symbol) own[i].push_back(*figure.symbol);
        own[i].push_back(figure.outline);
    }
    std::map<std::size_t, std::string> out;
    for (std::size_t i = 0; i < figures.size(); ++i)
        out[i] = svgOf(links[i]) + " | " + svgOf(own[i]);
    return out;
}

// The scene keeps no shapes; those it makes for one occurrence when painted
// are the ones a build of every figure of its layer gives that occurrence:
// connectors from shared gates, conditions, transfer references and markers,
// inputs placed left and right of their gate.
TEST(CanvasScene, OneOccurrencesShapesAreThoseOfAFullBuildOfItsLayer) {
    const std::vector<Project> documents = {
        testing::generateDocument(3000, 4, 5),
        doc({"T or M1 M2 X4", "M1 and X1 +C1", "M2 or M1 D1 ?C9", "X1", "C1", "D1", "X4"}),
    };
    for (const Project& project : documents)
        for (const DisplayMode mode : {DisplayMode::Full, DisplayMode::Transfer}) {
            const BlockedLayout layout = layoutWithBlocks(project, mode);
            const CanvasScene scene = buildCanvasScene(project, layout, fixedWidth);
            for (std::size_t l = 0; l < scene.layers.size(); ++l) {
                const std::map<std::size_t, std::string> expected =
                    figuresOfLayer(project, l == 0 ? layout.main : layout.blocks[l - 1].layout);
                ASSERT_EQ(expected.size(), scene.layers[l].nodes.size());
                for (const auto& [i, figure] : expected) {
                    const OccurrenceShapes shapes = occurrenceShapes(scene, {l, i});
                    std::vector<draw::Shape> own;
                    if (shapes.symbol) own.push_back(*shapes.symbol);
                    own.push_back(shapes.outline);
                    ASSERT_EQ(svgOf(shapes.links) + " | " + svgOf(own), figure)
                        << "layer " << l << ", occurrence " << i;
                }
            }
        }
}

} // namespace
} // namespace zorvi::ui
