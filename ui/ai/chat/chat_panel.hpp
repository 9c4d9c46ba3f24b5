#pragma once
// The assistant's panel for the active document: header, message list and
// composer. Switching documents switches the conversation; the draft stays.

#include "ui/ai/agent/conversation_store.hpp"
#include "ui/ai/ai_settings.hpp"
#include "ui/ai/chat/chat_platform.hpp"
#include "ui/ai/chat/composer.hpp"
#include "ui/stores/document_store.hpp"
#include "ui/stores/view_store.hpp"

#include <QFrame>

namespace zorvi::ui::ai {

class MessageList;

class ChatPanel : public QFrame {
    Q_OBJECT

public:
    ChatPanel(DocumentStore& documents, ConversationStore& agent, AiSettings& settings,
              ViewStore& view, ChatPlatform platform, QWidget* parent);

    MessageList& messageList() const { return *list_; }
    Composer& composer() const { return *composer_; }

private:
    void showConversation();

    DocumentStore& documents_;
    ConversationStore& agent_;
    MessageList* list_;
    Composer* composer_;
    std::string shownDoc_;
};

} // namespace zorvi::ui::ai
