#include "ui/style/breathe.hpp"

#include <cmath>

namespace zorvi::ui {

BreathFrame breathAt(double phase) {
    const double p = phase - std::floor(phase);
    // Each half eases in and out, as keyframes at 0 %, 50 % and 100 % do.
    const double half = p < 0.5 ? p * 2 : (1 - p) * 2;
    const double depth = half * half * (3 - 2 * half);
    return {1 - 0.18 * depth, 1 - 0.04 * depth, 4 * depth};
}

} // namespace zorvi::ui
