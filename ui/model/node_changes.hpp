#pragma once
// Which nodes an edit touched: the ids whose node is not the same value in
// two versions of a document's node map (changed, added or removed). The maps
// share every node an edit left alone, and all the structure around them, so
// this compares only the places whose structure differs.

#include "ui/model/node_map.hpp"

#include <string>
#include <vector>

namespace zorvi::ui {

// In no particular order, each id once.
std::vector<std::string> changedNodeIds(const NodeMap& before, const NodeMap& after);

} // namespace zorvi::ui
