/*
 * Joins three sheets into one text: the AI widgets' rules, the chat's own and a thin scroll bar.
 * The chat's rules find their widgets by object name, role or another property, so these strings
 * are a contract with the code that builds the widgets: Composer sets `ai-composer-box`, ChoiceBox
 * gives its options the role `choice`, and a name changed on one side only leaves the widget
 * unstyled without an error. The prefix match on `ai-remove-` covers numbered names such as
 * `ai-remove-image-0` as well as those ending in a mention's id.
 */
#include "ui/ai/chat/chat_style.hpp"

#include "ui/ai/widgets/ai_style.hpp"
#include "ui/style/style_sheet.hpp"

namespace zorvi::ui::ai {

// The order of the parts matters: where two rules are equally specific, Qt takes the later one, so
// the chat's rules win over those of aiStyleSheet. Qt does not look again at rules on properties
// such as `empty` or `dragging` when the property changes on a widget already styled; the code
// that sets it must have the style polished anew.
QString chatStyleSheet() {
    // Names in tight braces, such as {panel}, are no Qt syntax and have to be replaced by
    // style::styleSheet before Qt reads the text. The raw string ends at the first closing
    // parenthesis followed by a double quote, so no rule may contain that pair. The send button's
    // 4 px margin and 15 px radius make a full circle at a width of 38 px: 38 - 8 = 30 = 2 × 15.
    return aiStyleSheet() + style::styleSheet(QStringLiteral(R"(
QFrame#ai-panel { background: {panel}; border-right: 1px solid {line}; }
QFrame#ai-header { border-bottom: 1px solid {hairline}; }
QPushButton#ai-model-btn { background: transparent; border: none; border-radius: 8px; }
QPushButton#ai-model-btn:hover { background: {hoverFill}; }
QLabel#ai-model-name { font-size: 13px; font-weight: 600; color: {ink}; }
QLabel#ai-model-name[empty="true"] { font-weight: 400; color: {ink3}; }
QPushButton[role="square"] { background: {surface}; border: 1px solid {line}; border-radius: 8px; }
QPushButton[role="square"]:hover { background: {hoverFill}; }
QScrollArea#ai-messages, QWidget#ai-messages-content { background: {panel}; border: none; }
QLabel#ai-empty { font-size: 13px; color: {ink3}; }
QFrame#ai-user-bubble { background: {well}; border-radius: 14px; border-top-right-radius: 4px; }
QLabel#ai-user-text { font-size: 13.5px; color: {ink}; }
QLabel#ai-avatar { background: {brand}; color: {onFill}; border-radius: 12px; font-size: 12px;
  font-weight: 600; }
QPushButton#ai-reasoning-toggle { background: transparent; border: none; color: {ink3};
  font-size: 12px; padding: 0; text-align: left; }
QLabel#ai-reasoning { color: {ink3}; font-size: 12.5px; border-left: 2px solid {hairline};
  padding-left: 8px; }
QLabel#ai-thinking { color: {ink3}; font-size: 13px; font-style: italic; }
QFrame#ai-steps { border-left: 2px solid {hairline}; margin: 4px 0; }
QLabel#ai-step-text { font-size: 12px; }
QFrame#ai-confirm { border: 1px solid {confirmLine}; background: {accentSoft}; border-radius: 10px; }
QFrame#ai-confirm QLabel { font-size: 12.5px; }
QPushButton[role="dark"] { background: {ink}; color: {onFill}; border: none; border-radius: 7px;
  padding: 0 14px; font-size: 12.5px; }
QPushButton[role="dark"]:disabled { background: {line}; }
QPushButton[role="plain"] { background: {surface}; color: {ink}; border: 1px solid {line};
  border-radius: 7px; padding: 0 14px; font-size: 12.5px; }
QLabel#ai-choice-question { font-size: 12.5px; }
QPushButton[role="choice"] { background: {surface}; border: 1px solid {line}; border-radius: 9px;
  padding: 9px 11px; font-size: 12.5px; text-align: left; color: {ink}; }
QPushButton[role="choice"]:hover { border-color: {edge}; }
QPushButton[role="choice"]:checked { border-color: {accent}; background: {accentSoft}; }
QFrame#ai-composer { background: {panel}; }
QFrame#ai-composer-box { background: {surface}; border: 1px solid {line}; border-radius: 16px; }
QPlainTextEdit#ai-input { background: transparent; border: none; font-size: 13.5px; color: {ink}; }
QFrame#ai-selection { background: {accentSoft}; border: 1px solid {confirmLine};
  border-radius: 10px; }
QLabel#ai-selection-text { color: {accent}; font-size: 11.5px; }
QToolButton#ai-selection-clear { border: none; background: transparent; color: {accent}; }
QLabel#ai-mention-chip { color: {accent}; background: {accentSoft}; border-radius: 8px;
  padding: 2px 6px; font-size: 12px; }
QLabel#ai-thumbnail { border-radius: 8px; }
QToolButton[objectName^="ai-remove-"] { border: none; background: transparent; color: {ink3}; }
QToolButton#ai-add { background: {surface}; border: 1px solid {line}; border-radius: 14px; }
QMenu#ai-add-menu { background: {surface}; border: 1px solid {line}; padding: 4px; }
QMenu#ai-add-menu::item { padding: 6px 14px; color: {ink}; font-size: 12.5px; }
QMenu#ai-add-menu::item:selected { background: {hoverFill}; }
QMenu#ai-add-menu::item:disabled { color: {ink3}; }
QPushButton#ai-thinking-toggle { background: transparent; border: none; color: {ink3};
  font-size: 12px; padding: 0 6px; }
QPushButton#ai-thinking-toggle:checked { color: {accent}; font-weight: 600; }
QPushButton#ai-send { border: none; border-radius: 15px; margin: 4px;
  background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 {brand}, stop:1 {brandDeep}); }
QPushButton#ai-send:disabled { background: {line}; }
QListWidget#ai-mentions { background: {surface}; border: 1px solid {hairline}; border-radius: 8px;
  font-size: 12.5px; }
QListWidget#ai-mentions::item:selected { background: {accentSoft}; color: {accent}; }
QWidget#ai-resize-handle { background: transparent; }
QWidget#ai-resize-handle[dragging="true"] { background: {dragTint}; }
)")) + style::thinScrollBar(QStringLiteral("QScrollBar"),
                            QStringLiteral("line"));
}

} // namespace zorvi::ui::ai
