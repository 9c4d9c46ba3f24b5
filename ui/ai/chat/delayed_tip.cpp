/*
 * Runs a single-shot timer from the control's own events: entering starts it, while leaving,
 * pressing or hiding stops it and takes the tip down. The filter is a child of the control, so
 * attach needs to keep no pointer and both go together.
 */
#include "ui/ai/chat/delayed_tip.hpp"

#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace zorvi::ui::ai {

void DelayedTip::attach(QWidget* control, const QString& text, bool alignRight) {
    control->setToolTip(text);
    control->setAccessibleName(text);
    new DelayedTip(control, alignRight);
}

DelayedTip::DelayedTip(QWidget* control, bool alignRight)
    : QObject(control)
    , control_(control)
    , alignRight_(alignRight) {
    timer_.setSingleShot(true);
    timer_.setInterval(delayMs);
    connect(&timer_, &QTimer::timeout, this, &DelayedTip::show);
    control->installEventFilter(this);
}

bool DelayedTip::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        timer_.start();
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        timer_.stop();
        QToolTip::hideText();
        break;
    case QEvent::ToolTip:
        // Swallows Qt's own tip event, which would otherwise show the same text a second time.
        return true; // ours comes on its own clock
    default:
        break;
    }
    return false;
}

void DelayedTip::show() {
    // The anchor lies 6 px below the control; right-aligned, it starts 60 px before the right
    // edge, so at x = 40 for a width of 100.
    const QPoint anchor = alignRight_ ? QPoint(control_->width() - 60, control_->height() + 6)
                                      : QPoint(0, control_->height() + 6);
    QToolTip::showText(control_->mapToGlobal(anchor), control_->toolTip(), control_);
}

} // namespace zorvi::ui::ai
