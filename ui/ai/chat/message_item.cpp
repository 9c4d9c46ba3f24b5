/*
 * Supplies what message items share: a height for any width, a recursive clearing of layout
 * caches, and the choice of class by role.
 */
#include "ui/ai/chat/message_item.hpp"

#include "ui/ai/chat/assistant_message.hpp"
#include "ui/ai/chat/user_message.hpp"

#include <QLayout>

namespace zorvi::ui::ai {

int MessageItem::heightForWidth(int width) const {
    // QWidget answers -1 when there is no layout or nothing in it depends on the width.
    const int height = QWidget::heightForWidth(width);
    return height >= 0 ? height : sizeHint().height();
}

void dropLayoutCaches(QWidget& widget) {
    // Children go first, so no outer layout is cleared while the ones inside still hold old sizes.
    for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        dropLayoutCaches(*child);
    if (widget.layout()) widget.layout()->invalidate();
    widget.updateGeometry();
}

MessageItem* makeMessageItem(ChatRole role, QWidget* parent) {
    if (role == ChatRole::User) return new UserMessage(parent);
    return new AssistantMessage(parent);
}

} // namespace zorvi::ui::ai
