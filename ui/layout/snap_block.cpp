/*
 * Snaps a dragged block by comparing its left, centre and right lines, and one horizontal line,
 * with those of the other blocks and the main diagram. Both axes use the same nearest-pair search
 * but are settled independently, so one may snap while the other stays put. Rounding to the grid
 * is a separate calculation.
 */
#include "ui/layout/snap_block.hpp"

#include <cmath>
#include <vector>

namespace zorvi::ui {
namespace {

struct Snap {
    double move = 0;
    std::optional<double> guide;
};

// The nearest (own line, candidate) pair, own lines outer, candidates inner.
Snap nearest(std::span<const double> own, std::span<const double> candidates, double bound) {
    Snap best;
    double bestDistance = bound;
    for (const double line : own) {
        for (const double candidate : candidates) {
            const double distance = std::abs(candidate - line);
            // Strict, so a tie keeps the earlier pair and a distance equal to the bound does not
            // snap.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {candidate - line, candidate};
            }
        }
    }
    return best;
}

} // namespace

double snapToGrid(double value, double grid) {
    const double q = value / grid;
    const double below = std::floor(q);
    // With grid 20, -30 gives q -1.5 and below -2, so the half goes up to -20.
    return grid * (q - below >= 0.5 ? below + 1 : below);
}

BlockSnap snapBlock(double x, double y, double width, std::span<const BlockBox> others,
                    std::optional<double> mainWidth, double halfHeight, double threshold) {
    std::vector<double> vertical;
    std::vector<double> horizontal;
    vertical.reserve(3 * others.size() + 3);
    horizontal.reserve(others.size() + 1);
    for (const BlockBox& other : others) {
        vertical.insert(vertical.end(),
                        {other.x, other.x + other.width / 2, other.x + other.width});
        horizontal.push_back(other.y - halfHeight);
    }
    // The main diagram takes part like a block at x 0 and y 0.
    if (mainWidth) {
        vertical.insert(vertical.end(), {0, *mainWidth / 2, *mainWidth});
        horizontal.push_back(-halfHeight);
    }

    const double bound = threshold + 1;
    const double ownV[] = {x, x + width / 2, x + width};
    const double ownH[] = {y - halfHeight};
    const Snap v = nearest(ownV, vertical, bound);
    const Snap h = nearest(ownH, horizontal, bound);
    return {x + v.move, y + h.move, v.guide, h.guide};
}

} // namespace zorvi::ui
