#pragma once
// The look of the AI settings dialog, the key guide and the model menu: one
// style sheet keyed by object names and [role="…"] marks.

#include <QString>

class QWidget;

namespace zorvi::ui::ai {

QString aiStyleSheet();
// Marks a widget for the style sheet's [role="…"] rules.
void setRole(QWidget& widget, const char* role);

} // namespace zorvi::ui::ai
