#pragma once
// The building blocks of line icons: round-jointed 1.8-unit strokes in a
// 24 × 24 box, shared by the shell's icons and the assistant's.

#include "ui/drawing/shapes.hpp"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace zorvi::ui::draw::line_icon {

inline constexpr double box = 24;

Paint stroke(std::string_view color, double width = 1.8);
// A polyline through `points`, closed when asked.
Shape polyline(std::initializer_list<Point> points, std::string_view color, bool closed = false);
Shape path(std::vector<PathStep> steps, std::string_view color);
Shape circle(double cx, double cy, double r, std::string_view color);
Shape ellipse(double cx, double cy, double rx, double ry, std::string_view color);
Shape rect(double x, double y, double w, double h, double radius, std::string_view color);

} // namespace zorvi::ui::draw::line_icon
