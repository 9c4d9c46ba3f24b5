/*
 * Switches the column between the chat panel and the rail and moves its width between the two.
 * Dragging and expanding only write to the view store; its changed signal then runs follow(),
 * which shows the right children and sets or animates the width. There is no layout, so
 * resizeEvent() places the children by hand.
 */
#include "ui/ai/chat/assistant_column.hpp"

#include "ui/ai/chat/assistant_rail.hpp"
#include "ui/ai/chat/chat_style.hpp"
#include "ui/ai/chat/resize_handle.hpp"

#include <QVariantAnimation>

namespace zorvi::ui::ai {
namespace {

constexpr int widthAnimationMs = 160;

} // namespace

AssistantColumn::AssistantColumn(DocumentStore& documents, ConversationStore& agent,
                                 AiSettings& settings, ViewStore& view, ChatPlatform platform,
                                 QWidget* parent)
    : QWidget(parent)
    , view_(view) {
    setObjectName("ai-column");
    setStyleSheet(chatStyleSheet());
    panel_ = new ChatPanel(documents, agent, settings, view, std::move(platform), this);
    rail_ = new AssistantRail(this);
    handle_ = new ResizeHandle([this] { return view_.aiWidth(); }, this);
    connect(handle_, &ResizeHandle::dragged, this,
            [this](double width) { view_.setAiWidth(width); });
    connect(rail_, &QAbstractButton::clicked, this, [this] { view_.setAiCollapsed(false); });
    widthAnimation_ = new QVariantAnimation(this);
    widthAnimation_->setDuration(widthAnimationMs);
    connect(widthAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setFixedWidth(value.toInt()); });
    connect(&view_, &ViewStore::changed, this, &AssistantColumn::follow);
    // Setting the width first makes the follow() below find its target already reached, so nothing
    // animates at construction.
    setFixedWidth(view_.aiCollapsed() ? AssistantRail::width : view_.aiWidth());
    follow();
}

void AssistantColumn::follow() {
    const bool collapsed = view_.aiCollapsed();
    // resizeEvent() skips the panel while collapsed, so its size may be out of date when it is
    // shown again.
    if (!collapsed) panel_->setGeometry(0, 0, width(), height());
    panel_->setVisible(!collapsed);
    handle_->setVisible(!collapsed);
    rail_->setVisible(collapsed);
    const int target = collapsed ? AssistantRail::width : view_.aiWidth();
    // After setFixedWidth() the maximum width is the current width. A running animation may just
    // be passing through the target, so it is not taken as settled.
    if (target == maximumWidth() && widthAnimation_->state() != QAbstractAnimation::Running) return;
    widthAnimation_->stop();
    // During a drag the edge must keep up with the mouse, which an animation would delay.
    if (handle_->dragging() || !isVisible()) {
        setFixedWidth(target);
        return;
    }
    // Starting from the present width lets an interrupted animation turn round without a jump.
    widthAnimation_->setStartValue(width());
    widthAnimation_->setEndValue(target);
    widthAnimation_->start();
}

void AssistantColumn::resizeEvent(QResizeEvent*) {
    if (!view_.aiCollapsed()) panel_->setGeometry(0, 0, width(), height());
    rail_->setGeometry(0, 0, AssistantRail::width, height());
    handle_->setGeometry(width() - ResizeHandle::width, 0, ResizeHandle::width, height());
    handle_->raise();
}

} // namespace zorvi::ui::ai
