#pragma once
// Positions for drawing a document, computed on demand from the document and
// the display mode; never stored.

#include "ui/layout/layout_types.hpp"
#include "ui/model/display_mode.hpp"
#include "ui/model/project.hpp"

#include <vector>

namespace zorvi::ui {

// The main diagram alone with the standard metrics, every break-block event
// expanded in place. Empty when the top event names no node.
TreeLayout layoutTree(const Project& project, DisplayMode mode = DisplayMode::Full);

// The main diagram with transfer-out markers where break blocks are cut out,
// and one layout per break block. `compact` selects the metrics for
// identifier-only labels.
BlockedLayout layoutWithBlocks(const Project& project, DisplayMode mode = DisplayMode::Full,
                               bool compact = false);

// The same as layoutWithBlocks(project, mode, compact), taking from
// `previous`, the layout of `before` made with the same mode and metrics,
// each diagram that draws no node the edit changed, with the same top event,
// the same events cut out and, for a block, the same path to its root.
BlockedLayout relayoutWithBlocks(const Project& before, const BlockedLayout& previous,
                                 const Project& project, DisplayMode mode = DisplayMode::Full,
                                 bool compact = false);

// Every instance in canvas coordinates: the main diagram's, then each
// block's moved to the block's position.
std::vector<LayoutInstance> flattenLayout(const BlockedLayout& layout);

} // namespace zorvi::ui
