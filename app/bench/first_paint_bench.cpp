// From "open this file" to the window painted with it: reading and checking a
// 20,000-node document, its layout, the canvas scene, the inspector and the
// results panel, and one full paint of the 1100 × 720 window. Then editing
// that document through the store, as the inspector and the canvas do, up to
// the canvas painted again: renaming the selected node, setting its
// probability, adding a child to a gate.

#include "app/workspace_parts.hpp"
#include "host/await_result.hpp"
#include "host/commands.hpp"
#include "host/files.hpp"
#include "tests/support/generated_documents.hpp"
#include "tests/support/store_edits.hpp"
#include "ui/canvas/canvas.hpp"
#include "ui/model/project_file.hpp"
#include "ui/platform/fake_file_dialogs.hpp"
#include "ui/platform/memory_key_value_store.hpp"
#include "ui/shell/main_window.hpp"
#include "ui/stores/document_store.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace zorvi;

// The window with its stores, as the application wires them.
struct Workspace {
    explicit Workspace(const host::CommandTable& commands)
        : dialogs(std::make_unique<ui::FakeFileDialogs>())
        , storage(std::make_unique<ui::MemoryKeyValueStore>()) {
        store = std::make_unique<ui::DocumentStore>(
            ui::StoreServices{commands, *dialogs, *storage, clock, ids});
        view = std::make_unique<ui::ViewStore>(*storage);
        aiSettings = std::make_unique<ui::ai::AiSettings>(*storage, commands);
        agent = std::make_unique<ui::ai::ConversationStore>(
            ui::ai::AgentServices{*store, *view, *aiSettings, commands});
        window = std::make_unique<ui::MainWindow>(
            *store, *view, clock,
            app::makeWorkspaceParts(*aiSettings, *agent, commands, clock, *dialogs));
        window->resize(1100, 720);
    }

    std::unique_ptr<ui::FakeFileDialogs> dialogs;
    std::unique_ptr<ui::MemoryKeyValueStore> storage;
    const ui::SystemClock clock;
    ui::UuidIdSource ids;
    std::unique_ptr<ui::DocumentStore> store;
    std::unique_ptr<ui::ViewStore> view;
    std::unique_ptr<ui::ai::AiSettings> aiSettings;
    std::unique_ptr<ui::ai::ConversationStore> agent;
    std::unique_ptr<ui::MainWindow> window;
};

std::string writeGenerated(const QTemporaryDir& dir, std::size_t nodes, std::size_t blocks = 8) {
    const std::string path = QDir(dir.path()).filePath("large.zorvi").toStdString();
    host::write_file(path, ui::projectToJson(ui::testing::generateDocument(nodes, blocks)));
    return path;
}

void BM_OpenToFirstPaint(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = writeGenerated(dir, static_cast<std::size_t>(state.range(0)));
    const host::CommandTable commands = host::make_command_table();
    for (auto _ : state) {
        state.PauseTiming();
        auto workspace = std::make_unique<Workspace>(commands);
        state.ResumeTiming();

        const bool opened = host::await_future(workspace->store->openRecent(path)).value_or(false);
        // The store tells its observers on the next turn of the event loop.
        QCoreApplication::processEvents();
        const QPixmap picture = workspace->window->grab();
        if (!opened || picture.isNull()) state.SkipWithError("the document did not open");
        benchmark::DoNotOptimize(picture);

        // Closing the window is not part of opening the document.
        state.PauseTiming();
        workspace.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToFirstPaint)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One edit of the open 20,000-node document, from the store action to the
// canvas painted again, with the edited node selected so that the inspector
// shows it, counting its occurrences. The window is shown, fitted to the
// whole drawing.
void BM_EditToRepaint(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = writeGenerated(dir, 20000, static_cast<std::size_t>(state.range(1)));
    const host::CommandTable commands = host::make_command_table();
    Workspace workspace(commands);
    ui::DocumentStore& store = *workspace.store;
    if (!host::await_future(store.openRecent(path)).value_or(false)) {
        state.SkipWithError("the document did not open");
        return;
    }
    workspace.window->show();
    QCoreApplication::processEvents();
    auto* canvas = workspace.window->findChild<ui::Canvas*>();
    const ui::Project& project = store.active()->project;
    const auto edit = static_cast<ui::testing::StoreEdit>(state.range(0));
    const std::string edited = ui::testing::editedNode(project, edit);
    store.selectPath(std::vector<std::string>{project.topEventId, edited});
    QCoreApplication::processEvents();

    int step = 0;
    for (auto _ : state) {
        ui::testing::applyStoreEdit(store, edit, edited, step++);
        QCoreApplication::processEvents();
        canvas->repaint();
        if (edit == ui::testing::StoreEdit::AddChild) { // the next child is added to the same tree
            state.PauseTiming();
            store.undo();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_EditToRepaint)
    ->ArgNames({"rename0_prob1_child2", "blocks"})
    ->Args({0, 8})
    ->Args({1, 8})
    ->Args({2, 8})
    ->Args({2, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
