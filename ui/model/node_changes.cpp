#include "ui/model/node_changes.hpp"

namespace zorvi::ui {

std::vector<std::string> changedNodeIds(const NodeMap& before, const NodeMap& after) {
    std::vector<std::string> changed;
    // A node in a place that differs may still be the same value elsewhere
    // (removed and set again, or the map renumbered): each id is asked once,
    // where `after` holds it, or where `before` held it if `after` has none.
    NodeMap::forEachDifference(before, after, [&](const Node* old, const Node* now) {
        if (now && before.find(now->id()) != now) changed.push_back(now->id());
        if (old && !after.contains(old->id())) changed.push_back(old->id());
    });
    return changed;
}

} // namespace zorvi::ui
