/*
 * Gives a control a delayed text bubble by filtering the control's events. Enter starts a
 * single-shot timer, whose timeout creates the bubble and places it below the control; leaving,
 * hiding or pressing the control stops the timer and drops the bubble. The bubble therefore exists
 * only while it is shown, and a null bubble_ means there is none.
 */
#include "ui/shell/hover_tip.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/shell/shell_style.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QWidget>
#include <algorithm>

namespace zorvi::ui {

HoverTip* HoverTip::attach(QWidget* control, const QString& text, TipAlign align) {
    return new HoverTip(control, text, align);
}

HoverTip* HoverTip::of(const QWidget* control) {
    // Direct children only, so that the tip of a control nested inside this one is not returned by
    // mistake.
    return control->findChild<HoverTip*>(QString(), Qt::FindDirectChildrenOnly);
}

HoverTip::HoverTip(QWidget* control, const QString& text, TipAlign align)
    : QObject(control)
    , control_(control)
    , text_(text)
    , align_(align) {
    control->setAccessibleName(text);
    control->installEventFilter(this);
    timer_.setSingleShot(true);
    timer_.setInterval(delayMs);
    connect(&timer_, &QTimer::timeout, this, &HoverTip::show);
}

void HoverTip::setText(const QString& text) {
    text_ = text;
    control_->setAccessibleName(text);
    if (bubble_) {
        bubble_->setText(text);
        bubble_->adjustSize();
    }
}

bool HoverTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_) {
        switch (event->type()) {
        case QEvent::Enter:
            // Starting a running timer restarts it, so each entry waits the full delay.
            timer_.start();
            break;
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
            // Stopping the timer matters as much as hiding: a press within the first 500 ms would
            // otherwise be followed by a tip. The next one needs a new Enter.
            hide();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void HoverTip::show() {
    QWidget* window = control_->window();
    if (!control_->isVisible() || !window) return;
    if (!bubble_) {
        // A child of the window and not of the control, which would clip it to its own area.
        bubble_ = new QLabel(text_, window);
        bubble_->setObjectName("hoverTip");
        bubble_->setAttribute(Qt::WA_TransparentForMouseEvents);
        bubble_->setFont(style::uiFont(11));
        bubble_->setStyleSheet(
            style::styleSheet("QLabel#hoverTip { background: {ink}; color: white;"
                              " padding: 4px 8px; border-radius: 6px; }"));
        auto* shadow = new QGraphicsDropShadowEffect(bubble_);
        shadow->setBlurRadius(8);
        shadow->setOffset(0, 2);
        shadow->setColor(draw::cssColor(palette::tipShadow));
        bubble_->setGraphicsEffect(shadow);
    }
    // The alignment below reads the bubble's width, so the size has to fit the text first.
    bubble_->adjustSize();
    const QPoint below = control_->mapTo(window, QPoint(0, control_->height() + 6));
    int x = below.x();
    // With a control 30 wide at x = 100 and a bubble 80 wide, Center gives 100 + (30 - 80) / 2 =
    // 75, Right gives 100 + 30 - 80 = 50, and Left stays at 100.
    if (align_ == TipAlign::Center) x += (control_->width() - bubble_->width()) / 2;
    if (align_ == TipAlign::Right) x += control_->width() - bubble_->width();
    // The inner max keeps the upper bound from going below 0, which std::clamp does not allow; a
    // bubble wider than the window starts at its left edge.
    x = std::clamp(x, 0, std::max(0, window->width() - bubble_->width()));
    bubble_->move(x, below.y());
    bubble_->show();
    bubble_->raise();
}

void HoverTip::hide() {
    timer_.stop();
    if (bubble_) bubble_->deleteLater();
    // Cleared at once, since deleteLater() only deletes later in the event loop; a show() before
    // then builds a new bubble and does not reuse the dying one.
    bubble_ = nullptr;
}

} // namespace zorvi::ui
