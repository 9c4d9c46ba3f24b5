/*
 * Shows one assistant message in a fixed set of child widgets, created once and refilled by each
 * setMessage() call. Depending on the message, the reasoning toggle, the waiting label, the answer
 * and the steps are shown or hidden. Link clicks and the answers given in the steps leave through
 * the signals of MessageItem, so the owner need not know the children.
 */
#include "ui/ai/chat/assistant_message.hpp"

#include "ui/ai/chat/answer_document.hpp"
#include "ui/ai/chat/chat_texts.hpp"
#include "ui/ai/chat/rich_text_view.hpp"
#include "ui/ai/chat/step_block.hpp"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvi::ui::ai {
namespace {

QString toggleText(bool open) {
    return QString(open ? "⌄  " : "›  ") + chat_texts::kReasoning;
}

} // namespace

AssistantMessage::AssistantMessage(QWidget* parent)
    : MessageItem(parent) {
    setObjectName("ai-msg-assistant");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    reasoningToggle_ = new QPushButton(toggleText(false), this);
    reasoningToggle_->setObjectName("ai-reasoning-toggle");
    reasoningToggle_->setCursor(Qt::PointingHandCursor);
    column->addWidget(reasoningToggle_, 0, Qt::AlignLeft);
    reasoning_ = new QLabel(this);
    reasoning_->setObjectName("ai-reasoning");
    reasoning_->setTextFormat(Qt::PlainText);
    reasoning_->setWordWrap(true);
    column->addWidget(reasoning_);
    thinking_ = new QLabel(chat_texts::kThinkingNow, this);
    thinking_->setObjectName("ai-thinking");
    column->addWidget(thinking_);
    content_ = new RichTextView(this);
    content_->setObjectName("ai-answer");
    column->addWidget(content_);
    steps_ = new StepBlock(this);
    column->addWidget(steps_);
    connect(reasoningToggle_, &QPushButton::clicked, this,
            [this] { setReasoningOpen(!reasoningOpen_); });
    connect(content_, &RichTextView::linkActivated, this, &MessageItem::linkActivated);
    connect(steps_, &StepBlock::confirmAnswered, this, &MessageItem::confirmAnswered);
    connect(steps_, &StepBlock::choiceAnswered, this, &MessageItem::choiceAnswered);
    setReasoningOpen(false);
}

void AssistantMessage::setReasoningOpen(bool open) {
    reasoningOpen_ = open;
    reasoningToggle_->setText(toggleText(open));
    // isVisibleTo() asks whether the toggle would show if this message did. isVisible() would be
    // false until the whole window is on screen and would keep the text hidden.
    reasoning_->setVisible(open && reasoningToggle_->isVisibleTo(this));
}

void AssistantMessage::setMessage(const ChatMessage& message, const MessageExtras& extras) {
    const bool hasReasoning = message.reasoning && !message.reasoning->empty();
    reasoningToggle_->setVisible(hasReasoning);
    reasoning_->setText(hasReasoning ? QString::fromStdString(*message.reasoning) : QString());
    // Has to come after the toggle's visibility is set, which it reads. It keeps the user's open
    // or closed choice while hiding the text of a message without reasoning.
    setReasoningOpen(reasoningOpen_);

    // The waiting label gives way as soon as the first text arrives. With neither text nor
    // thinking, both the label and the answer stay hidden.
    const bool waiting = message.content.empty() && extras.thinking;
    thinking_->setVisible(waiting);
    content_->setVisible(!waiting && !message.content.empty());
    // Rebuilding the Markdown document is skipped when the text is the same, as when only a step
    // or the reasoning has changed.
    if (message.content != shownContent_) {
        shownContent_ = message.content;
        content_->setContent(
            [&](QTextDocument& document) { setAnswerDocument(document, message.content); });
    }
    steps_->setVisible(hasStepBlock(message.steps, extras));
    // While a reply streams only the answer's text changes: the steps keep
    // their rows and measured heights.
    if (steps_->setSteps(message.steps, extras)) dropLayoutCaches(*steps_);
    // Size hints are renewed from the inside outwards: the label, this message's layout, then the
    // layout that holds the message.
    reasoning_->updateGeometry();
    layout()->invalidate();
    updateGeometry();
}

} // namespace zorvi::ui::ai
