#pragma once
// Snapping of a break block while it is dragged: to the edges and centres of
// the other blocks and the main diagram, and to the canvas grid.

#include <optional>
#include <span>

namespace zorvi::ui {

inline constexpr double blockGrid = 20;

// The nearest multiple of `grid`; halves go up (towards positive infinity).
double snapToGrid(double value, double grid = blockGrid);

struct BlockBox {
    double x;
    double y;
    double width; // the block layout's width
};

struct BlockSnap {
    double x;
    double y;
    std::optional<double> guideV; // the x of the vertical guide used
    std::optional<double> guideH; // the y of the horizontal guide used
};

// `x`, `y` and `width` describe the dragged block; `mainWidth` is the main
// layout's width, or none when there is no main diagram to align with.
// Lines closer than threshold + 1 attract; the nearest wins, ties go to the
// first found.
BlockSnap snapBlock(double x, double y, double width, std::span<const BlockBox> others,
                    std::optional<double> mainWidth, double halfHeight = 24, double threshold = 6);

} // namespace zorvi::ui
