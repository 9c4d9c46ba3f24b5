#pragma once
// Paints a laid-out formula: the math font's glyphs by glyph index, rules as
// filled rectangles, and text the math font lacks in the interface font.

#include "ui/markdown/math/math_box.hpp"
#include "ui/markdown/math/math_layout.hpp"

#include <QColor>
#include <QFont>
#include <QPointF>

class QPainter;

namespace zorvi::ui::markdown::math {

// `baseline` is where the formula's baseline starts.
void paintMath(QPainter& painter, const MathBox& box, QPointF baseline, const QColor& color);

// Chinese and other text the math font cannot draw: the interface's faces.
QFont fallbackFont(double pixelSize);
TextMeasure fallbackTextMeasure();

} // namespace zorvi::ui::markdown::math
