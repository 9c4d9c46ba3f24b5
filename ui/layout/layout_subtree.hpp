#pragma once
// The recursion under every layout: a bottom-up contour method. Each sub-tree
// is laid out on its own; siblings are pushed apart row by row just far
// enough that their outlines keep a fixed gap; a gate sits centred over its
// first and last input.

#include "ui/layout/layout_metrics.hpp"
#include "ui/layout/layout_types.hpp"
#include "ui/model/display_mode.hpp"
#include "ui/model/node_map.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zorvi::ui {

// Past these, intermediate events are drawn as transfer references instead of
// being expanded: sharing in full mode can multiply a document many times over.
inline constexpr int maxLayoutInstances = 6000;
inline constexpr std::size_t maxInstancePathLength = 500;

// A sub-tree in its own coordinates (root row at y 0), with its outline:
// per row counted from the root, the smallest left and largest right edge.
struct SubtreeLayout {
    std::vector<LayoutInstance> instances;
    std::vector<double> left;
    std::vector<double> right;
};

// Settings and running state of one layout (the main diagram or one block).
// The string views refer to identifiers owned by `nodes` or by the caller and
// must outlive the context.
struct SubtreeContext {
    const NodeMap& nodes;
    DisplayMode mode = DisplayMode::Full;
    // Break-block events, drawn as transfer-out markers; null for none.
    const std::unordered_set<std::string_view>* breakSet = nullptr;
    // The block being laid out: expanded although it is in breakSet.
    std::optional<std::string_view> blockRoot = std::nullopt;
    LayoutMetrics metrics = standardMetrics;
    // Intermediate events expanded so far in this layout.
    std::unordered_set<std::string_view> seen = {};
    // Instances visited so far in this layout (condition events excluded).
    int counter = 0;
};

// Lays out the node at the end of `path` (not empty), the path from the top
// event to it.
SubtreeLayout layoutSubtree(const std::vector<std::string>& path, SubtreeContext& context);

// Shifts the instances so that the smallest x is 0 and measures the result.
TreeLayout normalizeLayout(SubtreeLayout layout);

} // namespace zorvi::ui
