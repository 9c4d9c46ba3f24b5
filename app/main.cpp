// zorvi: the desktop application.
#include "app/command_line.hpp"
#include "app/sample_trace.hpp"
#include "app/screenshot.hpp"
#include "app/update_parts.hpp"
#include "app/workspace_parts.hpp"
#include "host/await_result.hpp"
#include "host/commands.hpp"
#include "host/heap_reuse.hpp"
#include "ui/ai/agent/conversation_store.hpp"
#include "ui/ai/ai_settings.hpp"
#include "ui/ai/chat/conversation_file.hpp"
#include "ui/ai/key_guides.hpp"
#include "ui/ai/trace/assistant_trace.hpp"
#include "ui/ai/widgets/ai_settings_dialog.hpp"
#include "ui/export/diagram_preview.hpp"
#include "ui/export/export_dialog.hpp"
#include "ui/help/help_pages.hpp"
#include "ui/interchange/mef_import.hpp"
#include "ui/layout/path_to.hpp"
#include "ui/platform/id_source.hpp"
#include "ui/platform/memory_key_value_store.hpp"
#include "ui/platform/qt_file_dialogs.hpp"
#include "ui/platform/qt_translations.hpp"
#include "ui/platform/settings_key_value_store.hpp"
#include "ui/recovery/recovery_folder.hpp"
#include "ui/recovery/recovery_keeper.hpp"
#include "ui/recovery/recovery_offers.hpp"
#include "ui/results/results_panel.hpp"
#include "ui/shell/main_window.hpp"
#include "ui/shell/recovery_offer.hpp"
#include "ui/stores/document_store.hpp"
#include "ui/style/fonts.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

namespace {

using namespace zorvi;

// Starts opening one file named on the command line; the answer waits for it
// and tells whether it opened, after reporting one that did not.
std::function<bool()> startOpening(ui::DocumentStore& store, const std::string& given) {
    // Tabs and recent files hold absolute paths.
    const std::string path =
        QFileInfo(QString::fromStdString(given)).absoluteFilePath().toStdString();
    auto reported = [path](bool opened) {
        if (!opened) std::fprintf(stderr, "zorvi: cannot open %s\n", path.c_str());
        return opened;
    };
    // A MEF model is imported as a new document, as the open dialog does.
    if (ui::mef::isMefPath(path)) {
        return [reported, opening = store.openPath(path)] {
            return reported(host::await_future(opening)
                                .value_or(ui::FileOutcome{ui::FileOutcome::Status::Failed, {}})
                                .done());
        };
    }
    return [reported, opening = store.openRecent(path)] {
        return reported(host::await_future(opening).value_or(false));
    };
}

// Opens the files one after another, the first already started (`first`);
// false once one failed.
bool openFiles(ui::DocumentStore& store, const std::vector<std::string>& files,
               const std::function<bool()>& first) {
    bool all = !first || first();
    for (std::size_t i = 1; i < files.size(); ++i) all = startOpening(store, files[i])() && all;
    return all;
}

// The picture's document state: display mode, selection, analysis.
bool prepareScreenshot(ui::DocumentStore& store, const app::CommandLine& line) {
    if (line.transfer) store.setDisplayMode(ui::DisplayMode::Transfer);
    if (line.select) {
        const ui::DocState* active = store.active();
        const std::optional<ui::InstancePath> path =
            active ? ui::pathTo(active->project.nodes, active->project.topEventId, *line.select)
                   : std::nullopt;
        if (!path) {
            std::fprintf(stderr, "zorvi: no node %s in the active document\n",
                         line.select->c_str());
            return false;
        }
        store.selectPath(*path);
    }
    if (line.compute) host::wait_until_finished(store.compute());
    return true;
}

// A stored conversation in the active document's panel, with the composer's
// draft, so that a picture shows it without a chat service.
bool loadConversation(QWidget& window, ui::DocumentStore& store, ui::ai::ConversationStore& agent,
                      const app::CommandLine& line) {
    if (!line.conversation) return true;
    std::ifstream in(*line.conversation);
    try {
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(in);
        agent.restore(store.activeId(), ui::ai::conversationFromJson(json));
        app::showComposerDraft(window, ui::ai::draftFromJson(json));
        return true;
    } catch (const nlohmann::json::exception& error) {
        std::fprintf(stderr, "zorvi: %s: %s\n", line.conversation->c_str(), error.what());
        return false;
    }
}

// The dialog the picture shows over the window: the AI settings, a
// provider's key guide above them, About, a help page, or the export dialog
// with the tree image or the data table chosen; or the trace log's tab with a
// short exchange recorded.
bool showDialog(QWidget& window, ui::ViewStore& view, ui::ai::AiSettings& ai,
                const app::CommandLine& line) {
    if (!line.show) return true;
    const std::string& what = *line.show;
    if (what == "update") return true; // the update store opens it over the window
    const std::string guide = "key-guide:";
    if (what == "ai-settings") {
        view.setAiSettingsOpen(true);
        return true;
    }
    if (what == "about") {
        view.setAboutOpen(true);
        return true;
    }
    const std::string help = "help:";
    if (what == "help" ||
        (what.starts_with(help) && ui::help::isHelpPage(what.substr(help.size())))) {
        view.openHelp(what == "help" ? "usage" : what.substr(help.size()));
        return true;
    }
    if (what == "export" || what == "export-table") {
        window.show();
        view.setExportOpen(true);
        auto* dialog = window.findChild<ui::exporting::ExportDialog*>();
        if (!dialog) return false;
        if (what == "export-table") dialog->findChild<QAbstractButton*>("tableCard")->click();
        // The preview is drawn on a worker thread; the picture waits for it.
        QElapsedTimer waited;
        waited.start();
        do QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        while (dialog->preview()->building() && waited.elapsed() < 30000);
        window.update();
        return true;
    }
    if (what == "aidebug") {
        ui::ai::AssistantTrace& trace = ui::ai::assistantTrace();
        QEventLoop recorded;
        QObject::connect(&trace, &ui::ai::AssistantTrace::changed, &recorded, &QEventLoop::quit);
        app::recordSampleTrace(trace);
        recorded.exec(); // the log hears of the entries a moment later
        // A taller panel shows the whole exchange.
        if (auto* panel = window.findChild<ui::ResultsPanel*>()) panel->setExpandedHeight(440);
        return true;
    }
    if (what.starts_with(guide) && ui::ai::keyGuide(what.substr(guide.size()))) {
        ai.setProvider(what.substr(guide.size()));
        view.setAiSettingsOpen(true);
        auto* settings = window.findChild<ui::ai::AiSettingsDialog*>();
        return settings && settings->openKeyGuide();
    }
    std::fprintf(stderr,
                 "zorvi: --show takes ai-settings, key-guide:deepseek|qwen|openai, about, "
                 "help[:usage|privacy|terms], export, export-table, update or aidebug, "
                 "not %s\n",
                 what.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    host::keepFreedMemoryForReuse();
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParsedCommandLine parsed = app::parseCommandLine(args);
    if (!parsed.error.empty() || parsed.line.help) {
        if (!parsed.error.empty()) std::fprintf(stderr, "zorvi: %s\n", parsed.error.c_str());
        std::fputs(app::usage, parsed.error.empty() ? stdout : stderr);
        return parsed.error.empty() ? 0 : 2;
    }
    const app::CommandLine& line = parsed.line;
    const bool screenshot = line.screenshot.has_value();
    if (screenshot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication application(argc, argv);
    QApplication::setOrganizationName("Zorvi");
    QApplication::setApplicationName("Zorvi");
    QApplication::setApplicationVersion(ZORVI_VERSION);
    ui::style::installInterfaceFont(application);
    ui::installQtTranslations(application);

    const host::CommandTable commands = host::make_command_table();
    ui::QtFileDialogs dialogs;
    // A picture leaves the user's recent files and session alone.
    std::unique_ptr<ui::KeyValueStore> storage;
    if (screenshot)
        storage = std::make_unique<ui::MemoryKeyValueStore>();
    else
        storage = std::make_unique<ui::SettingsKeyValueStore>();
    const ui::SystemClock clock;
    ui::UuidIdSource ids;
    ui::DocumentStore store(ui::StoreServices{commands, dialogs, *storage, clock, ids});
    ui::ViewStore view(*storage);
    ui::ai::AiSettings aiSettings(*storage, commands);
    ui::ai::ConversationStore agent({store, view, aiSettings, commands, &ui::ai::assistantTrace()});
    // A picture never asks the network: its update check answers from a fixed manifest.
    const host::CommandTable pictureUpdates = app::pictureUpdateCommands(line.show == "update");
    ui::update::UpdateStore updates(screenshot ? pictureUpdates : commands);
    updates.init();

    // Unsaved edits are kept on disk while the user works, and what a run that
    // ended without closing left behind is offered at start. A picture keeps no
    // copies and offers only those of a folder prepared for it (ZORVI_RECOVERY_DIR).
    const std::string recoveryFolder = ui::defaultRecoveryFolder();
    std::unique_ptr<ui::RecoveryKeeper> keeper;
    if (!screenshot) keeper = std::make_unique<ui::RecoveryKeeper>(store, clock, recoveryFolder);
    const bool offerRecovery = !screenshot || qEnvironmentVariableIsSet("ZORVI_RECOVERY_DIR");
    ui::RecoveryOffers recoveryOffers(store, keeper.get(),
                                      offerRecovery ? ui::collectRecoveryOffers(recoveryFolder)
                                                    : std::vector<ui::RecoveryOffer>{});

    ui::WorkspaceParts parts = app::withUpdates(
        app::makeWorkspaceParts(aiSettings, agent, commands, clock, dialogs), updates);
    parts.overlays.push_back(
        [&recoveryOffers](ui::DocumentStore&, ui::ViewStore&, QWidget* parent) {
            return new ui::RecoveryOfferCard(recoveryOffers, parent);
        });
    // The first file named is read and checked while the window is built.
    const std::function<bool()> firstFile =
        line.files.empty() ? nullptr : startOpening(store, line.files.front());
    ui::MainWindow window(store, view, clock, std::move(parts));
    window.resize(1100, 720);
    if (line.show == "update") updates.openDialog();

    if (screenshot) {
        if (!openFiles(store, line.files, firstFile) || !prepareScreenshot(store, line) ||
            !loadConversation(window, store, agent, line) ||
            !showDialog(window, view, aiSettings, line))
            return 1;
        app::screenshotWhenPainted(window, QString::fromStdString(*line.screenshot));
        return QApplication::exec();
    }

    store.saveSession();
    window.show();
    // Files named on the command line take the place of the last session.
    if (line.files.empty())
        store.restoreSession();
    else
        openFiles(store, line.files, firstFile);
    const int code = QApplication::exec();
    // The window closed once every document was saved or its edits declined;
    // an exit with the window still up leaves the copies for the next start.
    if (!window.isVisible()) keeper->removeAll();
    return code;
}
