/*
 * Computes camera positions: each function takes its inputs by value or const reference and
 * returns a result, and no state is kept here. fitRect does the centring, and fitBeside and
 * zoomToBand call it with their own sizes or limits. toContent, zoomAt and zoomToBand divide by
 * the view's k, so it must not be zero there.
 */
#include "ui/canvas/view_transform.hpp"

#include <algorithm>
#include <cmath>

namespace zorvi::ui {

double clampZoom(double k) {
    return std::clamp(k, zoom::minimum, zoom::maximum);
}

Point toContent(const ViewTransform& view, Point screen) {
    return {(screen.x - view.tx) / view.k, (screen.y - view.ty) / view.k};
}

Point toScreen(const ViewTransform& view, Point content) {
    return {view.tx + view.k * content.x, view.ty + view.k * content.y};
}

ViewTransform fitRect(const ViewTransform& view, const ContentRect& rect, double w, double h,
                      double limit, double floor) {
    if (w <= 0 || h <= 0 || rect.width <= 0 || rect.height <= 0) return view;
    // The floor is applied last, so it wins over both the fit and the limit. With w 800, h 600, a
    // rect of 400 by 200 and limit 1.3, min(2, 3, 1.3) gives 1.3.
    const double k = std::max(floor, std::min({w / rect.width, h / rect.height, limit}));
    return {(w - rect.width * k) / 2 - rect.x * k, (h - rect.height * k) / 2 - rect.y * k, k};
}

ViewTransform fitBeside(const ViewTransform& view, const ContentRect& rect, double w, double h,
                        double boxW, double boxH) {
    if (w <= boxW || h <= boxH) return fitRect(view, rect, w, h); // no room to spare
    const ViewTransform below = fitRect(view, rect, w, h - boxH);
    const ViewTransform left = fitRect(view, rect, w - boxW, h);
    return left.k > below.k ? left : below;
}

std::string zoomPercentText(double k) {
    const long percent = std::lround(k * 100);
    return percent < 1 ? "<1%" : std::to_string(percent) + "%";
}

ViewTransform zoomAt(const ViewTransform& view, double factor, double px, double py) {
    const double k = clampZoom(view.k * factor);
    // Scales by the clamped zoom, not by factor, so the point holds still at a limit too: from 2.4
    // with factor 1.2, k is 2.5, not 2.88.
    return {px - (px - view.tx) * k / view.k, py - (py - view.ty) * k / view.k, k};
}

RubberBandZoom zoomToBand(const ViewTransform& view, Point a, Point b, double w, double h) {
    const double bandW = std::abs(b.x - a.x);
    const double bandH = std::abs(b.y - a.y);
    if (bandW <= zoom::rubberBandMinimum || bandH <= zoom::rubberBandMinimum) return {false, view};
    // The smaller corner and the absolute sizes let the band be dragged in any direction.
    const ContentRect rect{(std::min(a.x, b.x) - view.tx) / view.k,
                           (std::min(a.y, b.y) - view.ty) / view.k, bandW / view.k, bandH / view.k};
    return {true, fitRect(view, rect, w, h, zoom::maximum, zoom::minimum)};
}

ViewTransform focusOn(const ViewTransform& view, Point content, double w, double h) {
    const double k = std::max(1.0, view.k);
    return {w / 2 - k * content.x, h / 2 - k * content.y, k};
}

double easeOutCubic(double t) {
    // Times outside the range give 0 or 1; t 0.5 gives 0.875.
    const double u = 1 - std::clamp(t, 0.0, 1.0);
    return 1 - u * u * u;
}

ViewTransform interpolate(const ViewTransform& from, const ViewTransform& to, double t) {
    return {from.tx + (to.tx - from.tx) * t, from.ty + (to.ty - from.ty) * t,
            from.k + (to.k - from.k) * t};
}

} // namespace zorvi::ui
