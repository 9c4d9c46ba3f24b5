#pragma once
// The one gesture the canvas runs between a press and a release, and the
// steps every gesture takes: moved, released, and drawn over the diagram.
// With no gesture running each step does nothing.

#include "ui/canvas/gestures/block_drag.hpp"
#include "ui/canvas/gestures/gesture_step.hpp"
#include "ui/canvas/gestures/link_drag.hpp"
#include "ui/canvas/gestures/pan_gesture.hpp"
#include "ui/canvas/gestures/rubber_band.hpp"

#include <variant>

namespace zorvi::ui {

using Gesture = std::variant<std::monostate, PanGesture, RubberBand, LinkDrag, BlockDrag>;

GestureOutcome moveGesture(Gesture& gesture, const Pointer& at, const CanvasFrame& frame);
GestureOutcome releaseGesture(const Gesture& gesture, const Pointer& at, const CanvasFrame& frame);
GestureMarks gestureMarks(const Gesture& gesture, const CanvasFrame& frame);

} // namespace zorvi::ui
