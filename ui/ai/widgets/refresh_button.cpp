/*
 * Paints a refresh icon whose rotation comes straight from a looping animation: the animation's
 * state is the only record of spinning, and each of its ticks asks for a repaint.
 */
#include "ui/ai/widgets/refresh_button.hpp"

#include "ui/ai/widgets/ai_icons.hpp"
#include "ui/style/colors.hpp"

#include <QPainter>

namespace zorvi::ui::ai {

RefreshButton::RefreshButton(QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    spin_.setStartValue(0.0);
    spin_.setEndValue(360.0);
    spin_.setDuration(800);
    // Loops until stop() is called.
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void RefreshButton::setSpinning(bool spinning) {
    if (spinning == this->spinning()) return;
    if (spinning)
        spin_.start();
    else
        spin_.stop();
    // A stopped animation sends no more ticks, so this repaint is what sets the icon upright
    // again.
    update();
}

void RefreshButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    if (spinning()) painter.rotate(spin_.currentValue().toDouble());
    // A button disabled while it spins keeps its normal colour; only an idle one is greyed.
    const std::string_view color = !isEnabled() && !spinning() ? palette::disabledInk
                                   : underMouse()              ? palette::accent
                                                               : palette::ink2;
    paintAiIcon(painter, AiIcon::Refresh, QRectF(-7, -7, 14, 14), color);
}

} // namespace zorvi::ui::ai
