#pragma once
// Operations on the break blocks of a document: intermediate events whose
// sub-trees are drawn as separate numbered blocks. Same convention as the
// document operations: std::nullopt means unchanged.

#include "ui/layout/geometry.hpp"
#include "ui/model/display_mode.hpp"
#include "ui/model/project.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvi::ui {

// Block positions by event identifier, as `arrangeBlocks` returns them.
using BlockPositions = std::vector<std::pair<std::string, Point>>;

// For an intermediate event: removes its block, or adds one with the smallest
// free block number and re-arranges every block for `mode`.
std::optional<Project> toggleBreak(const Project& project, std::string_view id, DisplayMode mode);
// Places an existing block.
std::optional<Project> moveBreak(const Project& project, std::string_view id, double x, double y);
// Places every listed block that has an entry and stands elsewhere.
std::optional<Project> arrangeBreaks(const Project& project, const BlockPositions& positions);

} // namespace zorvi::ui
