#pragma once
// The "breathing" of a busy button: 1.7 s, opacity 1 → 0.82, scale 1 → 0.96
// and a 4-px glow at the midpoint, eased in and out, back at the end.

namespace zorvi::ui {

struct BreathFrame {
    double opacity = 1;
    double scale = 1;
    double glow = 0; // px
};

inline constexpr int breathPeriodMs = 1700;

// `phase` in [0, 1): the position in one breath.
BreathFrame breathAt(double phase);

} // namespace zorvi::ui
