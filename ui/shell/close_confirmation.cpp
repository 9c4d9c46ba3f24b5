/*
 * Covers the parent widget with a backdrop and a centred card that asks what to do with one
 * unsaved document. ask() stores the document's id and shows the card; a button, or a press on the
 * backdrop, hides it again and then calls a ShellActions method. The stored id lasts only as long
 * as the question, because dismiss() clears it. An event filter on the parent keeps the cover as
 * large as the parent.
 */
#include "ui/shell/close_confirmation.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/shell/modal_card.hpp"
#include "ui/shell/shell_style.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvi::ui {

CloseConfirmation::CloseConfirmation(ShellActions& actions, QWidget* parent)
    : QWidget(parent)
    , actions_(actions) {
    setObjectName("closeConfirmation");
    hide();
    card_ = modalCard("closeCard", 380, this);

    title_ = new QLabel(card_);
    title_->setObjectName("closeTitle");
    title_->setFont(style::uiFont(14.5, QFont::DemiBold));
    title_->setStyleSheet(style::styleSheet(QStringLiteral("color: {ink};")));
    auto* message = new QLabel(QStringLiteral("关闭前是否保存改动？"), card_);
    message->setFont(style::uiFont(13));
    message->setStyleSheet(style::styleSheet(QStringLiteral("color: {ink2};")));
    QPushButton* cancel = cardButton(QStringLiteral("取消"), "cancelButton", false, card_);
    QPushButton* discard = cardButton(QStringLiteral("不保存"), "discardButton", false, card_);
    QPushButton* save = cardButton(QStringLiteral("保存"), "confirmSaveButton", true, card_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(discard);
    buttons->addWidget(save);
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(18, 18, 18, 14);
    column->setSpacing(8);
    column->addWidget(title_);
    column->addWidget(message);
    column->addSpacing(8);
    column->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &CloseConfirmation::cancel);
    connect(discard, &QPushButton::clicked, this,
            [this] { answer(&ShellActions::discardAndClose); });
    connect(save, &QPushButton::clicked, this, [this] { answer(&ShellActions::saveAndClose); });
    // No layout sizes this widget, so it has to watch the parent for resizes itself. The parent is
    // used without a check here and must not be null.
    parent->installEventFilter(this);
}

void CloseConfirmation::ask(const std::string& docId, const QString& title) {
    docId_ = docId;
    title_->setText(QStringLiteral("「") + title + QStringLiteral("」尚未保存"));
    // Set on every question, because the event filter ignores resizes that happen while the card
    // is hidden.
    setGeometry(parentWidget()->rect());
    // The size must be settled before the move: in a parent 1000 wide, the 380 wide card goes to x
    // = (1000 - 380) / 2 = 310.
    card_->adjustSize();
    card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
    show();
    raise();
}

void CloseConfirmation::answer(void (ShellActions::*action)(const std::string&)) {
    // A copy, because dismiss() empties docId_ and the action would otherwise get an empty id.
    // Hiding comes before the action, so a new question the action raises through ask() stays on
    // screen.
    const std::string docId = docId_;
    dismiss();
    (actions_.*action)(docId);
}

void CloseConfirmation::cancel() {
    dismiss();
    actions_.cancelClose();
}

void CloseConfirmation::dismiss() {
    docId_.clear();
    hide();
}

void CloseConfirmation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), draw::cssColor(palette::cardBackdrop));
}

void CloseConfirmation::mousePressEvent(QMouseEvent* event) {
    // The card is a direct child, so its geometry and the event position share this widget's
    // coordinates. A press beside the card cancels, whichever mouse button it was.
    if (!card_->geometry().contains(event->position().toPoint())) cancel();
}

bool CloseConfirmation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
    }
    // The parent's event is only observed; passing it to the base class lets the parent handle its
    // own resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace zorvi::ui
