#pragma once
// The panel's header: the model button that opens the model menu, then
// 新对话, AI 设置 and 收起.

#include "ui/ai/agent/conversation_store.hpp"
#include "ui/ai/ai_settings.hpp"
#include "ui/stores/document_store.hpp"
#include "ui/stores/view_store.hpp"

#include <QFrame>

class QLabel;
class QPushButton;

namespace zorvi::ui::ai {

class ModelMenu;

class ChatHeader : public QFrame {
    Q_OBJECT

public:
    ChatHeader(DocumentStore& documents, ConversationStore& agent, AiSettings& settings,
               ViewStore& view, QWidget* parent);

private:
    void refresh();

    AiSettings& settings_;
    QPushButton* model_;
    QLabel* logo_;
    QLabel* modelName_;
    ModelMenu* menu_;
};

} // namespace zorvi::ui::ai
