#pragma once
// A break block dragged by its header: drawn where the pointer takes it,
// snapped to the edges and centres of the other blocks and the main diagram
// (with guides along the lines it snaps to); dropped there, or else on the
// grid.

#include "ui/canvas/gestures/gesture_step.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace zorvi::ui {

class BlockDrag {
public:
    // `layer` is the block's layer in the scene.
    static BlockDrag press(std::size_t layer, const Pointer& at, const CanvasFrame& frame);
    GestureOutcome move(const Pointer& at, const CanvasFrame& frame);
    GestureOutcome release(const Pointer& at, const CanvasFrame& frame) const;
    GestureMarks marks(const CanvasFrame& frame) const;

    // Each layer's origin with the dragged block where it is drawn.
    void place(std::vector<Point>& origins) const;

private:
    std::size_t layer_ = 0;
    Point pointerStart_{0, 0}; // screen
    Point start_{0, 0};
    Point drawn_{0, 0};
    Point drop_{0, 0};
    std::optional<double> guideV_;
    std::optional<double> guideH_;
};

} // namespace zorvi::ui
