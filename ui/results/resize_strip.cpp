/*
 * Turns a left-button drag into signals and leaves the resizing to the receiver; dragging_ links
 * press, move and release and also switches on the highlight.
 */
#include "ui/results/resize_strip.hpp"

#include "ui/drawing/palette.hpp"
#include "ui/drawing/shape_painter.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace zorvi::ui {

ResizeStrip::ResizeStrip(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("results-resize"));
    setToolTip(QStringLiteral("拖动调整高度"));
    setCursor(Qt::SizeVerCursor);
    setFixedHeight(kThickness);
}

void ResizeStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    pressY_ = event->globalPosition().y();
    emit dragStarted();
    update();
}

void ResizeStrip::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return QWidget::mouseMoveEvent(event);
    // Travel is the total since the press, not a step: pressing at 500 and moving to 480, then
    // 470, emits -20, then -30. Receivers should add it to the size they had at dragStarted.
    // Global coordinates keep it right when the strip itself moves along.
    emit dragged(static_cast<int>(std::lround(event->globalPosition().y() - pressY_)));
}

void ResizeStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    update();
}

void ResizeStrip::paintEvent(QPaintEvent*) {
    if (!dragging_) return;
    QPainter painter(this);
    QColor tint = draw::cssColor(palette::accent);
    tint.setAlphaF(0.5f);
    painter.fillRect(rect(), tint);
}

} // namespace zorvi::ui
