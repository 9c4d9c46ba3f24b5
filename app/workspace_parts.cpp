#include "app/workspace_parts.hpp"

#include "ui/ai/ai_readiness.hpp"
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

// The status bar's and the welcome page's view of the AI settings.
class AiAssistantStatus : public ui::AssistantStatus {
public:
    explicit AiAssistantStatus(ui::ai::AiSettings& settings)
        : readiness_(settings) {
        connect(&readiness_, &ui::ai::AiReadiness::changed, this, &AssistantStatus::changed);
    }

    bool ready() const override { return readiness_.ready(); }
    std::string providerName() const override { return readiness_.providerName(); }

private:
    ui::ai::AiReadiness readiness_;
};

} // namespace

ui::WorkspaceParts makeWorkspaceParts(ui::ai::AiSettings& aiSettings,
                                      const host::CommandTable& commands, const ui::Clock& clock,
                                      ui::FileDialogs& dialogs) {
    ui::WorkspaceParts parts;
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
    parts.assistant = std::make_shared<AiAssistantStatus>(aiSettings);
    parts.canvas = [](ui::DocumentStore& store, ui::ViewStore& view, QWidget* parent) {
        auto* canvas = new ui::Canvas(store, view, parent);
        QObject::connect(canvas, &ui::Canvas::linkPickerRequested, canvas,
                         [&store, canvas](const std::string& gateId) {
                             ui::LinkPicker::open(store, gateId, canvas->window());
                         });
        return canvas;
    };
    parts.inspector = [](ui::DocumentStore& store, ui::ViewStore& view, QWidget* parent) {
        return new ui::Inspector(store, view, parent);
    };
    parts.resultsPanel = [](ui::DocumentStore& store, ui::ViewStore& view, QWidget* parent) {
        return new ui::ResultsPanel(store, view, ui::ai::assistantTrace(), parent);
    };
    return parts;
}

} // namespace zorvi::app
