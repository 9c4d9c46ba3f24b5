/*
 * Decides from a node and the running layout state whether an occurrence is expanded.
 */
#include "ui/layout/expansion_rules.hpp"

#include <algorithm>
#include <string>

namespace zorvi::ui {

// Returns the matching child rather than the local copy, which is destroyed on return and would
// leave the view dangling.
std::optional<std::string_view> conditionView(const Node& node) {
    const std::optional<std::string> condition = conditionOf(&node);
    if (!condition) return std::nullopt;
    const auto& children = node.children();
    const auto found = std::find(children.begin(), children.end(), *condition);
    if (found == children.end()) return std::nullopt;
    return *found;
}

// Without a condition every child compares unequal, so one child is enough.
bool hasInputs(const Node& node, std::optional<std::string_view> condition) {
    const auto& children = node.children();
    return std::any_of(children.begin(), children.end(),
                       [&](const std::string& child) { return child != condition; });
}

bool isCutOff(const Node& node, bool nested, std::size_t pathLength,
              const SubtreeContext& context) {
    const bool intermediate = node.kind() == NodeKind::Intermediate;
    if (!intermediate && !(node.kind() == NodeKind::Top && nested)) return false;
    if (intermediate && context.mode == DisplayMode::Transfer && context.seen.contains(node.id()))
        return true;
    // Both limits are inclusive: a counter of 6000 or a path of 500 identifiers still expands,
    // 6001 or 501 does not.
    return context.counter > maxLayoutInstances || pathLength > maxInstancePathLength;
}

} // namespace zorvi::ui
