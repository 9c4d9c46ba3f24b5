#pragma once
// Which occurrences a layout expands: the rules shared by the layout itself
// and by the count of occurrences that stands in for one.

#include "ui/layout/layout_subtree.hpp"
#include "ui/model/project.hpp"

#include <cstddef>
#include <optional>
#include <string_view>

namespace zorvi::ui {

// The gate's condition (conditionOf's rule) as a view into its children.
std::optional<std::string_view> conditionView(const Node& node);

// Whether the gate has children besides its condition.
bool hasInputs(const Node& node, std::optional<std::string_view> condition);

// Intermediate events past the limits, or already drawn in transfer mode,
// become references. A nested node of kind top is held to the same limits:
// it is not the layout's top event, and exempting it would let a crafted file
// expand without bound. `nested` is false for the occurrence a layout starts
// from; `pathLength` counts the top event.
bool isCutOff(const Node& node, bool nested, std::size_t pathLength, const SubtreeContext& context);

} // namespace zorvi::ui
