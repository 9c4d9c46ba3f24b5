/*
 * Gives the inspector and the link picker their look through two style sheets and a few helpers
 * for single widgets. The sheets pick widgets by object name or by the role and warning
 * properties, so the names set in the code that builds the widgets must match the ones here; a
 * renamed object loses its look without any error. Fonts go through setFont instead, and a
 * property changed on a visible widget takes effect through repolish.
 */
#include "ui/inspector/inspector_style.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/style/style_sheet.hpp"

#include <QStyle>
#include <QWidget>

namespace zorvi::ui::inspector_style {

// The rule with two child steps under the scroll area reaches its viewport and the content in it,
// so that the aside's own background shows through both. The warning rule also names the focused
// state, to keep the warning border while the user is still typing in the field.
QString inspectorStyleSheet() {
    return style::styleSheet(QStringLiteral(R"(
#inspector { background: {panel}; border: none; border-left: 1px solid {line}; }
#inspectorScroll, #inspectorScroll > QWidget > QWidget { background: transparent; border: none; }
QLabel { color: {ink}; }
QLabel[role="caption"] { color: {ink3}; }
#inspectorEmpty { color: {ink3}; }
#inspectorSharedNotice {
    color: {noticeInk}; background: {noticeFill}; border: 1px solid {noticeLine}; border-radius: 6px;
    padding: 6px 8px;
}
QLineEdit[role="field"], QComboBox[role="field"] {
    border: 1px solid {line}; border-radius: 6px; background: white; color: {ink};
    padding: 0 8px;
}
QLineEdit[role="field"]:focus, QComboBox[role="field"]:focus { border-color: {accent}; }
QLineEdit[role="field"][warning="true"], QLineEdit[role="field"][warning="true"]:focus {
    border-color: {warn};
}
#inspectorProbHint { color: {warn}; }
QComboBox[role="field"]::drop-down { border: none; width: 22px; }
QComboBox[role="field"]::down-arrow { image: none; }
#inspectorConditionNote { color: {ink3}; }
#inspectorRule { background: {line}; border: none; max-height: 1px; min-height: 1px; }
#inspectorConditionBox { border: 1px solid {line}; border-radius: 8px; background: white; }
#inspectorConditionId { color: {ink3}; }
#inspectorRemoveCondition {
    border: none; background: transparent; color: {accent}; padding: 0; text-align: left;
}
#inspectorAddCondition {
    border: 1px dashed {accent}; border-radius: 8px; background: {accentWash}; color: {accent};
}
#inspectorVoteKBox { border: 1px solid {line}; border-radius: 6px; background: white; }
#inspectorVoteKField { border: none; background: transparent; color: {accent}; }
#inspectorVoteKUp, #inspectorVoteKDown {
    border: none; background: transparent; color: {ink2}; padding: 0;
}
#inspectorVoteKUp:disabled, #inspectorVoteKDown:disabled { color: {disabledInk}; }
#inspectorVoteKTotal { color: {ink2}; }
QPushButton[role="assist"] {
    background: white; border: 1px solid {line}; border-radius: 8px; color: {ink2};
}
QPushButton[role="assist"]:hover { color: {accent}; border-color: {accent}; background: {accentSoft}; }
QPushButton[role="assist"]:disabled { color: {disabledInk}; border-color: {line}; background: white; }
#inspectorDelete {
    background: white; border: 1px solid {dangerLine}; border-radius: 6px; color: {danger};
}
#inspectorDelete:disabled { color: {disabledInk}; }
#inspectorDeleteEverywhere {
    background: {danger}; border: 1px solid {danger}; border-radius: 6px; color: white;
}
)"));
}

// Separate from the sheet above, and by object name alone: a role set on a picker widget has no
// effect here.
QString pickerStyleSheet() {
    return style::styleSheet(QStringLiteral(R"(
#linkPickerDialog { background: white; border: 1px solid {line}; border-radius: 12px; }
#linkPickerTitle { color: {ink}; }
#linkPickerClose { border: none; background: transparent; color: {ink3}; }
#linkPickerClose:hover { color: {ink}; }
#linkPickerSearch {
    border: 1px solid {line}; border-radius: 6px; background: white; color: {ink}; padding: 0 8px;
}
#linkPickerSearch:focus { border-color: {accent}; }
#linkPickerList { border: none; background: white; }
#linkPickerEmpty { color: {ink3}; }
)"));
}

// The sheets above set no font on purpose of this call: a font given in a style sheet takes
// precedence over QWidget::setFont.
void setFont(QWidget& widget, double pixelSize, int weight, draw::FontFamily family) {
    widget.setFont(draw::fontFor(family, pixelSize, weight, &widget));
}

// Stored as a dynamic property. The panel sets it while building a widget, before it is shown; a
// later change would need repolish.
void setRole(QWidget& widget, const char* role) {
    widget.setProperty("role", role);
}

// Qt does not look at property rules again when a property changes. Unpolishing drops the look
// worked out earlier, and polishing then works it out from the present values, such as the warning
// border of the probability field.
void repolish(QWidget& widget) {
    widget.style()->unpolish(&widget);
    widget.style()->polish(&widget);
}

} // namespace zorvi::ui::inspector_style
