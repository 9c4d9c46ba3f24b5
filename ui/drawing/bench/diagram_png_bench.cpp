// The PNG export at scale 2 (picture, raster, paint and encode) of the
// diagram the SVG benchmark draws (about 6000 events, so wide that the raster
// is shrunk to the 16000-pixel cap), and of a deep diagram that gives a large
// raster. Run one at a time under `/usr/bin/time -v` for the peak memory,
// which the raster bounds.

#include "tests/support/generated_documents.hpp"
#include "ui/drawing/diagram_png.hpp"
#include "ui/layout/tree_layout.hpp"

#include <benchmark/benchmark.h>

namespace zorvi::ui {
namespace {

void exportPng(benchmark::State& state, const Project& project) {
    const double scale = 2;
    const DiagramSvgOptions options{DiagramScope::merged(), LabelMode::Full, "图", 48};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray png = diagramPng(diagramPicture(project, options), scale);
        bytes = static_cast<std::size_t>(png.size());
        benchmark::DoNotOptimize(png.constData());
    }
    const DiagramPicture picture = diagramPicture(project, options);
    const RasterSize size = rasterSize(picture.width, picture.height, scale);
    state.counters["pageWidth"] = picture.width;
    state.counters["pageHeight"] = picture.height;
    state.counters["rasterWidth"] = size.width;
    state.counters["rasterHeight"] = size.height;
    state.counters["pngBytes"] = static_cast<double>(bytes);
}

void BM_DiagramPngLarge(benchmark::State& state) {
    const Project project = testing::layeredDocument();
    if (layoutWithBlocks(project).main.instances.size() != testing::layeredDocumentInstances) {
        state.SkipWithError("the document does not have the expected instances");
        return;
    }
    exportPng(state, project);
}
BENCHMARK(BM_DiagramPngLarge)->Unit(benchmark::kMillisecond);

void BM_DiagramPngDeep(benchmark::State& state) {
    exportPng(state, testing::deepDocument());
}
BENCHMARK(BM_DiagramPngDeep)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zorvi::ui
