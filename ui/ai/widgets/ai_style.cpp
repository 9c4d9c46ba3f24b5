/*
 * Turns one template of Qt style rules into the sheet that the AI widgets set on themselves, and
 * marks widgets so that the rules find them. A widget sets the sheet once and its children are
 * styled through it. Each child picks its look with a role, whose text has to match a role
 * selector in the template exactly; a role that no rule names changes nothing. The names in
 * braces, such as {ink}, are filled in by style::styleSheet() before Qt parses the text.
 */
#include "ui/ai/widgets/ai_style.hpp"

#include "ui/style/style_sheet.hpp"

#include <QWidget>

namespace zorvi::ui::ai {

// A field frame draws the border around the line edit or combo box inside it, so those two drop
// their own, while a line edit with the field role draws it itself. Marks such as current are
// compared as text, so a bool property set to true matches "true". The round role's radius of 17px
// is half the 34px side of the key guide's buttons, which makes them circles.
QString aiStyleSheet() {
    return style::styleSheet(QStringLiteral(R"(
QLabel { color: {ink}; background: transparent; }
QLabel[role="caption"] { color: {ink}; font-weight: 600; }
QLabel[role="muted"] { color: {ink3}; }
QLabel[role="accent"] { color: {accent}; }
QLabel[role="note"] { color: {ink3}; }
QFrame[role="field"] { background: {surface}; border: 1px solid {line}; border-radius: 8px; }
QFrame[role="field"] QLineEdit, QFrame[role="field"] QComboBox {
  border: none; background: transparent; padding: 0 4px; color: {ink}; }
QLineEdit[role="field"] { background: {surface}; border: 1px solid {line}; border-radius: 8px;
  padding: 0 10px; color: {ink}; }
QLineEdit[role="field"]:focus { border-color: {accent}; }
QLineEdit[role="field"]:read-only { background: {well}; color: {ink2}; }
QFrame[role="field"] QComboBox[empty="true"] { color: {ink3}; }
QComboBox QAbstractItemView { background: {surface}; border: 1px solid {hairline};
  selection-background-color: {accentSoft}; selection-color: {accent}; outline: none; }
QPushButton[role="icon"], QToolButton[role="icon"] { background: transparent; border: none;
  border-radius: 6px; }
QPushButton[role="icon"]:hover, QToolButton[role="icon"]:hover { background: {hoverFill}; }
QPushButton#providerButton { background: {surface}; border: 1px solid {line}; border-radius: 8px;
  text-align: left; padding: 0 10px; }
QPushButton#providerButton:hover { border-color: {edge}; }
QPushButton[role="link"] { background: transparent; border: none; color: {accent}; padding: 0; }
QPushButton[role="link"]:hover { text-decoration: underline; }
QPushButton[role="outlined"] { background: {surface}; color: {ink2}; border: 1px solid {line};
  border-radius: 8px; padding: 0 16px; }
QPushButton[role="outlined"]:hover { background: {panel}; }
QPushButton[role="outlined"]:disabled { color: {disabledInk}; }
QPushButton[role="primary"] { color: {onFill}; border: none; border-radius: 8px; padding: 0 18px;
  background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 {brand}, stop:1 {brandDeep}); }
QPushButton[role="primary"]:disabled { background: {disabledInk}; }
QPushButton[role="option"] { background: transparent; border: none; border-radius: 6px;
  text-align: left; padding: 0 8px; color: {ink}; }
QPushButton[role="option"]:hover { background: {menuHover}; }
QPushButton[role="option"][current="true"] { background: {accentSoft}; color: {accent}; }
QPushButton[role="round"] { background: {surface}; border: 1px solid {line}; border-radius: 17px; }
QPushButton[role="round"]:hover { background: {panel}; }
QPushButton[role="round"]:disabled { border-color: {hairline}; }
QFrame[role="popup"] { background: {surface}; border: 1px solid {hairline}; border-radius: 8px; }
QFrame[role="divider"] { background: {menuSeparator}; border: none; }
)"));
}

// Qt matches the property when it polishes the widget, so the role belongs before the first
// showing; changed later, it leaves the old look until the style is unpolished and polished again.
void setRole(QWidget& widget, const char* role) {
    widget.setProperty("role", QString::fromUtf8(role));
}

} // namespace zorvi::ui::ai
