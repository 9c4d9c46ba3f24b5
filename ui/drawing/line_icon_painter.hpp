#pragma once
// Line icons on a QPainter and as pictures for labels and buttons.

#include "ui/drawing/shapes.hpp"

#include <QPixmap>
#include <QRectF>
#include <vector>

class QPainter;

namespace zorvi::ui::draw {

// An icon of the 24 × 24 box scaled into `box`.
void paintLineIcon(QPainter& painter, const std::vector<Shape>& icon, const QRectF& box);
// A `size`-pixel picture, sharp on high-density screens.
QPixmap lineIconPixmap(const std::vector<Shape>& icon, int size, qreal pixelRatio = 2);

} // namespace zorvi::ui::draw
