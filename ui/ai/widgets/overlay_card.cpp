/*
 * Dims the parent and centres a size-limited card on it. present() fits the overlay to the parent
 * and then calls place(), which asks naturalHeight() for the content's height and caps it. From
 * then on the event filter on the parent repeats both steps at each resize, while presses outside
 * the card become backdropPressed().
 */
#include "ui/ai/widgets/overlay_card.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/style_sheet.hpp"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace zorvi::ui::ai {

OverlayCard::OverlayCard(const Look& look, QWidget* parent)
    : QWidget(parent)
    , look_(look)
    , card_(new QFrame(this)) {
    // Without an explicit hide() a child widget would appear together with its parent.
    hide();
    card_->setObjectName(look.cardName);
    card_->setAttribute(Qt::WA_StyledBackground);
    card_->setStyleSheet(style::styleSheet(QStringLiteral("QFrame#%1 { background: {surface};"
                                                          " border-radius: %2px; }")
                                               .arg(QString::fromUtf8(look.cardName))
                                               .arg(look.radius)));
    auto* shadow = new QGraphicsDropShadowEffect(card_);
    shadow->setBlurRadius(40);
    shadow->setOffset(0, 12);
    shadow->setColor(draw::cssColor(palette::overlayShadow));
    card_->setGraphicsEffect(shadow);
    // The parent is used unchecked here and in present(), so it must not be null.
    parent->installEventFilter(this);
}

void OverlayCard::present() {
    // Must come before place(), which measures the overlay's own size.
    setGeometry(parentWidget()->rect());
    show();
    raise();
    place();
}

void OverlayCard::place() {
    // With a width of 520 and a share of 0.9, a 500 px parent gives a 450 px card.
    const int cardWidth = std::min(look_.width, static_cast<int>(width() * look_.widthShare));
    const int cardHeight =
        std::min(naturalHeight(cardWidth), static_cast<int>(height() * look_.heightShare));
    card_->setFixedSize(cardWidth, cardHeight);
    card_->move((width() - cardWidth) / 2, (height() - cardHeight) / 2);
}

int OverlayCard::naturalHeight(int width) const {
    const QLayout* layout = card_->layout();
    if (!layout) return card_->sizeHint().height();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                       : layout->totalSizeHint().height();
}

void OverlayCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), draw::cssColor(look_.backdrop));
}

void OverlayCard::mousePressEvent(QMouseEvent* event) {
    // Presses that the card's children ignore arrive here too, hence the test.
    if (!card_->geometry().contains(event->position().toPoint())) emit backdropPressed();
}

bool OverlayCard::eventFilter(QObject* watched, QEvent* event) {
    // Resizes while hidden can be skipped because present() takes the parent's size afresh.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        place();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zorvi::ui::ai
