/*
 * Wraps a QTextDocument in a widget that paints it directly. Height queries, resizes and new
 * content all go through `fitWidth`, which lays the document out only when the width differs from
 * the last one. The mouse handlers ask that same layout which link lies under the pointer.
 */
#include "ui/ai/chat/rich_text_view.hpp"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <utility>

namespace zorvi::ui::ai {

RichTextView::RichTextView(QWidget* parent)
    : QWidget(parent)
    , document_(std::make_unique<QTextDocument>()) {
    document_->setDocumentMargin(0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Without tracking, moves arrive only while a button is held, and the hand cursor would not
    // appear on hover.
    setMouseTracking(true);
}

QString RichTextView::anchorAt(const QPoint& point) const {
    return document_->documentLayout()->anchorAt(point);
}

void RichTextView::mouseMoveEvent(QMouseEvent* event) {
    const bool overLink = !anchorAt(event->position().toPoint()).isEmpty();
    if (overLink)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void RichTextView::mousePressEvent(QMouseEvent* event) {
    pressedAnchor_ =
        event->button() == Qt::LeftButton ? anchorAt(event->position().toPoint()) : QString();
    // A press on a link stops here; the base handler would ignore it and let it pass on to the
    // parent.
    if (pressedAnchor_.isEmpty()) QWidget::mousePressEvent(event);
}

void RichTextView::mouseReleaseEvent(QMouseEvent* event) {
    // Clears the remembered link on every release, so one press can report at most one click.
    const QString pressed = std::exchange(pressedAnchor_, QString());
    if (event->button() == Qt::LeftButton && !pressed.isEmpty() &&
        anchorAt(event->position().toPoint()) == pressed) {
        emit linkActivated(QUrl(pressed));
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void RichTextView::setContent(const std::function<void(QTextDocument&)>& fill) {
    auto fresh = std::make_unique<QTextDocument>();
    fresh->setDocumentMargin(0);
    fill(*fresh);
    document_ = std::move(fresh);
    // No real width equals -1, so `fitWidth` lays out the fresh document even when the view's
    // width has not changed.
    laidOutWidth_ = -1;
    fitWidth(width());
    updateGeometry();
    update();
}

void RichTextView::fitWidth(int width) const {
    if (width == laidOutWidth_) return;
    laidOutWidth_ = width;
    document_->setTextWidth(width);
}

int RichTextView::heightForWidth(int width) const {
    fitWidth(width);
    // Rounds up so that the last line is not cut: a text 40.2 px high asks for 41.
    return static_cast<int>(std::ceil(document_->size().height()));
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
    document_->documentLayout()->draw(&painter, context);
}

} // namespace zorvi::ui::ai
