#include "ui/layout/layout_inputs.hpp"

namespace zorvi::ui {

bool sameLayoutInputs(const Project& a, const Project& b) {
    if (a.topEventId != b.topEventId || a.breaks != b.breaks || a.nodes.size() != b.nodes.size())
        return false;
    auto other = b.nodes.begin();
    for (const Node& node : a.nodes) {
        const Node& counterpart = *other++;
        if (&node == &counterpart) continue;
        if (node.id() != counterpart.id() || node.kind() != counterpart.kind() ||
            node.children() != counterpart.children() ||
            conditionOf(&node) != conditionOf(&counterpart))
            return false;
    }
    return true;
}

} // namespace zorvi::ui
