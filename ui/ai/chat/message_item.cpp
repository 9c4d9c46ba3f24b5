#include "ui/ai/chat/message_item.hpp"

#include "ui/ai/chat/assistant_message.hpp"
#include "ui/ai/chat/user_message.hpp"

namespace zorvi::ui::ai {

int MessageItem::heightForWidth(int width) const {
    const int height = QWidget::heightForWidth(width);
    return height >= 0 ? height : sizeHint().height();
}

MessageItem* makeMessageItem(ChatRole role, QWidget* parent) {
    if (role == ChatRole::User) return new UserMessage(parent);
    return new AssistantMessage(parent);
}

} // namespace zorvi::ui::ai
