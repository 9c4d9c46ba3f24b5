#pragma once
// One layout of a document for all the views of it: the first to ask lays it
// out, and the others are handed the same result as long as someone still
// holds it. After an edit that moves something, the diagrams it left alone
// are taken from the layout before.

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

} // namespace zorvi::ui
