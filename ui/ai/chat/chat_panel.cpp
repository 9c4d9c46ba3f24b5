/*
 * Stacks header, message list and composer and ties them to the stores. Answers given in the list
 * go to the conversation store under the active document's id; changes in either store come back
 * through their signals to showConversation, which hands the list the messages and the pending
 * state of the last one. shownDoc_ records which document the list is showing.
 */
#include "ui/ai/chat/chat_panel.hpp"

#include "ui/ai/chat/chat_header.hpp"
#include "ui/ai/chat/message_list.hpp"

#include <QVBoxLayout>

namespace zorvi::ui::ai {

ChatPanel::ChatPanel(DocumentStore& documents, ConversationStore& agent, AiSettings& settings,
                     ViewStore& view, ChatPlatform platform, QWidget* parent)
    : QFrame(parent)
    , documents_(documents)
    , agent_(agent) {
    setObjectName("ai-panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ChatHeader(documents, agent, settings, view, this));
    list_ = new MessageList(this);
    column->addWidget(list_, 1);
    composer_ = new Composer(documents, agent, settings, std::move(platform.chooseImages), this);
    column->addWidget(composer_);

    // The active id is read at the click, not when connecting, so an answer goes to the document
    // that is open at that moment.
    connect(list_, &MessageList::confirmAnswered, this,
            [this](bool confirmed) { agent_.resolveConfirm(documents_.activeId(), confirmed); });
    connect(list_, &MessageList::choiceAnswered, this, [this](const std::string& answer) {
        agent_.resolveChoice(documents_.activeId(), answer);
    });
    if (platform.openLink)
        connect(list_, &MessageList::linkActivated, this, std::move(platform.openLink));
    connect(composer_, &Composer::sent, list_, &MessageList::stickToBottom);
    connect(&agent_, &ConversationStore::changed, this, [this](const std::string& docId) {
        if (docId == documents_.activeId()) showConversation();
    });
    // Not every change of the store is a switch of document; comparing with shownDoc_ redraws only
    // on a switch.
    connect(&documents_, &DocumentStore::changed, this, [this] {
        if (documents_.activeId() != shownDoc_) showConversation();
    });
    // The signals tell only of later changes, so the first state is drawn here.
    showConversation();
}

void ChatPanel::showConversation() {
    const std::string& docId = documents_.activeId();
    if (docId != shownDoc_) {
        shownDoc_ = docId;
        list_->setConversation({}, {}); // a new document's messages are drawn anew
    }
    const std::vector<ChatMessage>& messages = agent_.conversation(docId);
    MessageExtras last;
    last.thinking = agent_.isStreaming(docId);
    last.confirm = agent_.pendingConfirm(docId);
    last.choice = agent_.pendingChoice(docId);
    list_->setConversation(messages, last);
}

} // namespace zorvi::ui::ai
