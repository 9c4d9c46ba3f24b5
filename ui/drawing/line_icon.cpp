/*
 * Builds icon shapes by pairing a geometry with a stroke paint. The shape helpers take only a
 * colour and so share the default width of `stroke`, which keeps the lines of an icon equally
 * thick.
 */
#include "ui/drawing/line_icon.hpp"

#include <string>

namespace zorvi::ui::draw::line_icon {

Paint stroke(std::string_view color, double width) {
    return {std::string(color), "", width, LineJoin::Round, LineCap::Round};
}

Shape polyline(std::initializer_list<Point> points, std::string_view color, bool closed) {
    Path line;
    bool first = true;
    for (const Point& p : points) {
        // The first point starts the path and the others extend it: three points with `closed` set
        // give MoveTo, LineTo, LineTo, Close.
        line.steps.push_back({first ? PathStep::MoveTo : PathStep::LineTo, {p.x, p.y}});
        first = false;
    }
    if (closed) line.steps.push_back({PathStep::Close, {}});
    return {line, stroke(color)};
}

Shape path(std::vector<PathStep> steps, std::string_view color) {
    // The steps are taken over by move, so a caller can hand in a temporary list without a copy.
    return {Path{std::move(steps)}, stroke(color)};
}

Shape circle(double cx, double cy, double r, std::string_view color) {
    return {Circle{cx, cy, r}, stroke(color)};
}

Shape ellipse(double cx, double cy, double rx, double ry, std::string_view color) {
    return {Ellipse{cx, cy, rx, ry}, stroke(color)};
}

Shape rect(double x, double y, double w, double h, double radius, std::string_view color) {
    return {Rect{x, y, w, h, radius}, stroke(color)};
}

} // namespace zorvi::ui::draw::line_icon
