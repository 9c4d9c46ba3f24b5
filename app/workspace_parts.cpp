#include "app/workspace_parts.hpp"

namespace zorvi::app {

ui::WorkspaceParts makeWorkspaceParts() {
    ui::WorkspaceParts parts;
    // Placeholder until the canvas is wired: new ui::Canvas(store, view, parent).
    parts.canvas = [](ui::DocumentStore&, ui::ViewStore&, QWidget* parent) {
        return new QWidget(parent);
    };
    // Placeholder until the inspector is wired: new ui::Inspector(store, view, parent).
    parts.inspector = [](ui::DocumentStore&, ui::ViewStore&, QWidget* parent) {
        return new QWidget(parent);
    };
    // Placeholder until the results panel is wired: new ui::ResultsPanel(store, view, parent).
    parts.resultsPanel = [](ui::DocumentStore&, ui::ViewStore&, QWidget* parent) {
        return new QWidget(parent);
    };
    return parts;
}

} // namespace zorvi::app
