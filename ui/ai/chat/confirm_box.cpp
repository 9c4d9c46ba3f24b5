/*
 * Builds a warning icon beside the wrapped question, with two buttons below, and reports either
 * click through the one signal answered. It keeps no answer and neither hides nor disables itself
 * on a click, so what happens to the box next is up to the receiver.
 */
#include "ui/ai/chat/confirm_box.hpp"

#include "ui/ai/chat/chat_icons.hpp"
#include "ui/ai/chat/chat_texts.hpp"
#include "ui/ai/widgets/ai_style.hpp"
#include "ui/style/colors.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvi::ui::ai {

ConfirmBox::ConfirmBox(const std::string& summary, QWidget* parent)
    : QFrame(parent) {
    setObjectName("ai-confirm");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(11, 9, 11, 9);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    auto* icon = new QLabel(this);
    icon->setPixmap(chatIconPixmap(ChatIcon::Warning, 14, palette::accent));
    // Keeps the icon beside the first line when the question wraps onto several.
    icon->setAlignment(Qt::AlignTop);
    head->addWidget(icon);
    auto* text = new QLabel(QString::fromStdString(summary) + chat_texts::kQuestionMark, this);
    text->setWordWrap(true);
    // Without this, QLabel guesses the format and would render a summary that looks like markup
    // instead of showing its characters.
    text->setTextFormat(Qt::PlainText);
    head->addWidget(text, 1);
    column->addLayout(head);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    auto* yes = new QPushButton(chat_texts::kConfirm, this);
    yes->setObjectName("ai-confirm-yes");
    setRole(*yes, "dark");
    auto* skip = new QPushButton(chat_texts::kSkip, this);
    skip->setObjectName("ai-confirm-skip");
    setRole(*skip, "plain");
    for (QPushButton* button : {yes, skip}) {
        button->setFixedHeight(28);
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button);
    }
    // Takes up the spare width, so the buttons stay at the left at their own size.
    buttons->addStretch();
    column->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, [this] { emit answered(true); });
    connect(skip, &QPushButton::clicked, this, [this] { emit answered(false); });
}

} // namespace zorvi::ui::ai
