#pragma once
// One layout of a document for all the views of it. After an edit that moves
// something, the canvas and the inspector's occurrence count both need the
// document laid out; the first to ask lays it out, and the other is handed
// the same result as long as someone still holds it.

#include "ui/layout/layout_types.hpp"
#include "ui/model/display_mode.hpp"
#include "ui/model/project.hpp"

#include <memory>

namespace zorvi::ui {

// layoutWithBlocks(project, mode): the layout last handed out on this thread
// for `mode` when it is still held and lays out `project` the same
// (sameLayoutInputs), otherwise a new one.
std::shared_ptr<const BlockedLayout> sharedLayoutWithBlocks(const Project& project,
                                                            DisplayMode mode);

// Whether a break entry names an intermediate event, which the main diagram
// then draws as a transfer-out marker wherever it reaches it. Without one,
// layoutWithBlocks(project, DisplayMode::Full).main is
// layoutTree(project, DisplayMode::Full).
bool cutsOutBlocks(const Project& project);

} // namespace zorvi::ui
