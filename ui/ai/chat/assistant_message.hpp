#pragma once
// An assistant round at full width: the Reasoning toggle (closed whenever the
// message is drawn anew), "思考中…" or the answer as Markdown, and the steps.

#include "ui/ai/chat/message_item.hpp"

#include <string>

class QLabel;
class QPushButton;

namespace zorvi::ui::ai {

class RichTextView;
class StepBlock;

class AssistantMessage : public MessageItem {
    Q_OBJECT

public:
    explicit AssistantMessage(QWidget* parent);

    void setMessage(const ChatMessage& message, const MessageExtras& extras) override;

private:
    void setReasoningOpen(bool open);

    QPushButton* reasoningToggle_;
    QLabel* reasoning_;
    QLabel* thinking_;
    RichTextView* content_;
    StepBlock* steps_;
    std::string shownContent_;
    bool reasoningOpen_ = false;
};

} // namespace zorvi::ui::ai
