/*
 * Paints a step's state as a small icon whose glyph and colour come from `lookOf`. A running step
 * also owns an endless animation that requests repaints and supplies the angle for `paintEvent`.
 */
#include "ui/ai/chat/step_icon.hpp"

#include "ui/ai/chat/chat_icons.hpp"
#include "ui/style/colors.hpp"

#include <QPainter>

namespace zorvi::ui::ai {
namespace {

struct Look {
    ChatIcon icon;
    std::string_view color;
};

Look lookOf(StepStatus status) {
    switch (status) {
    case StepStatus::Done:
        return {ChatIcon::Check, palette::stepDone};
    case StepStatus::Skipped:
        return {ChatIcon::Dash, palette::ink3};
    case StepStatus::Error:
        return {ChatIcon::Error, palette::stepError};
    case StepStatus::Running:
    // Shares the arc with a running step, but the constructor starts no animation for it, so its
    // arc stands still.
    case StepStatus::AwaitingConfirm:
        break;
    }
    return {ChatIcon::Arc, palette::accent};
}

} // namespace

StepIcon::StepIcon(StepStatus status, QWidget* parent)
    : QWidget(parent)
    , status_(status) {
    setFixedSize(12, 12);
    if (status == StepStatus::Running) {
        spin_ = new QVariantAnimation(this);
        spin_->setStartValue(0.0);
        spin_->setEndValue(360.0);
        spin_->setDuration(turnMs);
        spin_->setLoopCount(-1);
        connect(spin_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        spin_->start();
    }
}

void StepIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Look look = lookOf(status_);
    if (spin_) {
        // Moves the origin to the icon's centre so that the arc turns in place rather than around
        // the corner; 200 ms into the 800 ms turn the angle is 90 degrees.
        painter.translate(6, 6);
        painter.rotate(spin_->currentValue().toDouble());
        painter.translate(-6, -6);
    }
    paintChatIcon(painter, look.icon, QRectF(0, 0, 12, 12), look.color);
}

} // namespace zorvi::ui::ai
