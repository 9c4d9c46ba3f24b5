/*
 * Lists the models of every provider that has a key, grouped by provider, and stores the one
 * picked. Each opening asks anew which providers have a key: a session key counts at once, the
 * others wait for an answer from the host. The answers go into configured_, and a configured
 * provider without known models has them fetched. The rows are built from configured_ and the
 * settings store alone, so each answer or settings change simply rebuilds the whole list.
 */
#include "ui/ai/widgets/model_menu.hpp"

#include "ui/ai/ai_commands.hpp"
#include "ui/ai/ai_texts.hpp"
#include "ui/ai/providers.hpp"
#include "ui/ai/widgets/ai_style.hpp"
#include "ui/ai/widgets/provider_tile.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/platform/when_ready.hpp"
#include "ui/style/fonts.hpp"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zorvi::ui::ai {
namespace {

constexpr int menuWidth = 260;
// Beyond this the list scrolls. Leaving headers aside, eleven 30px rows with 1px gaps take 340 and
// fit, while twelve take 371 and don't.
constexpr int listMaxHeight = 360;

QPushButton* menuItem(const QString& label, const char* name, QWidget* parent) {
    auto* item = new QPushButton(label, parent);
    item->setObjectName(name);
    setRole(*item, "option");
    item->setFixedHeight(30);
    item->setCursor(Qt::PointingHandCursor);
    item->setFont(style::uiFont(13));
    return item;
}

// The base URL a provider's models are fetched from: the typed one for the
// custom entry, the preset's own for the others.
std::string modelsBaseUrl(const ProviderPreset& preset, const AiSettings& settings) {
    return preset.custom ? settings.baseUrl() : std::string(preset.baseUrl);
}

} // namespace

// Keeps references to both stores, which must outlive the menu. Closing only hides it, so
// configured_ carries over to the next opening.
ModelMenu::ModelMenu(AiSettings& settings, ViewStore& view, QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , settings_(settings)
    , view_(view) {
    setObjectName("modelMenu");
    setRole(*this, "popup");
    setStyleSheet(aiStyleSheet());
    setFixedWidth(menuWidth);

    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    list_ = new QWidget;
    list_->setObjectName("modelMenuList");
    rows_ = new QVBoxLayout(list_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(list_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(listMaxHeight);
    // setWidget() switches the list's background fill on, so turning it off has to come after that
    // call; otherwise the list would cover the popup's own surface.
    scroll->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);

    auto* divider = new QFrame(this);
    setRole(*divider, "divider");
    divider->setFixedHeight(1);
    QPushButton* more = menuItem(qtString(text::menuMoreSettings), "moreSettings", this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(4);
    column->addWidget(scroll);
    column->addWidget(divider);
    column->addWidget(more);

    connect(more, &QPushButton::clicked, this, [this] {
        close();
        view_.setAiSettingsOpen(true);
    });
    // A hidden menu skips the work, since popup() rebuilds before showing.
    connect(&settings_, &AiSettings::changed, this, [this] {
        if (isVisible()) rebuild();
    });
}

// Providers are checked before the rows are built, so those with a session key are in the first
// list. The rest appear as last known until their answers arrive.
void ModelMenu::popup(const QPoint& globalPos) {
    move(globalPos);
    checkProviders();
    rebuild();
    show();
}

// A provider that has not been answered for yet counts as not configured.
bool ModelMenu::configured(const std::string& provider) const {
    const auto it = configured_.find(provider);
    return it != configured_.end() && it->second;
}

void ModelMenu::checkProviders() {
    // Numbers this opening so that late answers can be told apart: one asked for in opening 1 and
    // arriving after opening 2 began is dropped.
    const unsigned opening = ++opening_;
    for (const ProviderPreset& preset : providerPresets()) {
        const std::string id(preset.id);
        const std::string sessionKey = settings_.sessionKey(id);
        if (!sessionKey.empty()) {
            markConfigured(id, true);
            continue;
        }
        whenReady(keyStatus(settings_.commands(), id), this,
                  [this, opening, id](std::optional<bool> stored) {
                      if (opening != opening_) return;
                      // No answer at all counts as no key.
                      markConfigured(id, stored.value_or(false));
                      rebuild();
                  });
    }
}

// Fetches only while the provider has no models, so reopening the menu doesn't load a known list
// again. A custom provider without a base URL is marked but not fetched. The session key passed on
// is empty when the key is only a stored one.
void ModelMenu::markConfigured(const std::string& provider, bool configured) {
    configured_[provider] = configured;
    const ProviderPreset* preset = findPreset(provider);
    if (!configured || !preset || !settings_.modelsOf(provider).empty()) return;
    const std::string baseUrl = modelsBaseUrl(*preset, settings_);
    if (baseUrl.empty()) return;
    settings_.refreshModels(provider, baseUrl, settings_.sessionKey(provider));
}

// Closing comes first, so a changed signal from the setters finds the menu hidden and rebuilds
// nothing. The model is set last, so the picked one stands whatever the change of provider does to
// it.
void ModelMenu::choose(const std::string& provider, const std::string& model) {
    close();
    if (provider != settings_.provider()) settings_.setProvider(provider);
    settings_.setModel(model);
}

void ModelMenu::rebuild() {
    // takeAt() gives up the layout item but leaves its widget a child of the list, so both have to
    // be disposed of. A header takes its logo, name and inner layout along.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The row may be the one being clicked.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    bool anyConfigured = false;
    for (const ProviderPreset& preset : providerPresets()) {
        const std::string id(preset.id);
        if (!configured(id)) continue;
        // Set before the check for models, so a provider whose models are still loading adds no
        // rows but does keep the "no provider" note away.
        anyConfigured = true;
        const std::vector<std::string>& models = settings_.modelsOf(id);
        if (models.empty()) continue;
        auto* header = new QWidget(list_);
        header->setObjectName("modelGroup");
        header->setAccessibleName(qtString(preset.name));
        auto* headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(8, 6, 8, 2);
        headerRow->setSpacing(6);
        auto* logo = new QLabel(header);
        logo->setPixmap(providerLogo(id, 13));
        logo->setFixedSize(13, 13);
        headerRow->addWidget(logo);
        auto* name = new QLabel(qtString(preset.name), header);
        setRole(*name, "muted");
        name->setFont(style::uiFont(11.5, QFont::DemiBold));
        headerRow->addWidget(name, 1);
        rows_->addWidget(header);
        for (const std::string& model : models) {
            QPushButton* item = menuItem(qtString(model), "modelItem", list_);
            item->setProperty("provider", qtString(id));
            // Both have to match, because two providers may offer a model of the same name.
            item->setProperty("current", id == settings_.provider() && model == settings_.model());
            rows_->addWidget(item);
            connect(item, &QPushButton::clicked, this, [this, id, model] { choose(id, model); });
        }
    }
    if (!anyConfigured) {
        auto* empty = new QLabel(qtString(text::menuNoProvider), list_);
        empty->setObjectName("modelMenuEmpty");
        setRole(*empty, "muted");
        empty->setWordWrap(true);
        empty->setFont(style::uiFont(12.5));
        empty->setContentsMargins(8, 8, 8, 8);
        rows_->addWidget(empty);
    }
    // An answer can change the rows while the menu is open, and without this the popup would keep
    // its earlier size.
    list_->adjustSize();
    adjustSize();
}

} // namespace zorvi::ui::ai
