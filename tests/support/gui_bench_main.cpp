// The main of every benchmark that paints: the application's allocator
// settings, a QApplication on the offscreen platform with the interface font,
// then Google Benchmark.
#include "host/heap_reuse.hpp"
#include "ui/style/fonts.hpp"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    zorvi::host::keepFreedMemoryForReuse();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zorvi::ui::style::installInterfaceFont(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
