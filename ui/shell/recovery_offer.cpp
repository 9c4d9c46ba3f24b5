/*
 * Shows the first pending recovery offer on a card over a backdrop, one offer at a time. The
 * buttons call RecoveryOffers directly, and its changed signal leads back to refresh(), which
 * shows whichever offer is now first or hides the card when none is left. The card keeps no offer
 * of its own, so the list in RecoveryOffers decides what is on screen.
 */
#include "ui/shell/recovery_offer.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/shell/modal_card.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zorvi::ui {

namespace {

// Shared by the layout and the path shortening: the text gets 420 - 2 * 18 = 384 pixels, so
// changing either constant moves both together.
constexpr int kCardWidth = 420;
constexpr int kCardMargin = 18;

// Where the edits belong, a long path shortened in the middle to one line, and
// when they were kept.
QString detailOf(const RecoveryOffer& offer, const QFontMetrics& metrics) {
    // A document that was never saved has no path, so the optional is tested before it is read.
    // The metrics must come from the label that shows the text, or the shortened path could still
    // be too wide for one line.
    const QString where =
        offer.copy.record.filePath
            ? metrics.elidedText(QString::fromStdString(*offer.copy.record.filePath),
                                 Qt::ElideMiddle, kCardWidth - 2 * kCardMargin)
            : QStringLiteral("从未保存的新文档");
    // The stored time is in milliseconds since the epoch and is shown in local time.
    const QString when = QDateTime::fromMSecsSinceEpoch(offer.copy.record.writtenAtMs)
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return where + QStringLiteral("\n记录于 ") + when;
}

} // namespace

RecoveryOfferCard::RecoveryOfferCard(RecoveryOffers& offers, QWidget* parent)
    : QWidget(parent)
    , offers_(offers) {
    setObjectName("recoveryOffer");
    card_ = modalCard("recoveryCard", kCardWidth, this);

    message_ = new QLabel(card_);
    message_->setObjectName("recoveryMessage");
    message_->setWordWrap(true);
    message_->setFont(style::uiFont(14.5, QFont::DemiBold));
    message_->setStyleSheet(style::styleSheet(QStringLiteral("color: {ink};")));
    detail_ = new QLabel(card_);
    detail_->setObjectName("recoveryDetail");
    detail_->setWordWrap(true);
    detail_->setFont(style::uiFont(12.5));
    detail_->setStyleSheet(style::styleSheet(QStringLiteral("color: {ink2};")));
    QPushButton* discard = cardButton(QStringLiteral("丢弃"), "discardRecoveryButton", false, card_);
    QPushButton* restore =
        cardButton(QStringLiteral("恢复未保存的更改"), "restoreRecoveryButton", true, card_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(discard);
    buttons->addWidget(restore);
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(kCardMargin, 18, kCardMargin, 14);
    column->setSpacing(8);
    column->addWidget(message_);
    column->addWidget(detail_);
    column->addSpacing(8);
    column->addLayout(buttons);

    // Neither button hides the card itself; that is left to refresh(), once the offers report a
    // change.
    connect(discard, &QPushButton::clicked, &offers_, &RecoveryOffers::discardFirst);
    connect(restore, &QPushButton::clicked, &offers_, &RecoveryOffers::restoreFirst);
    connect(&offers_, &RecoveryOffers::changed, this, &RecoveryOfferCard::refresh);
    // Comes before refresh(), which centres the card by this widget's size. The parent must not be
    // null.
    setGeometry(parent->rect());
    // Offers may have been waiting before the signal was connected, so the first state is read by
    // hand.
    refresh();
}

void RecoveryOfferCard::refresh() {
    // Also guards the front() below, which is undefined on an empty list.
    if (offers_.pending().empty()) {
        hide();
        return;
    }
    // A reference into the pending list, used only within this call; the next refresh reads the
    // list again.
    const RecoveryOffer& offer = offers_.pending().front();
    message_->setText(QString::fromStdString(recoveryMessage(offer.copy)));
    detail_->setText(detailOf(offer, detail_->fontMetrics()));
    // A long name wraps: the card takes the height its width needs, which
    // adjustSize() alone would not give a wrapped label.
    card_->resize(kCardWidth,
                  std::max(card_->heightForWidth(kCardWidth), card_->sizeHint().height()));
    // Has to follow the resize, as it uses the new height: a card 420 by 200 in an area 1000 by
    // 700 goes to (290, 250).
    card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
    show();
    raise();
}

void RecoveryOfferCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A widget paints before its children, so the backdrop lies behind the card.
    painter.fillRect(rect(), draw::cssColor(palette::cardBackdrop));
}

void RecoveryOfferCard::resizeEvent(QResizeEvent* event) {
    // Only the position is corrected here. This widget does not watch its parent as
    // CloseConfirmation does, so its holder must resize it, as MainWindow does for its overlays.
    card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
    QWidget::resizeEvent(event);
}

} // namespace zorvi::ui
