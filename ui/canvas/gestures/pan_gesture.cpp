/*
 * Reports each pointer step as a camera offset and remembers whether there was one, which decides
 * at release between a finished pan and a click.
 */
#include "ui/canvas/gestures/pan_gesture.hpp"

namespace zorvi::ui {

PanGesture PanGesture::press(const Pointer& at, const CanvasFrame& frame) {
    PanGesture pan;
    pan.last_ = at.screen;
    if (const auto hit = hitNode(frame.scene, at.content, frame.origins))
        pan.pressed_ = occurrencePath(frame.scene, *hit);
    return pan;
}

GestureOutcome PanGesture::move(const Pointer& at, const CanvasFrame&) {
    const PanBy by{at.screen.x - last_.x, at.screen.y - last_.y};
    // Offsets are per step: x going 10, 14, 20 yields 4, then 6.
    last_ = at.screen;
    if (by.dx == 0 && by.dy == 0) return {};
    // Not reset, so a drag that returns to its start is still no click.
    moved_ = true;
    return by;
}

GestureOutcome PanGesture::release(const Pointer&, const CanvasFrame& frame) const {
    if (moved_) return {};
    // An occurrence the scene no longer draws is not selected.
    if (!pressed_ || !findPath(frame.scene, *pressed_)) return SelectPath{};
    return SelectPath{*pressed_};
}

GestureMarks PanGesture::marks(const CanvasFrame&) const {
    return {};
}

} // namespace zorvi::ui
