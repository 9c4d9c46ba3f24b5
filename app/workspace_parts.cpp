#include "app/workspace_parts.hpp"

#include "ui/canvas/canvas.hpp"
#include "ui/inspector/inspector.hpp"
#include "ui/inspector/link_picker.hpp"
#include "ui/results/results_panel.hpp"

namespace zorvi::app {

ui::WorkspaceParts makeWorkspaceParts() {
    ui::WorkspaceParts parts;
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
        return new ui::ResultsPanel(store, view, parent);
    };
    return parts;
}

} // namespace zorvi::app
