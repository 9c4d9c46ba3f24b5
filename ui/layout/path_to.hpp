#pragma once
// Instance paths found by a breadth-first search from the top event: the
// shortest path, and among equally short ones the one through earlier children.

#include "ui/model/node_map.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui {

using InstancePath = std::vector<std::string>;

// None when `targetId` cannot be reached from `topId`.
std::optional<InstancePath> pathTo(const NodeMap& nodes, std::string_view topId,
                                   std::string_view targetId);

// pathTo for several targets with one search; one answer per target, in order.
std::vector<std::optional<InstancePath>> pathsTo(const NodeMap& nodes, std::string_view topId,
                                                 const std::vector<std::string_view>& targetIds);

} // namespace zorvi::ui
