/*
 * Creates the parts shared by the shell's question cards: a fixed-width white card with a shadow,
 * and buttons in two looks. The parent owns what is returned; the caller adds the layout and
 * connects the buttons.
 */
#include "ui/shell/modal_card.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QGraphicsDropShadowEffect>

namespace zorvi::ui {

QWidget* modalCard(const char* objectName, int width, QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(objectName);
    card->setFixedWidth(width);
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one object, since a bare rule would also give the labels inside a
    // white background and round corners. The name must therefore be usable in a style sheet
    // selector.
    card->setStyleSheet(QStringLiteral("QWidget#%1 { background: white; border-radius: 14px; }")
                            .arg(QLatin1String(objectName)));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(40);
    shadow->setOffset(0, 12);
    shadow->setColor(draw::cssColor(palette::cardShadow));
    // The card takes ownership of the effect, and a widget holds only one: setting another would
    // delete this shadow.
    card->setGraphicsEffect(shadow);
    return card;
}

QPushButton* cardButton(const QString& text, const char* objectName, bool primary,
                        QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setFixedHeight(32);
    b->setFont(style::uiFont(13));
    b->setCursor(Qt::PointingHandCursor);
    // Only colours and border differ; the height fixed above keeps both kinds level in a row.
    b->setStyleSheet(style::styleSheet(
        primary ? QStringLiteral("QPushButton { background: {ink}; color: white;"
                                 " border: none; border-radius: 8px; padding: 0 16px; }")
                : QStringLiteral("QPushButton { background: white; color: {ink2};"
                                 " border: 1px solid {line}; border-radius: 8px;"
                                 " padding: 0 16px; }")));
    return b;
}

} // namespace zorvi::ui
