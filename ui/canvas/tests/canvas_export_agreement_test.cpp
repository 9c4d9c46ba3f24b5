// The canvas and the exported picture draw the same figure of every node:
// the same connectors, gate symbols, outlines and texts at the same places.
// Colours differ by design (palette on screen, near-black ink in the export),
// and so do three texts the screen shows its own way: a conditional event's
// label is fitted into its hexagon, a transfer reference's id has subscript
// digits, and labels are fitted by measured widths (here every character is
// as wide as the export's count assumes, so the lines agree).

#include "tests/support/editing_fixtures.hpp"
#include "tests/support/generated_documents.hpp"
#include "ui/canvas/canvas_scene.hpp"
#include "ui/drawing/diagram_picture.hpp"
#include "ui/drawing/svg_writer.hpp"
#include "ui/layout/tree_layout.hpp"
#include "ui/model/templates.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace zorvi::ui {
namespace {

// Eight characters to a gate's line, as the export counts them.
double twelveUnits(char32_t) {
    return 12;
}

void oneInk(draw::Shape& shape) {
    for (std::string* color : {&shape.paint.stroke, &shape.paint.fill})
        if (!color->empty() && *color != "#fff") *color = "ink";
    if (auto* group = std::get_if<draw::Group>(&shape.geometry))
        for (draw::Shape& item : group->items) oneInk(item);
}

// The shape as SVG with one ink and its text runs joined.
std::string drawn(draw::Shape shape) {
    oneInk(shape);
    if (auto* text = std::get_if<draw::Text>(&shape.geometry)) {
        std::string joined;
        for (const draw::TextRun& run : text->runs) joined += run.text;
        text->runs = {{joined, false}};
    }
    std::string out;
    draw::appendSvg(out, shape);
    return out;
}

// Label texts inside conditional hexagons, which the two draw differently.
bool isConditionLabel(const draw::Shape& shape,
                      const std::set<std::pair<double, double>>& hexagons) {
    const auto* text = std::get_if<draw::Text>(&shape.geometry);
    if (!text || text->family != draw::FontFamily::Label) return false;
    return std::any_of(hexagons.begin(), hexagons.end(), [&](const std::pair<double, double>& c) {
        return text->x == c.first && text->y > c.second - 16 && text->y < c.second + 16;
    });
}

std::multiset<std::string> canvasShapes(const CanvasScene& scene, std::size_t l,
                                        const std::set<std::pair<double, double>>& hexagons) {
    const SceneLayer& layer = scene.layers[l];
    std::multiset<std::string> out;
    auto add = [&](const draw::Shape& shape) {
        if (!isConditionLabel(shape, hexagons)) out.insert(drawn(shape));
    };
    for (std::size_t i = 0; i < layer.nodes.size(); ++i) {
        const OccurrenceShapes shapes = occurrenceShapes(scene, {l, i});
        for (const draw::Shape& link : shapes.links) add(link);
        if (shapes.symbol) add(*shapes.symbol); // without its shadow
        add(shapes.outline);
        for (const draw::Shape& text : occurrenceTexts(scene, {l, i})) add(text);
    }
    for (const draw::Shape& shape : layer.header) add(shape);
    return out;
}

std::multiset<std::string> exportedShapes(const Project& project, const DiagramScope& scope,
                                          const std::set<std::pair<double, double>>& hexagons) {
    const DiagramPicture picture = diagramPicture(project, {scope, LabelMode::Full, "", 48});
    std::multiset<std::string> out;
    for (std::size_t i = 1; i < picture.shapes.size(); ++i) // after the page
        if (!isConditionLabel(picture.shapes[i], hexagons)) out.insert(drawn(picture.shapes[i]));
    return out;
}

std::set<std::pair<double, double>> hexagonCentres(const Project& project,
                                                   const TreeLayout& layout) {
    std::set<std::pair<double, double>> centres;
    for (const LayoutInstance& instance : layout.instances)
        if (const Node* node = project.nodes.find(instance.nodeId);
            node && node->kind() == NodeKind::Conditional && !instance.transfer)
            centres.insert({instance.x, instance.y});
    return centres;
}

// What one side draws and the other does not, a few of each.
std::string difference(const std::multiset<std::string>& canvas,
                       const std::multiset<std::string>& exported) {
    std::vector<std::string> onlyCanvas, onlyExport;
    std::set_difference(canvas.begin(), canvas.end(), exported.begin(), exported.end(),
                        std::back_inserter(onlyCanvas));
    std::set_difference(exported.begin(), exported.end(), canvas.begin(), canvas.end(),
                        std::back_inserter(onlyExport));
    std::string out;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, onlyCanvas.size()); ++i)
        out += "\n  canvas only: " + onlyCanvas[i];
    for (std::size_t i = 0; i < std::min<std::size_t>(3, onlyExport.size()); ++i)
        out += "\n  export only: " + onlyExport[i];
    return out;
}

void expectSameFigures(const Project& project, const std::string& name) {
    const BlockedLayout layout = layoutWithBlocks(project, DisplayMode::Full);
    const CanvasScene scene = buildCanvasScene(project, layout, twelveUnits);
    ASSERT_EQ(scene.layers.size(), 1 + layout.blocks.size()) << name;
    const auto compare = [&](std::size_t layer, const TreeLayout& tree, const DiagramScope& scope,
                             const std::string& where) {
        const auto hexagons = hexagonCentres(project, tree);
        const auto canvas = canvasShapes(scene, layer, hexagons);
        const auto exported = exportedShapes(project, scope, hexagons);
        EXPECT_FALSE(canvas.empty()) << name << where;
        EXPECT_TRUE(canvas == exported) << name << where << difference(canvas, exported);
    };
    compare(0, layout.main, DiagramScope::main(), " main");
    for (std::size_t b = 0; b < layout.blocks.size(); ++b)
        compare(b + 1, layout.blocks[b].layout, DiagramScope::block(layout.blocks[b].nodeId),
                " block " + layout.blocks[b].nodeId);
}

TEST(CanvasExportAgreement, TemplatesAreDrawnAlikeOnTheCanvasAndInTheExport) {
    for (const TemplateInfo& info : templateList()) {
        const ProjectResult made = createFromTemplate(info.key, "2024-05-01T08:30:00.000Z");
        ASSERT_TRUE(std::holds_alternative<Project>(made)) << info.key;
        expectSameFigures(std::get<Project>(made), std::string(info.key));
    }
}

TEST(CanvasExportAgreement, GeneratedDocumentWithBlocksIsDrawnAlike) {
    expectSameFigures(testing::generateDocument(1500, 3), "generated");
}

TEST(CanvasExportAgreement, EveryGateTypeAndEventKindIsDrawnAlike) {
    // Vote with and without k, inhibit with its condition, a condition beside
    // an and gate, a label that overflows two lines, an input the document
    // does not hold (X9), and M5 including itself until the paths stop.
    const Project project = testing::withBreaks(
        testing::doc({"T [一二三四五六七八九十一二三四五六七八九十] or M1 M2 M3 M5 X9",
                      "M1 vote2 X1 X2 D1", "M2 inhibit X3 +C1", "M3 vote X4 D2 +C2", "M5 or M5 X5",
                      "X1 [一二三四五六七八九十一二三四五六七八九十]", "X2", "X3", "X4", "X5", "D1",
                      "D2", "C1 [条件]", "C2"}),
        Breaks{{"M3", {900, 400, 1}}});
    expectSameFigures(project, "kinds");
}

} // namespace
} // namespace zorvi::ui
