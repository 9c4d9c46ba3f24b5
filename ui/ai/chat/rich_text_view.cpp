#include "ui/ai/chat/rich_text_view.hpp"

#include <QAbstractTextDocumentLayout>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace zorvi::ui::ai {

RichTextView::RichTextView(QWidget* parent)
    : QWidget(parent) {
    document_.setDocumentMargin(0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RichTextView::contentChanged() {
    laidOutWidth_ = -1;
    fitWidth(width());
    updateGeometry();
    update();
}

void RichTextView::fitWidth(int width) const {
    if (width == laidOutWidth_) return;
    laidOutWidth_ = width;
    document_.setTextWidth(width);
}

int RichTextView::heightForWidth(int width) const {
    fitWidth(width);
    return static_cast<int>(std::ceil(document_.size().height()));
}

QSize RichTextView::sizeHint() const {
    const int width = laidOutWidth_ > 0 ? laidOutWidth_ : 300;
    return {width, heightForWidth(width)};
}

void RichTextView::resizeEvent(QResizeEvent*) {
    fitWidth(width());
}

void RichTextView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = event->rect();
    document_.documentLayout()->draw(&painter, context);
}

} // namespace zorvi::ui::ai
