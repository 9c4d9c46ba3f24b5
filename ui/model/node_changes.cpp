#include "ui/model/node_changes.hpp"

namespace zorvi::ui {

std::vector<std::string> changedNodeIds(const NodeMap& before, const NodeMap& after) {
    std::vector<std::string> changed;
    auto old = before.begin();
    for (auto now = after.begin(); now != after.end(); ++now) {
        // Ids removed since stand where the walk of `before` has got to.
        while (old != before.end() && old->id() != now->id() && !after.contains(old->id())) {
            changed.push_back(old->id());
            ++old;
        }
        if (old != before.end() && old->id() == now->id()) {
            if (&*old != &*now) changed.push_back(now->id());
            ++old;
        } else if (before.find(now->id()) != &*now) { // added, or out of order
            changed.push_back(now->id());
        }
    }
    // The rest of `before`: removed, or met out of order above.
    for (; old != before.end(); ++old)
        if (!after.contains(old->id())) changed.push_back(old->id());
    return changed;
}

} // namespace zorvi::ui
