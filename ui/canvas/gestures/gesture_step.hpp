#pragma once
// What a canvas gesture is given at each step (the pointer and the canvas as
// it stands) and what it hands back: the one thing the canvas then does, and
// the marks it draws while the gesture runs. Qt-free, so that gestures are
// tested as plain values.

#include "ui/canvas/canvas_scene.hpp"
#include "ui/canvas/view_transform.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zorvi::ui {

struct Pointer {
    Point screen;
    Point content;
};

// The canvas while a gesture runs.
struct CanvasFrame {
    const CanvasScene& scene;
    ViewTransform view;
    const std::vector<Point>& origins; // each layer's drawn origin
    double width;                      // the viewport
    double height;
};

// Moves the camera by a screen offset, as a user's camera move.
struct PanBy {
    double dx;
    double dy;
    friend bool operator==(const PanBy&, const PanBy&) = default;
};
struct ZoomTo {
    ViewTransform view;
    friend bool operator==(const ZoomTo&, const ZoomTo&) = default;
};
// None clears the selection.
struct SelectPath {
    std::optional<std::vector<std::string>> path;
    friend bool operator==(const SelectPath&, const SelectPath&) = default;
};
using GestureOutcome = std::variant<std::monostate, PanBy, ZoomTo, SelectPath>;

struct GestureMarks {
    std::optional<ContentRect> rubberBand; // screen coordinates
};

} // namespace zorvi::ui
