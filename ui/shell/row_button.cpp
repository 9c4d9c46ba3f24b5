#include "ui/shell/row_button.hpp"

#include "ui/style/style_sheet.hpp"

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace zorvi::ui {

RowButton::RowButton(const char* objectName, const QString& styleSheet, QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setStyleSheet(style::styleSheet(styleSheet));
}

QSize RowButton::sizeHint() const {
    return layout() ? layout()->totalSizeHint() : QAbstractButton::sizeHint();
}

void RowButton::paintEvent(QPaintEvent*) {
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void RowButton::enterEvent(QEnterEvent* event) {
    markHover(true);
    QAbstractButton::enterEvent(event);
}

void RowButton::leaveEvent(QEvent* event) {
    markHover(false);
    QAbstractButton::leaveEvent(event);
}

void RowButton::markHover(bool hover) {
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setProperty("rowHover", hover);
        label->style()->unpolish(label);
        label->style()->polish(label);
    }
}

} // namespace zorvi::ui
