/*
 * Turns a left-button drag into `dragged` widths: the press stores the pointer's x and the width
 * from `startWidth_`, each move adds the travel since then, and a release ends the drag.
 */
#include "ui/ai/chat/resize_handle.hpp"

#include "ui/ai/chat/chat_texts.hpp"

#include <QMouseEvent>
#include <QStyle>

namespace zorvi::ui::ai {

ResizeHandle::ResizeHandle(std::function<int()> startWidth, QWidget* parent)
    : QWidget(parent)
    , startWidth_(std::move(startWidth)) {
    setObjectName("ai-resize-handle");
    setCursor(Qt::SizeHorCursor);
    setToolTip(chat_texts::kResizeTitle);
    setFixedWidth(width);
    setAttribute(Qt::WA_StyledBackground);
}

void ResizeHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setDragging(true);
    pressX_ = event->globalPosition().x();
    pressWidth_ = startWidth_();
}

void ResizeHandle::mouseMoveEvent(QMouseEvent* event) {
    // Global coordinates keep the travel right even if the strip moves with the edge: pressed at x
    // 600 with width 620, a pointer at 500 gives 520.
    if (dragging_) emit dragged(pressWidth_ + event->globalPosition().x() - pressX_);
}

void ResizeHandle::mouseReleaseEvent(QMouseEvent*) {
    setDragging(false);
}

void ResizeHandle::setDragging(bool dragging) {
    dragging_ = dragging;
    setProperty("dragging", dragging);
    // A style sheet does not re-evaluate its property selectors when a dynamic property changes;
    // polishing again applies the "dragging" look.
    style()->unpolish(this);
    style()->polish(this);
}

} // namespace zorvi::ui::ai
