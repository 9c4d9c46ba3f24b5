#pragma once
// What a canvas gesture is given at each step (the pointer and the canvas as
// it stands) and what it hands back: the one thing the canvas then does, and
// the marks it draws while the gesture runs. Qt-free, so that gestures are
// tested as plain values.

#include "ui/canvas/canvas_scene.hpp"
#include "ui/canvas/view_transform.hpp"
#include "ui/drawing/shapes.hpp"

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
// Asks whether to move the target under the source gate or to link it there.
struct OpenWireMenu {
    NodeRef target;
    std::string sourceGate;
    Point at; // screen
    friend bool operator==(const OpenWireMenu&, const OpenWireMenu&) = default;
};
struct MoveBlock {
    std::string blockId;
    Point to;
    friend bool operator==(const MoveBlock&, const MoveBlock&) = default;
};
using GestureOutcome =
    std::variant<std::monostate, PanBy, ZoomTo, SelectPath, OpenWireMenu, MoveBlock>;

struct GestureMarks {
    std::vector<draw::Shape> guides;       // content coordinates, under the gate's controls
    std::vector<draw::Shape> shapes;       // content coordinates, above everything
    std::optional<ContentRect> rubberBand; // screen coordinates
};

} // namespace zorvi::ui
