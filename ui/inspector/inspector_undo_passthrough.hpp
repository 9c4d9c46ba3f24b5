#pragma once
// Text fields of the inspector commit every change to the document at once,
// so undo and redo belong to the document, not to the field: the window's
// undo and redo keys must work while a field has focus, and the field must
// not undo its own text (which would commit yet another change).

class QWidget;

namespace zorvi::ui {

// Lets the undo and redo keys pass `field` by to the window's shortcuts.
void passUndoKeysToWindow(QWidget& field);

} // namespace zorvi::ui
