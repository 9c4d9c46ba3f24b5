#pragma once
// Horizontal extents the layout assumes for each kind of node (not the drawn
// sizes): one set for full labels, a narrower one for identifier-only export.

namespace zorvi::ui {

struct LayoutMetrics {
    double gateHW; // half-width of an intermediate event
    double topHW;  // half-width of the top event
    double leafHW; // half-width of a leaf, a transfer reference and a transfer-out marker
    double sibGap; // least gap between neighbouring sub-trees on every row
    double condDX; // offset of a condition event's centre from its gate's centre
    double condHW; // half-width of a condition event
};

inline constexpr LayoutMetrics standardMetrics{60, 60, 42, 16, 102, 56};
inline constexpr LayoutMetrics compactMetrics{30, 30, 34, 12, 56, 20};

} // namespace zorvi::ui
