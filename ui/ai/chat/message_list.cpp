/*
 * Keeps one widget per message and lays them out by hand in a column inside the scroll area.
 * setConversation compares the new messages with the stored copies, updates only what differs and
 * passes the first changed index to placeFrom, which measures from there on and reuses earlier
 * heights. The flag stuck_ records whether the view follows the bottom, and placing_ keeps layout
 * work from being taken for scrolling by the user.
 */
#include "ui/ai/chat/message_list.hpp"

#include "ui/ai/chat/chat_texts.hpp"
#include "ui/ai/chat/composer_rules.hpp"

#include <QLabel>
#include <QLayout>
#include <QScrollBar>

namespace zorvi::ui::ai {
namespace {

constexpr int padX = 12;
constexpr int padY = 14;
constexpr int gap = 16;

} // namespace

MessageList::MessageList(QWidget* parent)
    : QScrollArea(parent) {
    setObjectName("ai-messages");
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // placeFrom sizes the content itself; a resizable widget would be sized by the scroll area
    // instead.
    setWidgetResizable(false);
    content_ = new QWidget;
    content_->setObjectName("ai-messages-content");
    setWidget(content_);
    empty_ = new QLabel(chat_texts::kEmpty, content_);
    empty_->setObjectName("ai-empty");
    empty_->setWordWrap(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (placing_) return;
        // With a maximum of 1000, a value of 953 still follows the bottom and 952 no longer does.
        stuck_ = verticalScrollBar()->maximum() - value < stuckDistance;
    });
}

const std::vector<MessageItem*> MessageList::items() const {
    std::vector<MessageItem*> out;
    for (const Entry& entry : entries_) out.push_back(entry.item);
    return out;
}

int MessageList::contentWidth() const {
    // At least 1, so that a viewport narrower than the padding never gives a zero or negative
    // width.
    return std::max(1, viewport()->width() - 2 * padX);
}

void MessageList::setConversation(const std::vector<ChatMessage>& messages,
                                  const MessageExtras& lastExtras) {
    while (entries_.size() > messages.size()) {
        delete entries_.back().item;
        entries_.pop_back();
    }
    // If nothing differs, this stays past the last entry and placeFrom measures no item that
    // already has a height.
    std::size_t firstChanged = entries_.size();
    for (std::size_t i = 0; i < messages.size(); ++i) {
        // Only the last message carries extras. When another is appended, the former last one
        // compares unequal and is updated to lose them.
        const MessageExtras extras = i + 1 == messages.size() ? lastExtras : MessageExtras{};
        if (i == entries_.size()) entries_.push_back({});
        Entry& entry = entries_[i];
        if (entry.item && entry.message == messages[i] && entry.extras == extras) continue;
        // The role decides the item's class, so a changed role needs a new widget.
        if (entry.item && entry.message.role != messages[i].role) {
            delete entry.item;
            entry.item = nullptr;
        }
        if (!entry.item) {
            entry.item = makeMessageItem(messages[i].role, content_);
            connect(entry.item, &MessageItem::confirmAnswered, this, &MessageList::confirmAnswered);
            connect(entry.item, &MessageItem::choiceAnswered, this, &MessageList::choiceAnswered);
            connect(entry.item, &MessageItem::linkActivated, this, &MessageList::linkActivated);
        }
        entry.message = messages[i];
        entry.extras = extras;
        entry.item->setMessage(entry.message, entry.extras);
        // Marks the height as unmeasured until placeFrom asks for it again.
        entry.height = -1;
        firstChanged = std::min(firstChanged, i);
    }
    placeFrom(firstChanged, false);
}

// Heights of 40 and 60 put the items at 14 and 14 + 40 + 16 = 70, and make the content 70 + 60 +
// 14 = 144 high. With measureAll, stored heights are ignored, as a new width requires.
void MessageList::placeFrom(std::size_t first, bool measureAll) {
    // Resizing the content can move the scroll bar; without the flag, its handler could clear
    // stuck_ before the jump to the bottom below.
    placing_ = true;
    const int width = contentWidth();
    empty_->setVisible(entries_.empty());
    int y = padY;
    if (entries_.empty()) {
        empty_->setGeometry(padX, padY, width, empty_->heightForWidth(width));
        y += empty_->height();
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (i >= first || measureAll || entry.height < 0) {
            entry.height = entry.item->heightForWidth(width);
            entry.item->setGeometry(padX, y, width, entry.height);
            // A child added to a parent already on show stays hidden until it is shown itself.
            entry.item->setVisible(true);
        } else if (entry.item->y() != y) {
            entry.item->move(padX, y);
        }
        y += entry.height + (i + 1 < entries_.size() ? gap : 0);
    }
    content_->resize(viewport()->width(), y + padY);
    laidOutWidth_ = width;
    placing_ = false;
    if (stuck_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void MessageList::stickToBottom() {
    stuck_ = true;
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void MessageList::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // Text wraps anew only when the width changes; a change of height alone keeps the measured
    // heights and just holds the bottom in view.
    if (contentWidth() != laidOutWidth_)
        placeFrom(0, true);
    else if (stuck_)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

} // namespace zorvi::ui::ai
