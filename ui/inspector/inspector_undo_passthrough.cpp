/*
 * Installs an event filter that catches undo and redo keys before the text field sees them, since
 * a line edit would otherwise claim them for its own history.
 */
#include "ui/inspector/inspector_undo_passthrough.hpp"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace zorvi::ui {

namespace {

// Masking leaves out bits such as the keypad's. Ctrl+Z and Ctrl+Shift+Z match; Ctrl+Alt+Z does
// not.
bool isUndoOrRedo(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() &
        (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    return event.key() == Qt::Key_Z && (modifiers == Qt::ControlModifier ||
                                        modifiers == (Qt::ControlModifier | Qt::ShiftModifier));
}

class UndoPassThrough : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) &&
            isUndoOrRedo(static_cast<QKeyEvent&>(*event))) {
            // Not accepting the override lets the window's shortcut run; a key
            // press that still arrives (no such shortcut) is dropped.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The field is the filter's parent, so the filter lives exactly as long as it is needed.
void passUndoKeysToWindow(QWidget& field) {
    field.installEventFilter(new UndoPassThrough(&field));
}

} // namespace zorvi::ui
