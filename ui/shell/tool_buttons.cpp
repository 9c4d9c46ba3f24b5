/*
 * Paints two kinds of flat push button by hand and keeps the cursor in step with their state. Both
 * choose a fill and an ink from the palette in paintEvent and leave click handling to
 * QAbstractButton. The labelled kind also runs an endless animation while busy: setBusy starts or
 * stops it, each tick asks for a repaint, and paintEvent turns the current value into scale,
 * opacity and glow.
 */
#include "ui/shell/tool_buttons.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/style/breathe.hpp"
#include "ui/shell/shell_style.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace zorvi::ui {

using shell_style::iconPixmap;

IconButton::IconButton(Icon icon, const QString& tip, TipAlign align, QWidget* parent)
    : QAbstractButton(parent)
    , icon_(icon) {
    setFixedSize(32, 30);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the button when the pointer enters or leaves, which the underMouse() test
    // in paintEvent relies on.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tip);
    HoverTip::attach(this, tip, align);
}

// Qt also sends EnabledChange when an ancestor is enabled or disabled, so the cursor follows that
// too.
void IconButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    QAbstractButton::changeEvent(event);
}

void IconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool on = isCheckable() && isChecked();
    QColor background = Qt::transparent;
    if (on)
        background = draw::cssColor(palette::accent);
    else if (isEnabled() && underMouse())
        background = draw::cssColor(palette::hoverFill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(rect(), 7, 7);
    // Checked is tested before enabled, so a checked button that is disabled keeps its accent fill
    // and the matching ink.
    const std::string_view ink = on            ? palette::onFill
                                 : isEnabled() ? palette::ink2
                                               : palette::disabledInk;
    painter.drawPixmap((width() - 18) / 2, (height() - 18) / 2, iconPixmap(icon_, 18, ink));
}

LabelButton::LabelButton(Icon icon, const QString& text, const QString& tip, Look look,
                         QWidget* parent)
    : QAbstractButton(parent)
    , icon_(icon)
    , look_(look) {
    setText(text);
    // Two pixels around the 30-px face leave room for the glow.
    setFixedHeight(34);
    setFont(style::uiFont(13, look == Look::Primary ? QFont::DemiBold : QFont::Normal));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    HoverTip::attach(this, tip, TipAlign::Right);
    // The value is a phase from 0 to 1 for breathAt; a loop count of -1 repeats it until stop().
    breath_.setStartValue(0.0);
    breath_.setEndValue(1.0);
    breath_.setDuration(breathPeriodMs);
    breath_.setLoopCount(-1);
    connect(&breath_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void LabelButton::setBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        breath_.start();
    else
        breath_.stop();
    setCursor(busy ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
    update();
}

QSize LabelButton::sizeHint() const {
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // Glow margin, padding, icon, gap, text, padding, margin: a text 40 px wide gives 90. The 14
    // and 36 px offsets in paintEvent follow the same sums.
    return {2 + 12 + 16 + 6 + textWidth + 12 + 2, 34};
}

void LabelButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const BreathFrame frame = busy_ ? breathAt(breath_.currentValue().toDouble()) : BreathFrame{};
    const QRectF box(rect());
    // Moves the centre to the origin and back, so that the scaling grows and shrinks the button in
    // place.
    painter.translate(box.center());
    painter.scale(frame.scale, frame.scale);
    painter.translate(-box.center());
    painter.setOpacity(frame.opacity);
    const QRectF face = box.adjusted(2, 2, -2, -2);
    // The stroke is centred on the edge of the face, so a glow 4 wide reaches 2 px outwards. It is
    // drawn first, and an opaque face then covers its inner half.
    if (frame.glow > 0) {
        painter.setPen(QPen(draw::cssColor(palette::busyGlow), frame.glow));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(face, 7, 7);
    }
    const bool primary = look_ == Look::Primary;
    QColor background = Qt::transparent;
    // A busy primary button keeps the accent even while disabled.
    if (primary)
        background = draw::cssColor(isEnabled() || busy_ ? palette::accent : palette::disabledInk);
    else if (underMouse())
        background = draw::cssColor(palette::hoverFill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(face, 7, 7);
    const std::string_view ink = primary ? palette::onFill : palette::ink2;
    painter.drawPixmap(14, (height() - 16) / 2, iconPixmap(icon_, 16, ink));
    painter.setPen(draw::cssColor(ink));
    painter.setFont(font());
    painter.drawText(QRect(14 + 16 + 6, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
                     text());
}

} // namespace zorvi::ui
