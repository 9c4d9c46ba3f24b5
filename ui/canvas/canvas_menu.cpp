/*
 * Stacks headings, buttons and separators in a vertical layout on a fixed-width card, then opens
 * that card at a point of its parent. A click on an entry emits chosen() and then runs the entry's
 * own action. openAt settles style and layout to learn the real size and hands it to menuCorner,
 * which, like pointerLeftMenu, is plain arithmetic on rectangles and needs no widget.
 */
#include "ui/canvas/canvas_menu.hpp"

#include "ui/style/style_sheet.hpp"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zorvi::ui {

CanvasMenu::CanvasMenu(QWidget* parent, int width)
    : QFrame(parent)
    , layout_(new QVBoxLayout(this)) {
    setFixedWidth(width);
    setAttribute(Qt::WA_StyledBackground);
    // Qt matches a type selector to a namespaced class with each "::" written as "--"; accent and
    // separator are dynamic properties that the entries and lines set.
    setStyleSheet(style::styleSheet(
        "zorvi--ui--CanvasMenu { background: {surface}; border: 1px solid {line}; border-radius: "
        "8px; }"
        "QPushButton { text-align: left; border: none; border-radius: 5px; padding: 7px 11px;"
        " font-size: 12px; color: {ink}; background: transparent; }"
        "QPushButton:hover { background: {menuHover}; }"
        "QPushButton[accent=\"true\"] { color: {accent}; font-weight: 500; }"
        "QPushButton[accent=\"true\"]:hover { background: {menuAccentHover}; }"
        "QLabel { font-size: 10px; color: {ink3}; padding: 4px 11px 2px 11px; }"
        "QFrame[separator=\"true\"] { background: {hairline}; max-height: 1px; min-height: 1px; "
        "}"));
    layout_->setContentsMargins(4, 4, 4, 4);
    layout_->setSpacing(0);
}

void CanvasMenu::addHeading(const QString& text) {
    layout_->addWidget(new QLabel(text, this));
}

void CanvasMenu::addEntry(const QString& objectName, const QString& text,
                          std::function<void()> action, bool accent) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setProperty("accent", accent);
    // A click leaves keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        // Close first: the action may change the document and rebuild the canvas.
        emit chosen();
        action();
    });
    layout_->addWidget(button);
}

void CanvasMenu::addSeparator() {
    auto* line = new QFrame(this);
    line->setProperty("separator", true);
    line->setContentsMargins(0, 4, 0, 4);
    layout_->addSpacing(4);
    layout_->addWidget(line);
    layout_->addSpacing(4);
}

void CanvasMenu::openAt(QPoint anchor) {
    // Style sheet fonts and paddings count only once polished.
    ensurePolished();
    layout_->activate();
    adjustSize();
    // Needs a parent widget, and must follow adjustSize, since size() decides the corner.
    move(menuCorner(anchor, size(), parentWidget()->size()));
    show();
}

QPoint menuCorner(QPoint anchor, QSize size, QSize area, int inset) {
    // Anchor x 390, width 120, area 400, inset 4: min(390, 276) gives 276. A menu wider than the
    // area starts at the inset.
    const int x = std::max(inset, std::min(anchor.x(), area.width() - size.width() - inset));
    int y = anchor.y();
    if (y + size.height() > area.height() - inset) {
        const int above = anchor.y() - size.height();
        // Anchor y 500, height 120, area 560: 620 passes 556, so the menu goes above, at 380.
        y = above >= inset ? above : std::max(inset, area.height() - size.height() - inset);
    }
    return {x, y};
}

bool pointerLeftMenu(const QRect& menu, QPoint anchor, QPoint pointer, int margin) {
    // The anchor counts as part of the menu, which may have been shifted away from it.
    const QRect area = menu.united(QRect(anchor, QSize(1, 1)));
    return !area.adjusted(-margin, -margin, margin, margin).contains(pointer);
}

} // namespace zorvi::ui
