#pragma once
// Whether a widget is where the user types text, so that single-letter keys
// belong to it rather than to the window.

class QWidget;

namespace zorvi::ui {

// Editable line and text fields, spin boxes and editable drop-downs; false
// for null, read-only fields, buttons, lists and the rest.
bool isTextEntry(const QWidget* widget);

} // namespace zorvi::ui
