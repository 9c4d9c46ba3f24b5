#pragma once
// A Shift+left drag: draws a band between the press and the pointer and,
// on release, zooms to fit the band unless it is too small either way.

#include "ui/canvas/gestures/gesture_step.hpp"

namespace zorvi::ui {

class RubberBand {
public:
    static RubberBand press(const Pointer& at);
    GestureOutcome move(const Pointer& at, const CanvasFrame& frame);
    GestureOutcome release(const Pointer& at, const CanvasFrame& frame) const;
    GestureMarks marks(const CanvasFrame& frame) const;

private:
    Point from_;
    Point to_;
};

} // namespace zorvi::ui
