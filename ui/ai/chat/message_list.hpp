#pragma once
// The scrolling list of a conversation. It keeps one item per message and,
// on each change, updates only the items whose message changed (while a reply
// streams, the last one) and moves those below; the rest keep their layout.
// It stays at the bottom while the user has not scrolled more than 48 px up.

#include "ui/ai/chat/message_item.hpp"

#include <QScrollArea>
#include <vector>

class QLabel;

namespace zorvi::ui::ai {

class MessageList : public QScrollArea {
    Q_OBJECT

public:
    explicit MessageList(QWidget* parent);

    // `lastExtras` belong to the last message.
    void setConversation(const std::vector<ChatMessage>& messages, const MessageExtras& lastExtras);
    bool stuckToBottom() const { return stuck_; }
    // Sending sticks it again.
    void stickToBottom();
    const std::vector<MessageItem*> items() const;

signals:
    void confirmAnswered(bool confirmed);
    void choiceAnswered(const std::string& answer);
    void linkActivated(const QUrl& url);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Entry {
        ChatMessage message;
        MessageExtras extras;
        MessageItem* item = nullptr;
        int height = 0;
    };

    void placeFrom(std::size_t first, bool measureAll);
    int contentWidth() const;

    QWidget* content_;
    QLabel* empty_;
    std::vector<Entry> entries_;
    int laidOutWidth_ = -1;
    bool stuck_ = true;
    bool placing_ = false;
};

} // namespace zorvi::ui::ai
