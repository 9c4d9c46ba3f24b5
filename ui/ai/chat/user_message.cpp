/*
 * Builds the user's chat bubble once and refills it for each message. The constructor lays out a
 * stretch, the bubble and the avatar; setMessage replaces the pictures and the text and hides
 * whichever is empty. The bubble's maximum width follows the item's width, and is set both when a
 * height is asked for and when the item is resized, so that measuring and drawing wrap the text
 * alike.
 */
#include "ui/ai/chat/user_message.hpp"

#include "ui/ai/chat/chat_texts.hpp"
#include "ui/ai/chat/data_url.hpp"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zorvi::ui::ai {
namespace {

constexpr double bubbleShare = 0.84;
constexpr int imageSide = 120;
constexpr int imagesPerRow = 2;

// The fraction is cut off: a width of 333 gives 279.72 and so 279.
int bubbleWidthFor(int width) {
    return static_cast<int>(width * bubbleShare);
}

} // namespace

UserMessage::UserMessage(QWidget* parent)
    : MessageItem(parent) {
    setObjectName("ai-msg-user");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    bubble_ = new QFrame(this);
    bubble_->setObjectName("ai-user-bubble");
    auto* column = new QVBoxLayout(bubble_);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);
    images_ = new QWidget(bubble_);
    imageGrid_ = new QGridLayout(images_);
    imageGrid_->setContentsMargins(0, 0, 0, 0);
    imageGrid_->setSpacing(6);
    column->addWidget(images_);
    text_ = new QLabel(bubble_);
    text_->setObjectName("ai-user-text");
    // Plain text keeps the line breaks and shows any markup in the message literally.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(text_);
    row->addWidget(bubble_, 0, Qt::AlignTop);
    auto* avatar = new QLabel(chat_texts::kYou, this);
    avatar->setObjectName("ai-avatar");
    avatar->setFixedSize(24, 24);
    avatar->setAlignment(Qt::AlignCenter);
    row->addWidget(avatar, 0, Qt::AlignTop);
}

void UserMessage::setMessage(const ChatMessage& message, const MessageExtras&) {
    // takeAt hands over only the layout item; the label is still a child of images_, so both are
    // deleted.
    while (QLayoutItem* item = imageGrid_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Counts the pictures that decoded, so a bad URL leaves no gap in the grid. The third picture,
    // with placed at 2, goes to row 1, column 0.
    int placed = 0;
    for (const std::string& url : message.images) {
        const QPixmap picture = pixmapFromDataUrl(url);
        if (picture.isNull()) continue;
        auto* image = new QLabel(images_);
        image->setObjectName("ai-user-image");
        image->setPixmap(
            picture.scaled(imageSide, imageSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        imageGrid_->addWidget(image, placed / imagesPerRow, placed % imagesPerRow,
                              Qt::AlignLeft | Qt::AlignTop);
        // A child made after its parent was shown starts hidden, and a layout gives hidden widgets
        // no room.
        image->show();
        ++placed;
    }
    images_->setVisible(placed > 0);
    text_->setText(QString::fromStdString(message.content));
    text_->setVisible(!message.content.empty());
    dropLayoutCaches(*this);
}

int UserMessage::heightForWidth(int width) const {
    // The cap has to be in place before the base class measures, since it decides where the text
    // wraps.
    bubble_->setMaximumWidth(bubbleWidthFor(width));
    return MessageItem::heightForWidth(width);
}

void UserMessage::resizeEvent(QResizeEvent* event) {
    bubble_->setMaximumWidth(bubbleWidthFor(width()));
    MessageItem::resizeEvent(event);
}

} // namespace zorvi::ui::ai
