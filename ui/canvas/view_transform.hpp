#pragma once
// The canvas camera: a content point (x, y) shows at (tx + k·x, ty + k·y)
// on screen. Plain functions for fitting, zooming and focusing, so that the
// widget only feeds them sizes and pointer positions.

#include "ui/layout/geometry.hpp"

#include <string>

namespace zorvi::ui {

struct ViewTransform {
    double tx = 0;
    double ty = 0;
    double k = 1;
    friend bool operator==(const ViewTransform&, const ViewTransform&) = default;
};

struct ContentRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const ContentRect&, const ContentRect&) = default;
};

namespace zoom {
inline constexpr double minimum = 0.2;
inline constexpr double maximum = 2.5;
inline constexpr double fitMaximum = 1.3;
inline constexpr double wheelStep = 1.1;
inline constexpr double buttonStep = 1.2;
inline constexpr double rubberBandMinimum = 12; // px, in both directions
inline constexpr double focusDurationMs = 250;
} // namespace zoom

double clampZoom(double k);

Point toContent(const ViewTransform& view, Point screen);
Point toScreen(const ViewTransform& view, Point content);

// `rect` centred in a viewport of (w, h) at zoom min(w / width, h / height,
// `limit`), clamped below by `floor`; the view unchanged when a size is zero.
ViewTransform fitRect(const ViewTransform& view, const ContentRect& rect, double w, double h,
                      double limit = zoom::fitMaximum, double floor = 0);

// Fitting that leaves a box of (boxW, boxH) in the viewport's lower-right
// corner free of content (the zoom control sits there): the box's height is
// given up at the bottom or its width at the right, whichever zooms larger.
ViewTransform fitBeside(const ViewTransform& view, const ContentRect& rect, double w, double h,
                        double boxW, double boxH);

// The zoom as the control shows it: "130%", or "<1%" far below the range,
// where rounding would read 0%.
std::string zoomPercentText(double k);

// Zoom by `factor` (clamped to the limits) keeping the content point under
// the screen point (px, py) where it is.
ViewTransform zoomAt(const ViewTransform& view, double factor, double px, double py);

// The view after a rubber band from screen corner a to b in a viewport of
// (w, h); none when the band is not larger than the minimum both ways.
struct RubberBandZoom {
    bool zoomed;
    ViewTransform view;
};
RubberBandZoom zoomToBand(const ViewTransform& view, Point a, Point b, double w, double h);

// Centre the content point at zoom max(1, k).
ViewTransform focusOn(const ViewTransform& view, Point content, double w, double h);

// 1 − (1 − t)³ for t in [0, 1].
double easeOutCubic(double t);
ViewTransform interpolate(const ViewTransform& from, const ViewTransform& to, double t);

} // namespace zorvi::ui
