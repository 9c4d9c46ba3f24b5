#pragma once
// A plain left drag: moves the camera with the pointer. Released where it
// was pressed, it is a click instead, and selects the occurrence it pressed
// (or clears the selection on empty canvas). The occurrence is kept by its
// path: the scene may be rebuilt while the button is down.

#include "ui/canvas/gestures/gesture_step.hpp"

#include <optional>
#include <string>
#include <vector>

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
    std::optional<std::vector<std::string>> pressed_;
};

} // namespace zorvi::ui
