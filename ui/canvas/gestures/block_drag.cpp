/*
 * Drags one block by working from its origin at the press. Each move stores where the block is
 * drawn, where it would drop and the guides; marks and place read that state, and release reports
 * the drop. The scene itself is not changed here.
 */
#include "ui/canvas/gestures/block_drag.hpp"

#include "ui/canvas/canvas_marks.hpp"
#include "ui/layout/snap_block.hpp"

namespace zorvi::ui {
namespace {

constexpr double kBlockHalfHeight = 24;
constexpr double kBlockSnapThreshold = 6;

} // namespace

BlockDrag BlockDrag::press(std::size_t layer, const Pointer& at, const CanvasFrame& frame) {
    BlockDrag drag;
    drag.layer_ = layer;
    drag.pointerStart_ = at.screen;
    drag.start_ = frame.scene.layers[layer].origin;
    drag.drawn_ = drag.start_;
    drag.drop_ = drag.start_;
    return drag;
}

GestureOutcome BlockDrag::move(const Pointer& at, const CanvasFrame& frame) {
    const std::vector<SceneLayer>& layers = frame.scene.layers;
    // Total pointer travel is divided by the zoom to get content units: at k = 0.5, 30 pixels move
    // the block 60. Measuring from start_ keeps earlier snaps from adding up.
    const Point raw{start_.x + (at.screen.x - pointerStart_.x) / frame.view.k,
                    start_.y + (at.screen.y - pointerStart_.y) / frame.view.k};
    std::vector<BlockBox> others;
    for (std::size_t l = 1; l < layers.size(); ++l)
        if (l != layer_)
            others.push_back({layers[l].origin.x, layers[l].origin.y, layers[l].width});
    const std::optional<double> mainWidth =
        layers.front().nodes.empty() ? std::nullopt : std::optional(layers.front().width);
    const BlockSnap snap = snapBlock(raw.x, raw.y, layers[layer_].width, others, mainWidth,
                                     kBlockHalfHeight, kBlockSnapThreshold);
    drawn_ = {snap.x, snap.y};
    guideV_ = snap.guideV;
    guideH_ = snap.guideH;
    // Each axis is settled alone: with a guide it keeps the snapped coordinate, otherwise the raw
    // one goes to the grid, so drop_ can differ from drawn_.
    drop_ = {snap.guideV ? snap.x : snapToGrid(raw.x), snap.guideH ? snap.y : snapToGrid(raw.y)};
    return {};
}

GestureOutcome BlockDrag::release(const Pointer&, const CanvasFrame& frame) const {
    // Also covers a press without a move, as press sets drop_ to start_.
    if (drop_ == start_) return {};
    return MoveBlock{frame.scene.layers[layer_].blockId, drop_};
}

GestureMarks BlockDrag::marks(const CanvasFrame& frame) const {
    GestureMarks marks;
    marks.guides = guideLines(guideV_, guideH_, frame.scene.content);
    return marks;
}

void BlockDrag::place(std::vector<Point>& origins) const {
    if (layer_ < origins.size()) origins[layer_] = drawn_;
}

} // namespace zorvi::ui
