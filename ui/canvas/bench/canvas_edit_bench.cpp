// Editing a generated 20,000-node document (8 break blocks) through the
// document store, as the inspector and the canvas do, up to the canvas
// painted again: renaming the selected node one keystroke at a time, setting
// its probability, adding a child to a gate. The canvas, fitted to the whole
// drawing or at zoom 1 on the edited node, and the inspector showing the
// selected node both observe the store, as in the window.

#include "host/command_table.hpp"
#include "tests/support/generated_documents.hpp"
#include "tests/support/store_edits.hpp"
#include "ui/canvas/canvas.hpp"
#include "ui/inspector/inspector.hpp"
#include "ui/model/project_file.hpp"
#include "ui/platform/clock.hpp"
#include "ui/platform/fake_file_dialogs.hpp"
#include "ui/platform/id_source.hpp"
#include "ui/platform/memory_key_value_store.hpp"
#include "ui/stores/document_store.hpp"
#include "ui/stores/view_store.hpp"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QPromise>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace zorvi::ui {
namespace {

constexpr std::string_view kPath = "/bench/large.zorvi";

// read_file answers with the generated document on the next turn of the
// event loop, as the host's does.
host::CommandTable readsGeneratedDocument(const std::string& text) {
    host::CommandTable commands;
    commands.add("read_file", [text](const host::Arguments&) {
        auto promise = std::make_shared<QPromise<host::CommandResult>>();
        promise->start();
        promise->addResult(host::CommandResult::success(text));
        promise->finish();
        return promise->future();
    });
    return commands;
}

void BM_EditToRepaint(benchmark::State& state) {
    const host::CommandTable commands =
        readsGeneratedDocument(projectToJson(testing::generateDocument(20000, 8)));
    FakeFileDialogs dialogs;
    MemoryKeyValueStore storage;
    const SystemClock clock;
    UuidIdSource ids;
    DocumentStore store({commands, dialogs, storage, clock, ids});
    ViewStore views(storage);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* canvas = new Canvas(store, views);
    row->addWidget(canvas, 1);
    row->addWidget(new Inspector(store, views));
    window.resize(1400, 720);
    window.show();

    QFuture<bool> opened = store.openRecent(std::string(kPath));
    while (!opened.isFinished()) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (!opened.result()) {
        state.SkipWithError("the document did not open");
        return;
    }
    canvas->fitView();
    const Project& project = store.active()->project;
    const auto edit = static_cast<testing::StoreEdit>(state.range(0));
    const std::string edited = testing::editedNode(project, edit);
    store.selectPath(std::vector<std::string>{project.topEventId, edited});
    QCoreApplication::processEvents();
    if (state.range(1) == 1) { // at zoom 1 on the edited node
        const CanvasScene& scene = canvas->scene();
        const NodeRef ref = *firstOccurrence(scene, edited);
        const Point at = contentPosition(scene, ref, documentOrigins(scene));
        canvas->setView({canvas->width() / 2.0 - at.x, canvas->height() / 2.0 - at.y, 1});
    }
    canvas->repaint();

    int step = 0;
    for (auto _ : state) {
        testing::applyStoreEdit(store, edit, edited, step++);
        QCoreApplication::processEvents(); // the store tells its observers
        canvas->repaint();
        if (edit == testing::StoreEdit::AddChild) { // each child is added to the same tree
            state.PauseTiming();
            store.undo();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_EditToRepaint)
    ->ArgNames({"rename0_prob1_child2", "fitted0_zoom1"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace zorvi::ui
