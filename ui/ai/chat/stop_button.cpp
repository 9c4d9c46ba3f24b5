/*
 * Paints the button itself, without the style's button frame, from an endless 0-to-1 animation.
 * Showing the button starts the animation and hiding it stops it, so a hidden button requests no
 * repaints. `currentBreath` turns the progress into the scale, opacity and glow that `paintEvent`
 * applies.
 */
#include "ui/ai/chat/stop_button.hpp"

#include "ui/ai/chat/chat_icons.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/style/colors.hpp"

#include <QLinearGradient>
#include <QPainter>

namespace zorvi::ui::ai {

StopButton::StopButton(QWidget* parent)
    : QPushButton(parent) {
    // 30 + 2 * 4 gives 38 px a side, so the glow at its widest still fits inside the widget.
    setFixedSize(side + 2 * glowRoom, side + 2 * glowRoom);
    breath_.setStartValue(0.0);
    breath_.setEndValue(1.0);
    breath_.setDuration(breathPeriodMs);
    breath_.setLoopCount(-1);
    connect(&breath_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

BreathFrame StopButton::currentBreath() const {
    // A stopped animation still holds a value, so the default frame is used instead of a
    // half-finished breath.
    return breathing() ? breathAt(breath_.currentValue().toDouble()) : BreathFrame{};
}

void StopButton::showEvent(QShowEvent* event) {
    QPushButton::showEvent(event);
    breath_.start();
}

void StopButton::hideEvent(QHideEvent* event) {
    breath_.stop();
    QPushButton::hideEvent(event);
}

void StopButton::paintEvent(QPaintEvent*) {
    const BreathFrame breath = currentBreath();
    const QRectF box(QPointF(glowRoom, glowRoom), QSizeF(side, side));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scales around the circle's centre; without the two moves it would shrink towards the
    // widget's top left corner.
    painter.translate(box.center());
    painter.scale(breath.scale, breath.scale);
    painter.translate(-box.center());
    painter.setOpacity(breath.opacity);
    if (breath.glow > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(draw::cssColor(palette::busyGlow));
        painter.drawEllipse(box.adjusted(-breath.glow, -breath.glow, breath.glow, breath.glow));
    }
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, draw::cssColor(palette::brand));
    fill.setColorAt(1, draw::cssColor(palette::brandDeep));
    painter.setBrush(fill);
    painter.drawEllipse(box);
    // An inset of 7 px on each side leaves 16 px of the 30 px circle for the square.
    paintChatIcon(painter, ChatIcon::Stop, box.adjusted(7, 7, -7, -7), palette::onFill);
}

} // namespace zorvi::ui::ai
