#pragma once
// The look of the inspector aside and the link picker: one style sheet for
// borders, colours and radii, and fonts at the fractional pixel sizes the
// interface uses (style sheets only take whole pixels).

#include "ui/drawing/shapes.hpp"

#include <QString>

class QWidget;

namespace zorvi::ui::inspector_style {

// Fixed sizes, in pixels.
inline constexpr int asideWidth = 250;
inline constexpr int padding = 14;
inline constexpr int blockGap = 12;
inline constexpr int captionGap = 5;
inline constexpr int fieldHeight = 28;
inline constexpr int assistHeight = 34;
inline constexpr int addConditionHeight = 32;
inline constexpr int deleteHeight = 30;
inline constexpr int voteKFieldWidth = 38;
inline constexpr int pickerWidth = 480;
inline constexpr double pickerMaxWidthShare = 0.94;
inline constexpr int pickerListMaxHeight = 440;

QString inspectorStyleSheet();
QString pickerStyleSheet();

// Sets the widget's font: a family of the drawing fonts at `pixelSize`.
void setFont(QWidget& widget, double pixelSize, int weight = 400,
             draw::FontFamily family = draw::FontFamily::Label);

// Marks a widget for the style sheet's [role="…"] rules.
void setRole(QWidget& widget, const char* role);

// Applies the style sheet again after a property its rules select on changed.
void repolish(QWidget& widget);

} // namespace zorvi::ui::inspector_style
