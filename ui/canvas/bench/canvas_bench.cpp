// Paint time of a canvas of 6000 occurrences (the layout's budget) into a
// 1100 × 720 image through the canvas's own paint path, at zoom 0.2 and 1,
// and the time to build its scene. A frame while panning must stay under
// 16 ms.

#include "tests/support/generated_documents.hpp"
#include "tests/support/store_edits.hpp"
#include "ui/canvas/canvas_painter.hpp"
#include "ui/canvas/canvas_scene.hpp"
#include "ui/drawing/label_width.hpp"
#include "ui/editing/operations.hpp"
#include "ui/layout/tree_layout.hpp"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace zorvi::ui {
namespace {

std::size_t occurrences(const CanvasScene& scene) {
    std::size_t count = 0;
    for (const SceneLayer& layer : scene.layers) count += layer.nodes.size();
    return count;
}

void BM_BuildScene(benchmark::State& state) {
    const Project project = testing::overBudgetDocument();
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
    const Project project = testing::overBudgetDocument();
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
    const Project project = testing::generateDocument(20000, 8);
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

// The generated 20,000-node document's scene, fitted into a window-sized image.
struct FittedGeneratedScene {
    FittedGeneratedScene() {
        paint.origins = documentOrigins(scene);
        paint.view = fitRect({}, scene.content, image.width(), image.height());
    }
    Project project = testing::generateDocument(20000, 8);
    CanvasScene scene =
        buildCanvasScene(project, layoutWithBlocks(project), draw::measuredLabelWidth());
    QImage image{1100, 720, QImage::Format_ARGB32_Premultiplied};
    CanvasPaintState paint;
};

void BM_PaintFittedGeneratedScene(benchmark::State& state) {
    FittedGeneratedScene fitted;
    CanvasPainter painter;
    for (auto _ : state) {
        QPainter p(&fitted.image);
        painter.paint(p, fitted.scene, fitted.paint, fitted.image.size());
    }
    state.counters["zoom"] = fitted.paint.view.k;
}
BENCHMARK(BM_PaintFittedGeneratedScene)->Unit(benchmark::kMillisecond);

// The fitted view painted afresh, as after an edit that moves something: the
// selection alternates between two occurrences so that the kept far picture
// never serves.
void BM_PaintFittedGeneratedSceneAfresh(benchmark::State& state) {
    FittedGeneratedScene fitted;
    CanvasPainter painter;
    std::size_t frame = 0;
    for (auto _ : state) {
        fitted.paint.selected = {NodeRef{0, frame++ % 2}};
        QPainter p(&fitted.image);
        painter.paint(p, fitted.scene, fitted.paint, fitted.image.size());
    }
}
BENCHMARK(BM_PaintFittedGeneratedSceneAfresh)->Unit(benchmark::kMillisecond);

// After an added child (and its undo, in turn) on the generated 20,000-node
// document with eight break blocks: the scene built again from the one
// before, both layouts made beforehand. The edited gate is an input of the
// top event, as in the window's benchmark.
void BM_RebuildGeneratedSceneAfterAddChild(benchmark::State& state) {
    const Project before = testing::generateDocument(20000, 8);
    const std::string gate = testing::editedNode(before, testing::StoreEdit::AddChild);
    const Project after = *addChild(before, gate, NodeKind::Basic);
    const BlockedLayout layouts[] = {layoutWithBlocks(before), layoutWithBlocks(after)};
    const Project* projects[] = {&before, &after};
    const draw::CharWidth width = draw::measuredLabelWidth();
    CanvasScene scene = buildCanvasScene(before, layouts[0], width);
    std::size_t now = 0;
    for (auto _ : state) {
        const std::size_t next = 1 - now;
        scene = rebuildCanvasScene(std::move(scene), layouts[now], *projects[next], layouts[next],
                                   width);
        now = next;
    }
}
BENCHMARK(BM_RebuildGeneratedSceneAfterAddChild)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvi::ui
