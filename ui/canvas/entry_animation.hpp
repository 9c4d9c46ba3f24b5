#pragma once
// Entry animation of nodes that appear after an edit: each new occurrence
// waits its turn (top to bottom, left to right), then grows from 0.72 to
// full size while fading in; its connector and stem only fade in. Qt-free.

#include "ui/canvas/canvas_scene.hpp"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace zorvi::ui {

namespace entry {
inline constexpr double durationMs = 340;
inline constexpr double staggerMs = 60;
inline constexpr double maxDelayMs = 720;
inline constexpr double startScale = 0.72;
} // namespace entry

// Per layer, per occurrence: the delay in ms, or a negative value for an
// occurrence that does not animate (its node was drawn before).
using EntryDelays = std::vector<std::vector<double>>;

// The node ids a scene draws, each once, as sorted hashes (indexHash): taken
// from the layers' indexes of node ids, without a heap block for each. (Two
// ids with one hash would cost a new node its entry, nothing more.)
class DrawnIds {
public:
    DrawnIds() = default;
    explicit DrawnIds(const CanvasScene& scene);
    DrawnIds(std::initializer_list<std::string_view> ids);

    const std::vector<std::uint64_t>& hashes() const { return hashes_; }

private:
    std::vector<std::uint64_t> hashes_;
};

EntryDelays entryDelays(const CanvasScene& scene, const DrawnIds& before);
bool anyEntry(const EntryDelays& delays);

struct EntryFrame {
    double nodeOpacity = 1;
    double nodeScale = 1;
    double linkOpacity = 1;
    friend bool operator==(const EntryFrame&, const EntryFrame&) = default;
};
EntryFrame entryFrame(double delayMs, double elapsedMs);
// Elapsed time after which every entry has finished.
double entryEndMs(const EntryDelays& delays);

// CSS cubic-bezier(x1, y1, x2, y2) timing at progress t.
double cubicBezier(double x1, double y1, double x2, double y2, double t);

} // namespace zorvi::ui
