#pragma once
// The small store of view flags that several parts of the window share:
// which dialogs are open, the assistant column's width and state, and the
// canvas's focus requests. It holds no document data.

#include "ui/platform/key_value_store.hpp"

#include <QObject>
#include <cstdint>
#include <optional>
#include <string>

namespace zorvi::ui {

// A request that the canvas centre on a node; `seq` tells repeated requests
// for the same node apart.
struct FocusRequest {
    std::string nodeId;
    std::uint64_t seq = 0;
    bool select = true;
};

class ViewStore : public QObject {
    Q_OBJECT

public:
    // Reads the assistant column's state ("zorvi.ai.panel") from `storage`.
    explicit ViewStore(KeyValueStore& storage, QObject* parent = nullptr);

    bool exportOpen() const { return exportOpen_; }
    bool aboutOpen() const { return aboutOpen_; }
    bool helpOpen() const { return helpOpen_; }
    const std::string& helpSection() const { return helpSection_; }
    bool aiCollapsed() const { return aiCollapsed_; }
    int aiWidth() const { return aiWidth_; }
    bool aiSettingsOpen() const { return aiSettingsOpen_; }
    const std::optional<FocusRequest>& focusRequest() const { return focusRequest_; }
    bool aiCameraFree() const { return aiCameraFree_; }

    void setExportOpen(bool open);
    void setAboutOpen(bool open);
    void openHelp(const std::string& section = "usage");
    void setHelpOpen(bool open);
    void setAiCollapsed(bool collapsed);
    // Rounded and clamped to 300…620; 360 for a value that is not finite.
    void setAiWidth(double width);
    void setAiSettingsOpen(bool open);
    void requestFocusNode(const std::string& nodeId, bool select = true);
    void setAiCameraFree(bool free);

    static constexpr int defaultAiWidth = 360;
    static int clampAiWidth(double width);

signals:
    void changed();
    // Emitted with each new focus request, also for the same node again.
    void focusRequested(const zorvi::ui::FocusRequest& request);

private:
    void writeAiPanel();

    KeyValueStore& storage_;
    bool exportOpen_ = false;
    bool aboutOpen_ = false;
    bool helpOpen_ = false;
    std::string helpSection_ = "usage";
    bool aiCollapsed_ = false;
    int aiWidth_ = defaultAiWidth;
    bool aiSettingsOpen_ = false;
    std::optional<FocusRequest> focusRequest_;
    std::uint64_t focusCount_ = 0;
    bool aiCameraFree_ = false;
};

} // namespace zorvi::ui
