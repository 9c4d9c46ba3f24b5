// Paint time of a canvas of 6000 occurrences (the layout's budget) into a
// 1100 × 720 image through the canvas's own paint path, at zoom 0.2 and 1,
// and the time to build its scene. A frame while panning must stay under
// 16 ms.

#include "ui/canvas/canvas_painter.hpp"
#include "ui/canvas/canvas_scene.hpp"
#include "ui/document/bench/generated_document.hpp"
#include "ui/drawing/label_width.hpp"
#include "ui/layout/tree_layout.hpp"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace zorvi::ui {
namespace {

Node gate(const std::string& id, const char* kind, const std::vector<std::string>& children) {
    return Node(Json{{"kind", kind},
                     {"id", id},
                     {"label", "阀门 " + id + " 失效导致压力异常升高"},
                     {"gate", {{"type", "or"}}},
                     {"children", children}});
}

// Four levels of gates with five inputs each over 4300 basic events; every
// gate of the lowest level also shares one event of its neighbour, which
// takes the drawing past the layout's budget of 6000 occurrences.
Project largeDocument() {
    Project project;
    std::vector<std::string> below;
    for (int i = 1; i <= 4300; ++i) {
        below.push_back("X" + std::to_string(i));
        project.nodes = project.nodes.set(Node(Json{
            {"kind", "basic"}, {"id", below.back()}, {"label", "传感器故障"}, {"prob", 1e-3}}));
    }
    int number = 0;
    for (int level = 0; level < 4; ++level) {
        std::vector<std::string> gates;
        for (std::size_t first = 0; first < below.size(); first += 5) {
            std::vector<std::string> children(
                below.begin() + static_cast<long>(first),
                below.begin() + static_cast<long>(std::min(first + 5, below.size())));
            if (level == 0 && first + 5 < below.size()) children.push_back(below[first + 5]);
            gates.push_back("M" + std::to_string(++number));
            project.nodes = project.nodes.set(gate(gates.back(), "intermediate", children));
        }
        below = std::move(gates);
    }
    project.topEventId = "T";
    project.nodes = project.nodes.set(gate("T", "top", below));
    return project;
}

std::size_t occurrences(const CanvasScene& scene) {
    std::size_t count = 0;
    for (const SceneLayer& layer : scene.layers) count += layer.nodes.size();
    return count;
}

void BM_BuildScene(benchmark::State& state) {
    const Project project = largeDocument();
    const BlockedLayout layout = layoutWithBlocks(project);
    const draw::CharWidth width = draw::measuredLabelWidth();
    for (auto _ : state) {
        CanvasScene scene = buildCanvasScene(project, layout, width);
        benchmark::DoNotOptimize(scene);
    }
    state.counters["occurrences"] =
        static_cast<double>(occurrences(buildCanvasScene(project, layout, width)));
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);

// Panning: each frame the view moves, centred over the middle of the tree.
void BM_PaintFrame(benchmark::State& state) {
    const double k = static_cast<double>(state.range(0)) / 100;
    const Project project = largeDocument();
    const CanvasScene scene =
        buildCanvasScene(project, layoutWithBlocks(project), draw::measuredLabelWidth());
    if (occurrences(scene) < 6000)
        state.SkipWithError("the document does not reach 6000 occurrences");
    QImage image(1100, 720, QImage::Format_ARGB32_Premultiplied);
    CanvasPainter painter;
    CanvasPaintState paint;
    paint.origins = documentOrigins(scene);
    paint.selected = {NodeRef{0, 0}};
    const Point centre{scene.content.x + scene.content.width / 2, scene.content.height * 0.8};
    double shift = 0;
    for (auto _ : state) {
        paint.view = {550 - k * centre.x + shift, 360 - k * centre.y, k};
        shift = shift > 200 ? 0 : shift + 7;
        QPainter p(&image);
        painter.paint(p, scene, paint, image.size());
    }
}
BENCHMARK(BM_PaintFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// Opening a 20,000-node document with eight break blocks: its scene, built
// and dropped again, and the first frame, which fits the whole drawing.
void BM_BuildGeneratedScene(benchmark::State& state) {
    const Project project = bench::generateDocument(20000, 8);
    const BlockedLayout layout = layoutWithBlocks(project);
    const draw::CharWidth width = draw::measuredLabelWidth();
    for (auto _ : state) {
        CanvasScene scene = buildCanvasScene(project, layout, width);
        benchmark::DoNotOptimize(scene);
    }
    state.counters["occurrences"] =
        static_cast<double>(occurrences(buildCanvasScene(project, layout, width)));
}
BENCHMARK(BM_BuildGeneratedScene)->Unit(benchmark::kMillisecond);

void BM_PaintFittedGeneratedScene(benchmark::State& state) {
    const Project project = bench::generateDocument(20000, 8);
    const CanvasScene scene =
        buildCanvasScene(project, layoutWithBlocks(project), draw::measuredLabelWidth());
    QImage image(1100, 720, QImage::Format_ARGB32_Premultiplied);
    CanvasPainter painter;
    CanvasPaintState paint;
    paint.origins = documentOrigins(scene);
    paint.view = fitRect({}, scene.content, image.width(), image.height());
    for (auto _ : state) {
        QPainter p(&image);
        painter.paint(p, scene, paint, image.size());
    }
    state.counters["zoom"] = paint.view.k;
}
BENCHMARK(BM_PaintFittedGeneratedScene)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvi::ui
