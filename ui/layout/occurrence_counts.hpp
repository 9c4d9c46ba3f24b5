#pragma once
// How many times a node is drawn with every shared sub-tree drawn out: its
// instances in layoutTree(project, DisplayMode::Full), found by walking the
// tree with the layout's own rules (its limits included) without placing
// anything, spelling out a path or keeping a map.

#include "ui/model/project.hpp"

#include <string_view>

namespace zorvi::ui {

int drawnOutCount(const Project& project, std::string_view id);

} // namespace zorvi::ui
