#pragma once
// The "AI 设置" dialog: provider, model, API key and base URL over a dimmed
// window. It shows itself while the view store's aiSettingsOpen is true and
// edits the settings store directly; only the typed key waits for "保存",
// which hands it to the host's keychain.

#include "ui/ai/ai_commands.hpp"
#include "ui/ai/ai_settings.hpp"
#include "ui/ai/widgets/key_guide_dialog.hpp"
#include "ui/ai/widgets/overlay_card.hpp"
#include "ui/stores/view_store.hpp"

#include <QPointer>
#include <QTimer>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace zorvi::ui::ai {

class RefreshButton;

class AiSettingsDialog : public OverlayCard {
    Q_OBJECT

public:
    // Typed keys fetch models once no further change came for this long.
    static constexpr int keyPauseMs = 500;

    AiSettingsDialog(AiSettings& settings, ViewStore& view, QWidget* parent);

    // The key guide of the current provider, above the dialog; none for a
    // provider without one.
    KeyGuideDialog* openKeyGuide();
    KeyGuideDialog* guideDialog() const { return guide_; }

protected:
    int naturalHeight(int width) const override;

private:
    void followView();
    void followSettings();
    // Whenever the dialog opens or the provider changes.
    void beginForProvider();
    // Fetches the provider's models with `key`, else the typed or session key.
    void refresh(const std::optional<std::string>& key = std::nullopt);
    void keyEdited();
    void keyPaused();
    void testConnection();
    void save();
    void close();
    void showProviderList();
    void chooseModel(int index);
    void render();
    void renderModels();

    AiSettings& settings_;
    ViewStore& view_;

    QScrollArea* scroll_;
    QWidget* body_;
    QWidget* header_;
    QWidget* footer_;
    QPushButton* providerButton_;
    QLabel* providerLogo_;
    QLabel* providerName_;
    QLineEdit* modelField_;
    QWidget* modelRow_;
    QComboBox* modelSelect_;
    RefreshButton* refreshButton_;
    QLabel* keyConfigured_;
    QPushButton* guideLink_;
    QLineEdit* keyField_;
    QPushButton* keyVisibility_;
    QLineEdit* baseUrlField_;
    QWidget* resultRow_;
    QLabel* resultDot_;
    QLabel* resultText_;
    QPushButton* testButton_;
    QPushButton* saveButton_;
    QPointer<KeyGuideDialog> guide_;

    // Working values of one showing.
    std::string shownProvider_;
    std::string lastUsedKey_;
    bool keyStored_ = false;
    int loading_ = 0; // refreshes under way
    std::optional<CommandOutcome> testResult_;
    bool testing_ = false;
    bool saving_ = false;
    // Answers about an earlier provider or showing are dropped.
    unsigned generation_ = 0;
    bool rebuildingModels_ = false;
    QTimer keyPause_;
};

} // namespace zorvi::ui::ai
