#pragma once
// A plain left drag: moves the camera with the pointer. Released where it
// was pressed, it is a click instead, and selects the occurrence it pressed
// (or clears the selection on empty canvas).

#include "ui/canvas/gestures/gesture_step.hpp"

#include <optional>

namespace zorvi::ui {

class PanGesture {
public:
    static PanGesture press(const Pointer& at, const CanvasFrame& frame);
    GestureOutcome move(const Pointer& at, const CanvasFrame& frame);
    GestureOutcome release(const Pointer& at, const CanvasFrame& frame) const;
    GestureMarks marks(const CanvasFrame& frame) const;

private:
    Point last_;
    bool moved_ = false;
    std::optional<NodeRef> pressed_;
};

} // namespace zorvi::ui
