#pragma once
// One message of the chat list. The list updates an item in place when its
// message changes and asks it for its height at the list's width.

#include "ui/ai/chat/message_view.hpp"

#include <QWidget>

namespace zorvi::ui::ai {

class MessageItem : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void setMessage(const ChatMessage& message, const MessageExtras& extras) = 0;

    // Also when no visible part wraps: then the plain size hint's height.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void confirmAnswered(bool confirmed);
    void choiceAnswered(const std::string& answer);
};

// A new item for a message of `role`.
MessageItem* makeMessageItem(ChatRole role, QWidget* parent);

} // namespace zorvi::ui::ai
