/*
 * Connects the assistant, the dialogs and the main panels to the shell without the shell knowing
 * their types. Apart from the assistant status, which is built at once, the parts are functions
 * that create a widget when called with the stores and a parent. Canvas and inspector are also
 * tied to the conversation store: its changes and those of the document store flow into them, and
 * their expand requests flow back to it.
 */
#include "app/workspace_parts.hpp"

#include "ui/ai/agent/conversation_store.hpp"
#include "ui/ai/ai_readiness.hpp"
#include "ui/ai/chat/assistant_column.hpp"
#include "ui/ai/trace/assistant_trace.hpp"
#include "ui/ai/widgets/ai_settings_dialog.hpp"
#include "ui/canvas/canvas.hpp"
#include "ui/export/export_dialog.hpp"
#include "ui/help/about_dialog.hpp"
#include "ui/help/help_dialog.hpp"
#include "ui/inspector/inspector.hpp"
#include "ui/inspector/link_picker.hpp"
#include "ui/results/results_panel.hpp"

namespace zorvi::app {
namespace {

// The tab bar's, status bar's and welcome page's view of the assistant.
class AiAssistantStatus : public ui::AssistantStatus {
public:
    AiAssistantStatus(ui::ai::AiSettings& settings, ui::ai::ConversationStore& agent)
        : readiness_(settings)
        , agent_(agent) {
        // Both sources feed one signal, so a listener learns that something changed but not what,
        // and has to ask running(), ready() and providerName() again.
        connect(&readiness_, &ui::ai::AiReadiness::changed, this, &AssistantStatus::changed);
        connect(&agent_, &ui::ai::ConversationStore::changed, this, &AssistantStatus::changed);
    }

    bool running(const std::string& docId) const override { return agent_.isStreaming(docId); }
    bool ready() const override { return readiness_.ready(); }
    std::string providerName() const override { return readiness_.providerName(); }
    void stopAndClear(const std::string& docId) override {
        // The run is stopped first, so that the conversation is not cleared while its reply is
        // still being asked for.
        agent_.stop(docId);
        agent_.clear(docId);
    }

private:
    ui::ai::AiReadiness readiness_;
    ui::ai::ConversationStore& agent_;
};

// Any text other than "full", an empty one included, means Direct.
ui::ai::ExpandMode expandMode(const std::string& mode) {
    return mode == "full" ? ui::ai::ExpandMode::Full : ui::ai::ExpandMode::Direct;
}

// Keeps a part's assistant buttons and camera following in step with the
// active document's run, and sends its expand requests to the assistant.
template <typename Part>
void followAssistant(Part* part, ui::DocumentStore& store, ui::ai::ConversationStore& agent) {
    // Asks for the active document each time instead of keeping its id. With a run going in
    // document A, a switch to B makes the part show B's state, and a switch back shows A's run
    // again.
    const auto update = [part, &store, &agent] {
        part->setAssistantRunning(agent.isStreaming(store.activeId()));
    };
    // Both signals are needed: a run can start or end while the document stays, and the document
    // can change while the run goes on. `part` is the context object, so the connections end with
    // it and the captured pointer is not used after its deletion.
    QObject::connect(&agent, &ui::ai::ConversationStore::changed, part, update);
    QObject::connect(&store, &ui::DocumentStore::changed, part, update);
    QObject::connect(
        part, &Part::expandRequested, part,
        [&agent](const std::string& id, const std::string& label, const std::string& mode) {
            agent.expandWithAssistant(id, label, expandMode(mode));
        });
    // The signals tell only of later changes; a part created during a run would otherwise not show
    // it until the next one.
    update();
}

} // namespace

ui::WorkspaceParts makeWorkspaceParts(ui::ai::AiSettings& aiSettings,
                                      ui::ai::ConversationStore& agent,
                                      const host::CommandTable& commands, const ui::Clock& clock,
                                      ui::FileDialogs& dialogs) {
    ui::WorkspaceParts parts;
    // The captures refer to the caller's objects, not to this function's parameters, so they stay
    // valid after it returns. The document and view stores are not captured but come from whoever
    // calls the function.
    parts.overlays.push_back(
        [&commands, &dialogs](ui::DocumentStore& store, ui::ViewStore& view, QWidget* parent) {
            return new ui::exporting::ExportDialog(store, view, dialogs, commands, parent);
        });
    parts.overlays.push_back([&commands, &clock](ui::DocumentStore&, ui::ViewStore& view,
                                                 QWidget* parent) {
        return new ui::help::AboutDialog(view, ui::ai::assistantTrace(), commands, clock, parent);
    });
    parts.overlays.push_back([&commands](ui::DocumentStore&, ui::ViewStore& view, QWidget* parent) {
        return new ui::help::HelpDialog(view, commands, parent);
    });
    parts.overlays.push_back(
        [&aiSettings](ui::DocumentStore&, ui::ViewStore& view, QWidget* parent) {
            return new ui::ai::AiSettingsDialog(aiSettings, view, parent);
        });
    // Starts listening to the settings and the conversations here, before any widget exists;
    // shared ownership keeps it alive as long as a copy of the parts holds it.
    parts.assistant = std::make_shared<AiAssistantStatus>(aiSettings, agent);
    parts.assistantPanel = [&aiSettings, &agent, &commands](ui::DocumentStore& store,
                                                            ui::ViewStore& view, QWidget* parent) {
        return new ui::ai::AssistantColumn(store, agent, aiSettings, view,
                                           ui::ai::systemChatPlatform(commands), parent);
    };
    parts.canvas = [&agent](ui::DocumentStore& store, ui::ViewStore& view, QWidget* parent) {
        auto* canvas = new ui::Canvas(store, view, parent);
        followAssistant(canvas, store, agent);
        // The window is looked up when the request comes, not when the canvas is created, since
        // its parent may not be in its final window yet.
        QObject::connect(canvas, &ui::Canvas::linkPickerRequested, canvas,
                         [&store, canvas](const std::string& gateId) {
                             ui::LinkPicker::open(store, gateId, canvas->window());
                         });
        return canvas;
    };
    parts.inspector = [&agent](ui::DocumentStore& store, ui::ViewStore& view, QWidget* parent) {
        auto* inspector = new ui::Inspector(store, view, parent);
        followAssistant(inspector, store, agent);
        return inspector;
    };
    // Shows the same trace that main gives the conversation store, which is how recorded exchanges
    // reach this panel.
    parts.resultsPanel = [](ui::DocumentStore& store, ui::ViewStore& view, QWidget* parent) {
        return new ui::ResultsPanel(store, view, ui::ai::assistantTrace(), parent);
    };
    return parts;
}

} // namespace zorvi::app
