/*
 * Keeps the window's shared view flags and announces their changes. The constructor loads the
 * assistant column's state from storage, and the two setters for that column write it back before
 * they signal. The other flags live only in memory. Setters do not compare with the old value, so
 * setting the same value signals again.
 */
#include "ui/stores/view_store.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace zorvi::ui {
namespace {

constexpr const char* aiPanelKey = "zorvi.ai.panel";

} // namespace

ViewStore::ViewStore(KeyValueStore& storage, QObject* parent)
    : QObject(parent)
    , storage_(storage) {
    const std::optional<std::string> stored = storage_.get(aiPanelKey);
    if (!stored) return;
    // With exceptions turned off, malformed text yields a discarded value. That is not an object,
    // so the next check leaves the defaults in place.
    const nlohmann::json panel = nlohmann::json::parse(*stored, nullptr, false);
    if (!panel.is_object()) return;
    if (const auto collapsed = panel.find("collapsed");
        collapsed != panel.end() && collapsed->is_boolean())
        aiCollapsed_ = collapsed->get<bool>();
    if (const auto width = panel.find("width"); width != panel.end() && width->is_number())
        aiWidth_ = clampAiWidth(width->get<double>());
}

int ViewStore::clampAiWidth(double width) {
    // NaN would pass through clamp unchanged, and converting it to int is undefined.
    if (!std::isfinite(width)) return defaultAiWidth;
    return static_cast<int>(std::clamp(std::round(width), 300.0, 620.0));
}

void ViewStore::setExportOpen(bool open) {
    exportOpen_ = open;
    emit changed();
}

void ViewStore::setAboutOpen(bool open) {
    aboutOpen_ = open;
    emit changed();
}

void ViewStore::openHelp(const std::string& section) {
    helpSection_ = section;
    helpOpen_ = true;
    emit changed();
}

void ViewStore::setHelpOpen(bool open) {
    helpOpen_ = open;
    emit changed();
}

void ViewStore::setAiCollapsed(bool collapsed) {
    aiCollapsed_ = collapsed;
    writeAiPanel();
    emit changed();
}

void ViewStore::setAiWidth(double width) {
    aiWidth_ = clampAiWidth(width);
    writeAiPanel();
    emit changed();
}

void ViewStore::setAiSettingsOpen(bool open) {
    aiSettingsOpen_ = open;
    emit changed();
}

void ViewStore::requestFocusNode(const std::string& nodeId, bool select) {
    // The request is stored before either signal, so a handler that reads focusRequest already
    // sees the new one. The count is raised first, so numbers start at 1.
    focusRequest_ = FocusRequest{nodeId, ++focusCount_, select};
    emit focusRequested(*focusRequest_);
    emit changed();
}

void ViewStore::setAiCameraFree(bool free) {
    aiCameraFree_ = free;
    emit changed();
}

void ViewStore::writeAiPanel() {
    // A failing write only loses the column's size at the next start.
    const nlohmann::ordered_json panel{{"collapsed", aiCollapsed_}, {"width", aiWidth_}};
    storage_.set(aiPanelKey, panel.dump());
}

} // namespace zorvi::ui
