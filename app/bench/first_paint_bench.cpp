// From "open this file" to the window painted with it: reading and checking a
// 20,000-node document, its layout, the canvas scene, the inspector and the
// results panel, and one full paint of the 1100 × 720 window.

#include "app/workspace_parts.hpp"
#include "host/await_result.hpp"
#include "host/commands.hpp"
#include "host/files.hpp"
#include "tests/support/generated_documents.hpp"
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

namespace {

using namespace zorvi;

void BM_OpenToFirstPaint(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath("large.zorvi").toStdString();
    const ui::Project project =
        ui::testing::generateDocument(static_cast<std::size_t>(state.range(0)), 8);
    host::write_file(path, ui::projectToJson(project));

    const host::CommandTable commands = host::make_command_table();
    for (auto _ : state) {
        state.PauseTiming();
        auto dialogs = std::make_unique<ui::FakeFileDialogs>();
        auto storage = std::make_unique<ui::MemoryKeyValueStore>();
        const ui::SystemClock clock;
        ui::UuidIdSource ids;
        auto store = std::make_unique<ui::DocumentStore>(
            ui::StoreServices{commands, *dialogs, *storage, clock, ids});
        auto view = std::make_unique<ui::ViewStore>(*storage);
        auto aiSettings = std::make_unique<ui::ai::AiSettings>(*storage, commands);
        auto agent = std::make_unique<ui::ai::ConversationStore>(
            ui::ai::AgentServices{*store, *view, *aiSettings, commands});
        auto window = std::make_unique<ui::MainWindow>(
            *store, *view, clock,
            app::makeWorkspaceParts(*aiSettings, *agent, commands, clock, *dialogs));
        window->resize(1100, 720);
        state.ResumeTiming();

        const bool opened = host::await_future(store->openRecent(path)).value_or(false);
        // The store tells its observers on the next turn of the event loop.
        QCoreApplication::processEvents();
        const QPixmap picture = window->grab();
        if (!opened || picture.isNull()) state.SkipWithError("the document did not open");
        benchmark::DoNotOptimize(picture);

        // Closing the window is not part of opening the document.
        state.PauseTiming();
        window.reset();
        aiSettings.reset();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToFirstPaint)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
