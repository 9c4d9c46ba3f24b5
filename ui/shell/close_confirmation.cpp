#include "ui/shell/close_confirmation.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/shell/shell_style.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvi::ui {

namespace {

QPushButton* button(const QString& text, const char* name, bool primary, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFixedHeight(32);
    b->setFont(style::uiFont(13));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(style::styleSheet(
        primary ? QStringLiteral("QPushButton { background: {ink}; color: white;"
                                 " border: none; border-radius: 8px; padding: 0 16px; }")
                : QStringLiteral("QPushButton { background: white; color: {ink2};"
                                 " border: 1px solid {line}; border-radius: 8px;"
                                 " padding: 0 16px; }")));
    return b;
}

} // namespace

CloseConfirmation::CloseConfirmation(ShellActions& actions, QWidget* parent)
    : QWidget(parent)
    , actions_(actions) {
    setObjectName("closeConfirmation");
    hide();
    card_ = new QWidget(this);
    card_->setObjectName("closeCard");
    card_->setFixedWidth(380);
    card_->setAttribute(Qt::WA_StyledBackground);
    card_->setStyleSheet("QWidget#closeCard { background: white; border-radius: 14px; }");
    auto* shadow = new QGraphicsDropShadowEffect(card_);
    shadow->setBlurRadius(40);
    shadow->setOffset(0, 12);
    shadow->setColor(draw::cssColor(palette::cardShadow));
    card_->setGraphicsEffect(shadow);

    title_ = new QLabel(card_);
    title_->setObjectName("closeTitle");
    title_->setFont(style::uiFont(14.5, QFont::DemiBold));
    title_->setStyleSheet(style::styleSheet(QStringLiteral("color: {ink};")));
    auto* message = new QLabel(QStringLiteral("关闭前是否保存改动？"), card_);
    message->setFont(style::uiFont(13));
    message->setStyleSheet(style::styleSheet(QStringLiteral("color: {ink2};")));
    QPushButton* cancel = button(QStringLiteral("取消"), "cancelButton", false, card_);
    QPushButton* discard = button(QStringLiteral("不保存"), "discardButton", false, card_);
    QPushButton* save = button(QStringLiteral("保存"), "confirmSaveButton", true, card_);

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
    parent->installEventFilter(this);
}

void CloseConfirmation::ask(const std::string& docId, const QString& title) {
    docId_ = docId;
    title_->setText(QStringLiteral("「") + title + QStringLiteral("」尚未保存"));
    setGeometry(parentWidget()->rect());
    card_->adjustSize();
    card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
    show();
    raise();
}

void CloseConfirmation::answer(void (ShellActions::*action)(const std::string&)) {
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
    if (!card_->geometry().contains(event->position().toPoint())) cancel();
}

bool CloseConfirmation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zorvi::ui
