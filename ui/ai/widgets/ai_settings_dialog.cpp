/*
 * Runs the card where the user picks the assistant's provider, model, key and base URL, tests the
 * connection and stores the key. Edits go straight into the settings, whose change signal leads
 * back through followSettings to render, which redraws the widgets from the settings and the
 * dialog's own state. Opening and closing go through the view store: close() clears its flag and
 * followView shows or hides the card. Commands answer later, and generation_ lets the key status
 * and test answers be dropped once the dialog was reopened or the provider changed.
 */
#include "ui/ai/widgets/ai_settings_dialog.hpp"

#include "ui/ai/ai_texts.hpp"
#include "ui/ai/key_guides.hpp"
#include "ui/ai/providers.hpp"
#include "ui/ai/widgets/ai_icons.hpp"
#include "ui/ai/widgets/ai_style.hpp"
#include "ui/ai/widgets/key_guide_dialog.hpp"
#include "ui/ai/widgets/provider_tile.hpp"
#include "ui/ai/widgets/refresh_button.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/platform/when_ready.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace zorvi::ui::ai {
namespace {

constexpr int cardPadding = 20;
constexpr int fieldHeight = 36;

QString q(std::string_view text) {
    return qtString(text);
}

// Pasted keys often bring spaces or a line break along; a text of nothing but whitespace comes out
// empty, which the callers treat as no key.
std::string trimmed(const QString& text) {
    return text.trimmed().toStdString();
}

QLabel* caption(std::string_view text, QWidget* parent) {
    auto* label = new QLabel(q(text), parent);
    setRole(*label, "caption");
    label->setFont(style::uiFont(13, QFont::DemiBold));
    return label;
}

QLabel* iconLabel(AiIcon icon, int size, std::string_view color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(aiIconPixmap(icon, size, color));
    label->setFixedSize(size, size);
    return label;
}

// The button shows no text, so the tip also serves as its name for screen readers.
QPushButton* iconButton(AiIcon icon, const char* name, std::string_view tip, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    setRole(*button, "icon");
    button->setIcon(QIcon(aiIconPixmap(icon, 16, palette::ink2)));
    button->setIconSize({16, 16});
    button->setFixedSize(28, 28);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(q(tip));
    button->setAccessibleName(q(tip));
    return button;
}

// A bordered field holding an editor and a button inside its right edge.
QFrame* fieldWithButton(QWidget* editor, QWidget* button, QWidget* parent) {
    auto* frame = new QFrame(parent);
    setRole(*frame, "field");
    frame->setFixedHeight(fieldHeight);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(6, 0, 4, 0);
    row->setSpacing(2);
    // Callers may create the editor and the button without a parent; from here on the frame owns
    // them.
    editor->setParent(frame);
    button->setParent(frame);
    row->addWidget(editor, 1);
    row->addWidget(button);
    return frame;
}

QVBoxLayout* section(QVBoxLayout* body) {
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    body->addLayout(column);
    return column;
}

} // namespace

// Builds the widgets first, then connects them, and lets followView set the first state last,
// since that may call render, which touches nearly every widget made here.
AiSettingsDialog::AiSettingsDialog(AiSettings& settings, ViewStore& view, QWidget* parent)
    : OverlayCard({palette::dialogBackdrop, 520, 12, "aiSettingsCard", 0.94, 0.92}, parent)
    , settings_(settings)
    , view_(view) {
    setObjectName("aiSettingsDialog");
    setStyleSheet(aiStyleSheet());
    QFrame* card = this->card();
    card->setFont(style::uiFont(13));

    // Header: sparkle, title, close.
    header_ = new QWidget(card);
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(cardPadding, 16, 14, 12);
    headerRow->setSpacing(8);
    headerRow->addWidget(iconLabel(AiIcon::Sparkle, 18, palette::brand, header_));
    auto* title = new QLabel(q(text::settingsTitle), header_);
    title->setObjectName("aiSettingsTitle");
    title->setFont(style::uiFont(15, QFont::DemiBold));
    headerRow->addWidget(title, 1);
    QPushButton* closeButton = iconButton(AiIcon::Close, "aiSettingsClose", text::close, header_);
    headerRow->addWidget(closeButton);

    // Body, scrolling when the window is low.
    body_ = new QWidget;
    body_->setObjectName("aiSettingsBody");
    auto* bodyColumn = new QVBoxLayout(body_);
    bodyColumn->setContentsMargins(cardPadding, 4, cardPadding, 4);
    bodyColumn->setSpacing(16);

    QVBoxLayout* providerSection = section(bodyColumn);
    providerSection->addWidget(caption(text::providerCaption, body_));
    providerButton_ = new QPushButton(body_);
    providerButton_->setObjectName("providerButton");
    providerButton_->setFixedHeight(fieldHeight);
    providerButton_->setCursor(Qt::PointingHandCursor);
    auto* providerRow = new QHBoxLayout(providerButton_);
    providerRow->setContentsMargins(8, 0, 10, 0);
    providerRow->setSpacing(8);
    providerLogo_ = new QLabel(providerButton_);
    providerLogo_->setFixedSize(22, 22);
    providerName_ = new QLabel(providerButton_);
    providerName_->setObjectName("providerName");
    QLabel* chevron = iconLabel(AiIcon::Chevron, 14, palette::ink3, providerButton_);
    // The labels lie on top of the button; letting mouse events through makes the whole row act as
    // one button.
    for (QLabel* piece : {providerLogo_, providerName_, chevron})
        piece->setAttribute(Qt::WA_TransparentForMouseEvents);
    providerRow->addWidget(providerLogo_);
    providerRow->addWidget(providerName_, 1);
    providerRow->addWidget(chevron);
    providerSection->addWidget(providerButton_);

    QVBoxLayout* modelSection = section(bodyColumn);
    modelSection->addWidget(caption(text::modelCaption, body_));
    modelField_ = new QLineEdit(body_);
    modelField_->setObjectName("modelField");
    setRole(*modelField_, "field");
    modelField_->setFixedHeight(fieldHeight);
    modelField_->setPlaceholderText(q(text::customModelPlaceholder));
    modelSection->addWidget(modelField_);
    modelSelect_ = new QComboBox;
    modelSelect_->setObjectName("modelSelect");
    modelSelect_->setPlaceholderText(q(text::noModels));
    // Two pixels less than the frame around it, which leaves one free above and one below.
    modelSelect_->setFixedHeight(fieldHeight - 2);
    refreshButton_ = new RefreshButton(nullptr);
    refreshButton_->setObjectName("refreshModels");
    refreshButton_->setAccessibleName(q(text::refreshModels));
    refreshButton_->setToolTip(q(text::refreshModelsTip));
    modelRow_ = fieldWithButton(modelSelect_, refreshButton_, body_);
    modelRow_->setObjectName("modelRow");
    modelSection->addWidget(modelRow_);

    QVBoxLayout* keySection = section(bodyColumn);
    auto* keyCaptionRow = new QHBoxLayout;
    keyCaptionRow->setSpacing(0);
    keyCaptionRow->addWidget(caption(text::keyCaption, body_));
    keyConfigured_ = new QLabel(q(text::keyConfigured), body_);
    keyConfigured_->setObjectName("keyConfigured");
    setRole(*keyConfigured_, "muted");
    keyCaptionRow->addWidget(keyConfigured_);
    keyCaptionRow->addStretch(1);
    guideLink_ = new QPushButton(q(text::howToGetKey), body_);
    guideLink_->setObjectName("keyGuideLink");
    setRole(*guideLink_, "link");
    guideLink_->setFont(style::uiFont(12.5));
    guideLink_->setCursor(Qt::PointingHandCursor);
    guideLink_->setToolTip(q(text::howToGetKeyTip));
    keyCaptionRow->addWidget(guideLink_);
    keySection->addLayout(keyCaptionRow);
    keyField_ = new QLineEdit;
    keyField_->setObjectName("keyField");
    keyField_->setEchoMode(QLineEdit::Password);
    keyVisibility_ = iconButton(AiIcon::Eye, "keyVisibility", text::showKey, nullptr);
    keySection->addWidget(fieldWithButton(keyField_, keyVisibility_, body_));
    auto* noteRow = new QHBoxLayout;
    noteRow->setSpacing(6);
    noteRow->addWidget(iconLabel(AiIcon::Lock, 12, palette::ink3, body_), 0, Qt::AlignTop);
    auto* note = new QLabel(q(text::keyNote), body_);
    note->setObjectName("keyNote");
    setRole(*note, "note");
    note->setFont(style::uiFont(11.5));
    note->setWordWrap(true);
    noteRow->addWidget(note, 1);
    keySection->addLayout(noteRow);

    QVBoxLayout* urlSection = section(bodyColumn);
    urlSection->addWidget(caption(text::baseUrlCaption, body_));
    baseUrlField_ = new QLineEdit(body_);
    baseUrlField_->setObjectName("baseUrlField");
    setRole(*baseUrlField_, "field");
    baseUrlField_->setFixedHeight(fieldHeight);
    baseUrlField_->setPlaceholderText(q(text::baseUrlPlaceholder));
    urlSection->addWidget(baseUrlField_);

    resultRow_ = new QWidget(body_);
    resultRow_->setObjectName("testResult");
    auto* resultLine = new QHBoxLayout(resultRow_);
    resultLine->setContentsMargins(0, 0, 0, 0);
    resultLine->setSpacing(6);
    resultDot_ = new QLabel(resultRow_);
    resultDot_->setFixedSize(8, 8);
    resultText_ = new QLabel(resultRow_);
    resultText_->setObjectName("testResultText");
    resultText_->setWordWrap(true);
    resultText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    resultLine->addWidget(resultDot_, 0, Qt::AlignTop);
    resultLine->addWidget(resultText_, 1);
    resultLine->setAlignment(resultDot_, Qt::AlignVCenter);
    bodyColumn->addWidget(resultRow_);

    scroll_ = new QScrollArea(card);
    scroll_->setObjectName("aiSettingsScroll");
    // Takes ownership of body_, which was created without a parent. The body's layout has to be in
    // place by now.
    scroll_->setWidget(body_);
    // The body follows the viewport's width, so the wrapped note and result texts break to fit and
    // no sideways scrolling is needed.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns background filling on for its widget, so this must come after
    // that call for the card to show through.
    body_->setAutoFillBackground(false);

    footer_ = new QWidget(card);
    auto* footerRow = new QHBoxLayout(footer_);
    footerRow->setContentsMargins(cardPadding, 14, cardPadding, 18);
    footerRow->setSpacing(8);
    footerRow->addStretch(1);
    testButton_ = new QPushButton(q(text::testConnection), footer_);
    testButton_->setObjectName("testButton");
    setRole(*testButton_, "outlined");
    saveButton_ = new QPushButton(q(text::save), footer_);
    saveButton_->setObjectName("saveButton");
    setRole(*saveButton_, "primary");
    for (QPushButton* button : {testButton_, saveButton_}) {
        button->setFixedHeight(34);
        button->setCursor(Qt::PointingHandCursor);
        footerRow->addWidget(button);
    }

    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);
    cardColumn->addWidget(header_);
    cardColumn->addWidget(scroll_, 1);
    cardColumn->addWidget(footer_);

    // Every edit starts this single-shot timer anew, so it fires once typing has paused and not
    // for each letter.
    keyPause_.setSingleShot(true);
    keyPause_.setInterval(keyPauseMs);
    connect(&keyPause_, &QTimer::timeout, this, &AiSettingsDialog::keyPaused);
    connect(closeButton, &QPushButton::clicked, this, &AiSettingsDialog::close);
    connect(this, &OverlayCard::backdropPressed, this, &AiSettingsDialog::close);
    connect(providerButton_, &QPushButton::clicked, this, &AiSettingsDialog::showProviderList);
    // textEdited reports the user's typing but not setText, so render can fill the line edits
    // without writing back into the settings or starting the key timer.
    connect(modelField_, &QLineEdit::textEdited, this,
            [this](const QString& model) { settings_.setModel(model.toStdString()); });
    // Unlike textEdited, this signal also fires when code changes the box; chooseModel filters
    // those cases with rebuildingModels_.
    connect(modelSelect_, &QComboBox::currentIndexChanged, this, &AiSettingsDialog::chooseModel);
    // The lambda drops the signal's checked flag, so refresh runs without a given key and looks
    // one up itself.
    connect(refreshButton_, &QAbstractButton::clicked, this, [this] { refresh(); });
    connect(guideLink_, &QPushButton::clicked, this, &AiSettingsDialog::openKeyGuide);
    connect(keyField_, &QLineEdit::textEdited, this, &AiSettingsDialog::keyEdited);
    connect(keyVisibility_, &QPushButton::clicked, this, [this] {
        // The echo mode itself records whether the key is shown; render reads it back to choose
        // the icon and the tip.
        const bool show = keyField_->echoMode() == QLineEdit::Password;
        keyField_->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
        render();
    });
    connect(baseUrlField_, &QLineEdit::textEdited, this,
            [this](const QString& url) { settings_.setBaseUrl(url.toStdString()); });
    connect(testButton_, &QPushButton::clicked, this, &AiSettingsDialog::testConnection);
    connect(saveButton_, &QPushButton::clicked, this, &AiSettingsDialog::save);
    connect(&settings_, &AiSettings::changed, this, &AiSettingsDialog::followSettings);
    connect(&view_, &ViewStore::changed, this, &AiSettingsDialog::followView);
    // Catches up with the store in case it already says open when the dialog is built.
    followView();
}

// Adds header, body and footer. The body's layout is measured rather than the scroll area, which
// can be lower than its content, and wrapped texts make the body's height depend on the width.
int AiSettingsDialog::naturalHeight(int width) const {
    const QLayout* bodyLayout = body_->layout();
    const int bodyHeight = bodyLayout->hasHeightForWidth() ? bodyLayout->totalHeightForWidth(width)
                                                           : bodyLayout->totalSizeHint().height();
    return header_->sizeHint().height() + bodyHeight + footer_->sizeHint().height();
}

void AiSettingsDialog::followView() {
    const bool open = view_.aiSettingsOpen();
    // Nothing to do when the card already matches the store. Without this check any further change
    // signal would reset an open dialog and its typed key.
    if (open == isVisible()) return;
    if (!open) {
        hide();
        keyPause_.stop();
        if (guide_) guide_->close();
        return;
    }
    // Answers still under way from an earlier opening no longer match and are dropped.
    ++generation_;
    shownProvider_ = settings_.provider();
    // A key made visible last time is hidden again at each opening.
    keyField_->setEchoMode(QLineEdit::Password);
    // Rendered before showing, so the card appears with current contents. beginForProvider renders
    // once more after its resets, and the focus is set when the field is visible.
    render();
    present();
    beginForProvider();
    keyField_->setFocus();
}

void AiSettingsDialog::followSettings() {
    // Changes made while hidden need no work here, as followView reads everything afresh on
    // opening.
    if (!isVisible()) return;
    if (settings_.provider() != shownProvider_) {
        shownProvider_ = settings_.provider();
        // Invalidates the former provider's pending key status and test result before the new
        // provider's state is loaded. beginForProvider renders by itself, hence the return.
        ++generation_;
        beginForProvider();
        return;
    }
    render();
}

// Resets what belongs to one provider, shows the session's key and asks whether a key is stored.
// Until the answer comes the key counts as not stored.
void AiSettingsDialog::beginForProvider() {
    const std::string provider = settings_.provider();
    keyStored_ = false;
    testResult_.reset();
    const std::string sessionKey = settings_.sessionKey(provider);
    keyField_->setText(qtString(sessionKey));
    // Counting the filled-in key as already used keeps keyPaused from fetching the models again
    // for an unchanged key.
    lastUsedKey_ = sessionKey;
    // A pause begun while typing for the former provider must not fire for this one.
    keyPause_.stop();
    const unsigned generation = generation_;
    whenReady(keyStatus(settings_.commands(), provider), this,
              [this, generation, provider](std::optional<bool> stored) {
                  if (generation != generation_) return;
                  // No answer counts as no stored key. Models are fetched here just when a key is
                  // stored and the provider's list is still empty, so opening the dialog again
                  // does not reload a known list.
                  keyStored_ = stored.value_or(false);
                  if (keyStored_ && settings_.modelsOf(provider).empty()) refresh();
                  render();
              });
    render();
}

// Fetches the provider's models. A key passed in wins, even an empty one; next comes the field's
// text as it stands, then the session's key.
void AiSettingsDialog::refresh(const std::optional<std::string>& key) {
    const std::string provider = settings_.provider();
    std::string useKey;
    if (key)
        useKey = *key;
    else if (!keyField_->text().isEmpty())
        useKey = keyField_->text().toStdString();
    else
        useKey = settings_.sessionKey(provider);
    // A count and not a flag, because a typed key can start a second fetch while one runs. With
    // two under way the first answer takes it from 2 to 1, and the button keeps spinning until the
    // second.
    ++loading_;
    render();
    whenReady(settings_.refreshModels(provider, settings_.baseUrl(), useKey), this,
              [this, provider](std::optional<std::vector<std::string>> models) {
                  // Counted down for every answer, also for a provider no longer shown; otherwise
                  // the refresh button would stay disabled.
                  --loading_;
                  const bool stillShown = settings_.provider() == provider;
                  // Replaces the chosen model when the new list lacks it: with "a" chosen and a
                  // list of "b", "c" the choice becomes "b". An absent or empty list leaves the
                  // choice alone, and so does one for a provider that has been left.
                  if (stillShown && models && !models->empty() &&
                      std::find(models->begin(), models->end(), settings_.model()) == models->end())
                      settings_.setModel(models->front());
                  render();
              });
}

void AiSettingsDialog::keyEdited() {
    keyPause_.start();
}

void AiSettingsDialog::keyPaused() {
    const std::string typed = trimmed(keyField_->text());
    // Adding a letter and deleting it again within one pause ends at the key used last and starts
    // no fetch. An emptied field starts none either.
    if (typed.empty() || typed == lastUsedKey_) return;
    lastUsedKey_ = typed;
    refresh(typed);
}

void AiSettingsDialog::testConnection() {
    testing_ = true;
    render();
    const unsigned generation = generation_;
    // The ai:: prefix is needed, as this member function hides the free function of the same name.
    // The key comes from the field, so it can be tested before it is saved.
    whenReady(ai::testConnection(settings_.commands(), settings_.provider(), settings_.model(),
                                 settings_.baseUrl(), keyField_->text().toStdString()),
              this, [this, generation](std::optional<CommandOutcome> outcome) {
                  // Cleared before the generation check, since even a dropped answer has to enable
                  // the test button again.
                  testing_ = false;
                  if (generation == generation_)
                      testResult_ = outcome.value_or(CommandOutcome{false, "unknown error"});
                  render();
              });
}

// Stores the typed key. Model, base URL and provider are written to the settings as they are
// edited, so an empty key field leaves nothing to store and the dialog simply closes.
void AiSettingsDialog::save() {
    const std::string key = trimmed(keyField_->text());
    if (key.empty()) {
        close();
        return;
    }
    saving_ = true;
    render();
    const std::string provider = settings_.provider();
    // Set before the command answers, so the session has the key even if storing it fails.
    settings_.setSessionKey(provider, key);
    whenReady(setKey(settings_.commands(), provider, key), this,
              [this, key](std::optional<CommandOutcome> outcome) {
                  saving_ = false;
                  // On failure the dialog stays open with the typed key in place and the message
                  // in the result row, so the user can try again.
                  if (!outcome || !outcome->ok) {
                      testResult_ = outcome.value_or(CommandOutcome{false, "unknown error"});
                      render();
                      return;
                  }
                  // The key is handed over because the field is emptied on the next line; clear()
                  // emits no textEdited, so no key pause begins.
                  refresh(key);
                  keyField_->clear();
                  render();
                  close();
              });
}

// Just changes the store; followView does the hiding, stops the key timer and closes an open
// guide, whichever way the closing began.
void AiSettingsDialog::close() {
    view_.setAiSettingsOpen(false);
}

// Gives null when the provider has no guide; render hides the link in the same case. An open guide
// is closed first, so one shows at a time.
KeyGuideDialog* AiSettingsDialog::openKeyGuide() {
    const KeyGuide* guide = keyGuide(settings_.provider());
    if (!guide) return nullptr;
    if (guide_) guide_->close();
    // The guide is a sibling of this dialog and not its child, so it would not vanish along with
    // it; followView closes it explicitly.
    guide_ = new KeyGuideDialog(*guide, settings_.commands(), parentWidget());
    guide_->present();
    return guide_;
}

void AiSettingsDialog::showProviderList() {
    // A popup window closes by itself on a click outside. It is deleted on closing, so each call
    // builds a new list that marks the current provider.
    auto* list = new QFrame(this, Qt::Popup);
    list->setObjectName("providerList");
    list->setAttribute(Qt::WA_DeleteOnClose);
    setRole(*list, "popup");
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(2);
    for (const ProviderPreset& preset : providerPresets()) {
        auto* option = new QPushButton(list);
        option->setObjectName(QStringLiteral("providerOption_") + q(preset.id));
        setRole(*option, "option");
        const bool current = preset.id == settings_.provider();
        option->setProperty("current", current);
        option->setFixedHeight(34);
        option->setCursor(Qt::PointingHandCursor);
        option->setIcon(QIcon(providerLogo(preset.id, 22)));
        option->setIconSize({22, 22});
        option->setText(QStringLiteral(" ") + q(preset.name));
        option->setAccessibleName(q(preset.name));
        column->addWidget(option);
        const std::string id(preset.id);
        connect(option, &QPushButton::clicked, this, [this, list, id] {
            // Deletion on close is deferred to the event loop, so the list and this button outlive
            // the rest of the handler.
            list->close();
            settings_.setProvider(id);
        });
    }
    // The width is fixed before adjustSize, which then settles the height. The popup is a window
    // of its own, so its position is in screen coordinates, 4 pixels below the button.
    list->setFixedWidth(providerButton_->width());
    list->adjustSize();
    list->move(providerButton_->mapToGlobal(QPoint(0, providerButton_->height() + 4)));
    list->show();
}

void AiSettingsDialog::chooseModel(int index) {
    // Clearing and refilling the box changes its index too; without the flag the first item added
    // would overwrite the user's model. A negative index means nothing is selected.
    if (rebuildingModels_ || index < 0) return;
    settings_.setModel(modelSelect_->itemText(index).toStdString());
}

// Brings all widgets in line with the settings and the dialog's flags. It can run at any time and
// any number of times, so callers change the state first and then call it.
void AiSettingsDialog::render() {
    const std::string& provider = settings_.provider();
    const ProviderPreset* preset = findPreset(provider);
    // An unknown provider has no preset and is treated as not custom: it gets the model list and a
    // read-only base URL.
    const bool custom = preset && preset->custom;
    providerLogo_->setPixmap(providerLogo(provider, 22));
    providerName_->setText(qtString(providerDisplayName(provider)));

    modelField_->setVisible(custom);
    modelRow_->setVisible(!custom);
    // Written only when different, because setText moves the cursor to the end and would disturb
    // typing in the middle of the name. The base URL below is handled the same way.
    if (custom && modelField_->text().toStdString() != settings_.model())
        modelField_->setText(qtString(settings_.model()));
    if (!custom) renderModels();
    refreshButton_->setEnabled(loading_ == 0);
    refreshButton_->setSpinning(loading_ > 0);

    // A key counts as configured when it is stored or when the session holds one.
    const bool configured = keyStored_ || !settings_.sessionKey(provider).empty();
    keyConfigured_->setVisible(configured);
    guideLink_->setVisible(keyGuide(provider) != nullptr);
    keyField_->setPlaceholderText(
        q(configured ? text::keyPlaceholderConfigured : text::keyPlaceholder));
    const bool shown = keyField_->echoMode() == QLineEdit::Normal;
    keyVisibility_->setIcon(
        QIcon(aiIconPixmap(shown ? AiIcon::EyeOff : AiIcon::Eye, 16, palette::ink2)));
    keyVisibility_->setToolTip(q(shown ? text::hideKey : text::showKey));
    keyVisibility_->setAccessibleName(keyVisibility_->toolTip());

    if (baseUrlField_->text().toStdString() != settings_.baseUrl())
        baseUrlField_->setText(qtString(settings_.baseUrl()));
    baseUrlField_->setReadOnly(!custom);

    resultRow_->setVisible(testResult_.has_value());
    if (testResult_) {
        resultText_->setText(testResult_->ok ? q(text::connectionOk)
                                             : qtString(testResult_->message));
        // A radius of 4 turns the 8 by 8 label into a round dot.
        resultDot_->setStyleSheet(style::styleSheet(
            QStringLiteral("background: %1; border-radius: 4px;")
                .arg(testResult_->ok ? QStringLiteral("{ok}") : QStringLiteral("{warn}"))));
    }

    testButton_->setText(q(testing_ ? text::testing : text::testConnection));
    testButton_->setEnabled(!testing_);
    saveButton_->setEnabled(!saving_);
    // Rows shown or hidden above change the height the card needs, so it is placed again; while
    // hidden, present() is still to come.
    if (isVisible()) place();
}

void AiSettingsDialog::renderModels() {
    // A copy, so that inserting the chosen model below leaves the settings' own list untouched.
    std::vector<std::string> items = settings_.modelsOf(settings_.provider());
    const std::string& model = settings_.model();
    if (!model.empty() && std::find(items.begin(), items.end(), model) == items.end())
        items.insert(items.begin(), model);
    // Held until the index is set, since clear, addItem and setCurrentIndex can all reach
    // chooseModel.
    rebuildingModels_ = true;
    modelSelect_->clear();
    for (const std::string& item : items) modelSelect_->addItem(qtString(item));
    // The current model is first when the list lacks it; none chosen shows the hint.
    const auto current = std::find(items.begin(), items.end(), model);
    // A chosen model is sure to be among the items by now, so the index is in range; with none
    // chosen the search result goes unused and -1 shows the placeholder.
    modelSelect_->setCurrentIndex(model.empty() ? -1 : static_cast<int>(current - items.begin()));
    rebuildingModels_ = false;
    // The hint reads as a placeholder.
    const bool empty = modelSelect_->currentIndex() < 0;
    // Style rules that depend on a property are not applied again when it changes, so the box is
    // unpolished and polished; doing so just on a change spares the work in every other render.
    if (modelSelect_->property("empty").toBool() != empty) {
        modelSelect_->setProperty("empty", empty);
        modelSelect_->style()->unpolish(modelSelect_);
        modelSelect_->style()->polish(modelSelect_);
    }
}

} // namespace zorvi::ui::ai
