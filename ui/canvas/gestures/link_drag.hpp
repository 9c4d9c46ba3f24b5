#pragma once
// A wire dragged from a gate's connection port: it follows the pointer,
// outlines every node the gate may take as a child (the one under the
// pointer stronger), and dropped on one of them asks whether to move that
// occurrence under the gate or to link it there.

#include "ui/canvas/gestures/gesture_step.hpp"

#include <optional>
#include <string>
#include <unordered_set>

namespace zorvi::ui {

class LinkDrag {
public:
    // `valid` holds the ids of the nodes the gate may take as a child.
    static LinkDrag press(NodeRef gate, const Pointer& at, const CanvasFrame& frame,
                          std::unordered_set<std::string> valid);
    GestureOutcome move(const Pointer& at, const CanvasFrame& frame);
    GestureOutcome release(const Pointer& at, const CanvasFrame& frame) const;
    GestureMarks marks(const CanvasFrame& frame) const;

private:
    std::string sourceGate_;
    Point start_{0, 0}; // the port, content coordinates
    Point end_{0, 0};   // the pointer, content coordinates
    std::unordered_set<std::string> valid_;
    std::optional<NodeRef> target_;
};

} // namespace zorvi::ui
