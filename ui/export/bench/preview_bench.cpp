// The export dialog's preview of the 5,973-instance layered document: one
// picture built and drawn (the worker's share), a caption keystroke until
// its new picture is painted, and the window's share of a keystroke typed
// while a picture is being built (what keeps typing fluid).

#include "tests/support/generated_documents.hpp"
#include "ui/export/diagram_preview.hpp"
#include "ui/export/export_dialog.hpp"
#include "ui/platform/fake_file_dialogs.hpp"
#include "ui/platform/memory_key_value_store.hpp"
#include "ui/stores/document_store.hpp"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

using namespace zorvi::ui;

void BM_PreviewFrame(benchmark::State& state) {
    const Project project = testing::layeredDocument();
    exporting::ExportChoices choices = exporting::defaultChoices(project);
    int round = 0;
    for (auto _ : state) {
        choices.caption = "图 " + std::to_string(++round);
        benchmark::DoNotOptimize(exporting::buildPreviewFrame(project, choices, {530, 440}, 1.0));
    }
}
BENCHMARK(BM_PreviewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window with the dialog open over the layered document.
struct OpenDialog {
    zorvi::host::CommandTable commands;
    FakeFileDialogs dialogs;
    MemoryKeyValueStore storage;
    FixedClock clock{std::chrono::system_clock::time_point()};
    SequentialIdSource ids;
    DocumentStore store{StoreServices{commands, dialogs, storage, clock, ids}};
    ViewStore view{storage};
    QWidget window;
    exporting::ExportDialog* dialog;
    QLineEdit* caption;

    OpenDialog() {
        store.newTab();
        store.applyAgentProject(store.activeId(), testing::layeredDocument());
        window.resize(1100, 720);
        window.show();
        dialog = new exporting::ExportDialog(store, view, dialogs, commands, &window);
        view.setExportOpen(true);
        caption = dialog->findChild<QLineEdit*>("exportCaption");
        caption->setFocus();
        idle();
    }

    void idle() const {
        if (!QTest::qWaitFor([this] { return !dialog->preview()->building(); }, 60000))
            std::abort();
        QCoreApplication::processEvents();
    }
};

void BM_CaptionKeystrokeToNewPreview(benchmark::State& state) {
    OpenDialog open;
    for (auto _ : state) {
        QTest::keyClick(open.caption, 'a');
        open.idle(); // built, shown and painted
    }
}
BENCHMARK(BM_CaptionKeystrokeToNewPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CaptionKeystrokeWhileBuilding(benchmark::State& state) {
    OpenDialog open;
    for (auto _ : state) {
        QTest::keyClick(open.caption, 'a');
        QCoreApplication::processEvents();
    }
    open.idle(); // after the timed loop
}
BENCHMARK(BM_CaptionKeystrokeWhileBuilding)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
