#pragma once
// How many times each node is drawn with every shared sub-tree drawn out:
// the instances of layoutTree(project, DisplayMode::Full) per node id, found
// by walking the tree with the layout's own rules (its limits included)
// without placing anything or spelling out a path.

#include "ui/model/project.hpp"

#include <string>
#include <unordered_map>

namespace zorvi::ui {

std::unordered_map<std::string, int> drawnOutCounts(const Project& project);

} // namespace zorvi::ui
