/*
 * Builds the header row and links it to the stores. The model button mirrors AiSettings: each
 * changed signal runs refresh(), which renews the logo, the name and the button's width. The other
 * buttons hold no state; they start a new conversation in the conversation store or set a flag in
 * the view store, and whoever listens there does the rest.
 */
#include "ui/ai/chat/chat_header.hpp"

#include "ui/ai/chat/chat_icons.hpp"
#include "ui/ai/chat/chat_texts.hpp"
#include "ui/ai/chat/delayed_tip.hpp"
#include "ui/ai/widgets/ai_icons.hpp"
#include "ui/ai/widgets/model_menu.hpp"
#include "ui/ai/widgets/provider_tile.hpp"
#include "ui/style/colors.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace zorvi::ui::ai {
namespace {

// Limits the button and, less a fixed allowance, the model name inside it; refresh() uses it for
// both.
constexpr int modelButtonMaxWidth = 220;

QPushButton* squareButton(const char* name, const QPixmap& icon, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    // The shared property lets a style sheet address these buttons as a group, while the object
    // name singles one out.
    button->setProperty("role", "square");
    button->setFixedSize(28, 28);
    button->setIcon(icon);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ChatHeader::ChatHeader(DocumentStore& documents, ConversationStore& agent, AiSettings& settings,
                       ViewStore& view, QWidget* parent)
    : QFrame(parent)
    , settings_(settings) {
    setObjectName("ai-header");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(6);

    model_ = new QPushButton(this);
    model_->setObjectName("ai-model-btn");
    model_->setFixedHeight(28);
    model_->setMaximumWidth(modelButtonMaxWidth);
    model_->setCursor(Qt::PointingHandCursor);
    // The logo, name and chevron are labels in a layout inside the button, whose own text stays
    // empty.
    auto* inside = new QHBoxLayout(model_);
    inside->setContentsMargins(8, 0, 6, 0);
    inside->setSpacing(6);
    logo_ = new QLabel(model_);
    modelName_ = new QLabel(model_);
    modelName_->setObjectName("ai-model-name");
    auto* chevron = new QLabel(model_);
    chevron->setPixmap(aiIconPixmap(AiIcon::Chevron, 12, palette::ink3));
    inside->addWidget(logo_);
    inside->addWidget(modelName_, 1);
    inside->addWidget(chevron);
    // Mouse events pass through the labels to the button beneath, so its whole face reacts as one.
    for (QLabel* label : {logo_, modelName_, chevron})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The stretch gives the spare width to this cell, which pushes the square buttons to the
    // right, while the alignment keeps the model button at its own width on the left.
    row->addWidget(model_, 1, Qt::AlignLeft);
    row->addStretch(0);

    menu_ = new ModelMenu(settings, view, this);
    // Opens the menu at the button's left edge, 4 px below it: with a height of 28 that is the
    // point (0, 32), turned into screen coordinates at each click.
    connect(model_, &QPushButton::clicked, this,
            [this] { menu_->popup(model_->mapToGlobal(QPoint(0, model_->height() + 4))); });

    auto* newChat =
        squareButton("ai-new-chat", aiIconPixmap(AiIcon::Plus, 16, palette::ink2), this);
    auto* gear =
        squareButton("ai-settings-btn", chatIconPixmap(ChatIcon::Gear, 16, palette::ink2), this);
    auto* collapse = squareButton("ai-collapse-btn",
                                  chatIconPixmap(ChatIcon::Collapse, 16, palette::ink2), this);
    DelayedTip::attach(newChat, chat_texts::kNewChat);
    DelayedTip::attach(gear, chat_texts::kSettings);
    DelayedTip::attach(collapse, chat_texts::kCollapse, true);
    for (QPushButton* button : {newChat, gear, collapse}) row->addWidget(button);
    // The active document is looked up at the click, so the button acts on the one open then and
    // not on the one open when the header was built.
    connect(newChat, &QPushButton::clicked, this,
            [&agent, &documents] { agent.startOver(documents.activeId()); });
    connect(gear, &QPushButton::clicked, this, [&view] { view.setAiSettingsOpen(true); });
    connect(collapse, &QPushButton::clicked, this, [&view] { view.setAiCollapsed(true); });

    connect(&settings_, &AiSettings::changed, this, &ChatHeader::refresh);
    // The signal reports only later changes, so the first state has to be drawn here.
    refresh();
}

void ChatHeader::refresh() {
    const QPixmap logo = providerLogo(settings_.provider(), 16);
    logo_->setPixmap(logo);
    // A hidden label takes no room in the layout, so a provider without a logo leaves no gap
    // before the name.
    logo_->setVisible(!logo.isNull());
    const std::string& model = settings_.model();
    const QString text =
        model.empty() ? QString(chat_texts::kNoModel) : QString::fromStdString(model);
    // A name wider than 170 px (220 - 50) is cut and ends in an ellipsis.
    const int room = modelButtonMaxWidth - 50;
    modelName_->setText(modelName_->fontMetrics().elidedText(text, Qt::ElideRight, room));
    modelName_->setProperty("empty", model.empty());
    // A button sizes itself by its own text, not by the labels laid inside it.
    model_->setFixedWidth(std::min(modelButtonMaxWidth, model_->layout()->sizeHint().width()));
}

} // namespace zorvi::ui::ai
