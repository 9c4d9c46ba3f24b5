#include "ui/canvas/gestures/rubber_band.hpp"

namespace zorvi::ui {

RubberBand RubberBand::press(const Pointer& at) {
    RubberBand band;
    band.from_ = at.screen;
    band.to_ = at.screen;
    return band;
}

GestureOutcome RubberBand::move(const Pointer& at, const CanvasFrame&) {
    to_ = at.screen;
    return {};
}

// The band that is released is the one under the pointer now, which can
// differ from the last one drawn.
GestureOutcome RubberBand::release(const Pointer& at, const CanvasFrame& frame) const {
    const RubberBandZoom zoomed =
        zoomToBand(frame.view, from_, at.screen, frame.width, frame.height);
    if (!zoomed.zoomed) return {};
    return ZoomTo{zoomed.view};
}

GestureMarks RubberBand::marks(const CanvasFrame&) const {
    ContentRect band{from_.x, from_.y, to_.x - from_.x, to_.y - from_.y};
    if (band.width < 0) {
        band.x += band.width;
        band.width = -band.width;
    }
    if (band.height < 0) {
        band.y += band.height;
        band.height = -band.height;
    }
    GestureMarks marks;
    marks.rubberBand = band;
    return marks;
}

} // namespace zorvi::ui
