#pragma once
// Plain canvas coordinates shared by the layout, the canvas and the exporters.

namespace zorvi::ui {

struct Point {
    double x;
    double y;
    friend bool operator==(const Point&, const Point&) = default;
};

} // namespace zorvi::ui
