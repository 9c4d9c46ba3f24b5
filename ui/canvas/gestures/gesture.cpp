/*
 * Forwards each step to whichever gesture the variant holds, through std::visit, and answers an
 * idle canvas with an empty result. A new gesture type needs only the same move, release and marks
 * members.
 */
#include "ui/canvas/gestures/gesture.hpp"

#include <type_traits>

namespace zorvi::ui {
namespace {

// The visitors pass decltype(g), a reference and sometimes const, so it is decayed before the
// comparison.
template <class G> constexpr bool kIdle = std::is_same_v<std::decay_t<G>, std::monostate>;

} // namespace

GestureOutcome moveGesture(Gesture& gesture, const Pointer& at, const CanvasFrame& frame) {
    return std::visit(
        [&](auto& g) -> GestureOutcome {
            // Must be if constexpr: std::monostate has no move, and a plain if would still compile
            // that call.
            if constexpr (kIdle<decltype(g)>)
                return {};
            else
                return g.move(at, frame);
        },
        gesture);
}

GestureOutcome releaseGesture(const Gesture& gesture, const Pointer& at, const CanvasFrame& frame) {
    return std::visit(
        [&](const auto& g) -> GestureOutcome {
            if constexpr (kIdle<decltype(g)>)
                return {};
            else
                return g.release(at, frame);
        },
        gesture);
}

GestureMarks gestureMarks(const Gesture& gesture, const CanvasFrame& frame) {
    return std::visit(
        [&](const auto& g) -> GestureMarks {
            if constexpr (kIdle<decltype(g)>)
                return {};
            else
                return g.marks(frame);
        },
        gesture);
}

} // namespace zorvi::ui
