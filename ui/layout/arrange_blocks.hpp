#pragma once
// Default positions of break blocks: a row to the right of the main diagram.

#include "ui/layout/geometry.hpp"
#include "ui/model/display_mode.hpp"
#include "ui/model/project.hpp"

#include <string>
#include <utility>
#include <vector>

namespace zorvi::ui {

// One position per break block, in ascending block number: the blocks stand
// side by side to the right of the main diagram, tops on the top event's row,
// 60 units apart, on the 20-unit grid. Empty when the document has no blocks.
std::vector<std::pair<std::string, Point>> arrangeBlocks(const Project& project,
                                                         DisplayMode mode = DisplayMode::Full);

} // namespace zorvi::ui
