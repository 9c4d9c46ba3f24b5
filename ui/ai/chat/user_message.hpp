#pragma once
// The user's message: a bubble at the right with the attached images, then
// the text with its line breaks, and the round "你" avatar after it.

#include "ui/ai/chat/message_item.hpp"

class QFrame;
class QGridLayout;
class QLabel;

namespace zorvi::ui::ai {

class UserMessage : public MessageItem {
    Q_OBJECT

public:
    explicit UserMessage(QWidget* parent);

    void setMessage(const ChatMessage& message, const MessageExtras& extras) override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* bubble_;
    QWidget* images_;
    QGridLayout* imageGrid_;
    QLabel* text_;
};

} // namespace zorvi::ui::ai
