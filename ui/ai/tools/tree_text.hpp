#pragma once
// The plain-text snapshot of a tree that the assistant reads: gates with
// their inputs, then the leaves with their probabilities.

#include "ui/model/project.hpp"

#include <string>

namespace zorvi::ui::ai {

// Breadth first from the top event; nodes the top event does not reach are
// left out.
std::string treeText(const Project& project);

// A number as the snapshot writes it: the shortest form that reads back as the
// same value, in exponent form below one millionth (1e-7).
std::string numberText(double value);

} // namespace zorvi::ui::ai
