/*
 * Times how newly drawn occurrences enter the canvas. A DrawnIds keeps the sorted, distinct id
 * hashes of one scene; entryDelays checks a later scene against it and gives each occurrence a
 * start delay in milliseconds, or -1 if it does not animate. entryFrame then turns a delay and the
 * elapsed time into one frame's values, and entryEndMs tells when the last entry is done. No clock
 * is kept here: the caller passes the time.
 */
#include "ui/canvas/entry_animation.hpp"

#include <algorithm>
#include <cmath>

namespace zorvi::ui {

DrawnIds::DrawnIds(const CanvasScene& scene) {
    std::size_t total = 0;
    for (const SceneLayer& layer : scene.layers) total += layer.nodeIds.entries().size();
    hashes_.reserve(total);
    for (const SceneLayer& layer : scene.layers) {
        const std::size_t sorted = hashes_.size();
        for (const IndexEntry& entry : layer.nodeIds.entries()) hashes_.push_back(entry.hash);
        // Each layer's hashes arrive sorted, so merging suffices: 1, 5 and then 3 become 1, 3, 5.
        // Both unique and the search in entryDelays need this order.
        std::inplace_merge(hashes_.begin(), hashes_.begin() + static_cast<std::ptrdiff_t>(sorted),
                           hashes_.end());
    }
    hashes_.erase(std::unique(hashes_.begin(), hashes_.end()), hashes_.end());
}

DrawnIds::DrawnIds(std::initializer_list<std::string_view> ids) {
    for (const std::string_view id : ids) hashes_.push_back(indexHash(id));
    std::sort(hashes_.begin(), hashes_.end());
    hashes_.erase(std::unique(hashes_.begin(), hashes_.end()), hashes_.end());
}

EntryDelays entryDelays(const CanvasScene& scene, const DrawnIds& before) {
    EntryDelays delays;
    struct Entry {
        double y, x;
        NodeRef ref;
    };
    std::vector<Entry> entries;
    const std::vector<Point> origins = documentOrigins(scene);
    const std::vector<std::uint64_t>& drawn = before.hashes();
    for (std::size_t l = 0; l < scene.layers.size(); ++l) {
        const SceneLayer& layer = scene.layers[l];
        delays.emplace_back(layer.nodes.size(), -1.0);
        // Both in hash order: one walk finds the ids not drawn before.
        auto seen = drawn.begin();
        for (const IndexEntry& entry : layer.nodeIds.entries()) {
            // The search resumes where the last one stopped, as hashes only rise within a layer. A
            // match does not advance it, so repeated occurrences of one id are all skipped.
            seen = std::lower_bound(seen, drawn.end(), entry.hash);
            if (seen != drawn.end() && *seen == entry.hash) continue;
            const Point at = contentPosition(scene, {l, entry.index}, origins);
            entries.push_back({at.y, at.x, {l, entry.index}});
        }
    }
    // Entries start top to bottom, then left to right; layer and index settle equal positions,
    // since std::sort is not stable.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.y != b.y) return a.y < b.y;
        if (a.x != b.x) return a.x < b.x;
        return a.ref.layer != b.ref.layer ? a.ref.layer < b.ref.layer : a.ref.index < b.ref.index;
    });
    for (std::size_t i = 0; i < entries.size(); ++i)
        delays[entries[i].ref.layer][entries[i].ref.index] =
            std::min(entry::staggerMs * static_cast<double>(i), entry::maxDelayMs);
    return delays;
}

bool anyEntry(const EntryDelays& delays) {
    for (const std::vector<double>& layer : delays)
        for (const double delay : layer)
            if (delay >= 0) return true;
    return false;
}

double cubicBezier(double x1, double y1, double x2, double y2, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto bezier = [](double a, double b, double s) {
        const double u = 1 - s;
        return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
    };
    // The curve's x grows monotonically for control x in [0, 1]: bisect for s.
    double lo = 0, hi = 1, s = t;
    // Forty halvings narrow s to about 1e-12.
    for (int i = 0; i < 40; ++i) {
        s = (lo + hi) / 2;
        if (bezier(x1, x2, s) < t)
            lo = s;
        else
            hi = s;
    }
    return bezier(y1, y2, s);
}

EntryFrame entryFrame(double delayMs, double elapsedMs) {
    // Without this exit, -1 would pass for a real delay and animate.
    if (delayMs < 0) return {};
    const double t = std::clamp((elapsedMs - delayMs) / entry::durationMs, 0.0, 1.0);
    const double grow = cubicBezier(0.2, 0.85, 0.3, 1, t);
    return {grow, entry::startScale + (1 - entry::startScale) * grow,
            cubicBezier(0, 0, 0.58, 1, t)};
}

// A delay of -1 yields durationMs - 1, below any real entry's end; anyEntry tells whether there is
// one.
double entryEndMs(const EntryDelays& delays) {
    double end = 0;
    for (const std::vector<double>& layer : delays)
        for (const double delay : layer) end = std::max(end, delay + entry::durationMs);
    return end;
}

} // namespace zorvi::ui
