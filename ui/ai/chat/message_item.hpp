#pragma once
// One message of the chat list. The list updates an item in place when its
// message changes and asks it for its height at the list's width.

#include "ui/ai/chat/message_view.hpp"

#include <QUrl>
#include <QWidget>

namespace zorvi::ui::ai {

class MessageItem : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Leaves the layout caches of whatever it changed cleared, so that the item
    // can be measured at once.
    virtual void setMessage(const ChatMessage& message, const MessageExtras& extras) = 0;

    // Also when no visible part wraps: then the plain size hint's height.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void confirmAnswered(bool confirmed);
    void choiceAnswered(const std::string& answer);
    void linkActivated(const QUrl& url);
};

// Layouts answer heights from caches that a changed child clears only once its
// layout request is handled; this clears those of `widget` and all it holds now.
void dropLayoutCaches(QWidget& widget);

// A new item for a message of `role`.
MessageItem* makeMessageItem(ChatRole role, QWidget* parent);

} // namespace zorvi::ui::ai
