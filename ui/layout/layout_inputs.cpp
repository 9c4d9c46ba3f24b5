#include "ui/layout/layout_inputs.hpp"

namespace zorvi::ui {

bool sameLayoutInputs(const Project& a, const Project& b) {
    if (a.topEventId != b.topEventId || a.breaks != b.breaks || a.nodes.size() != b.nodes.size())
        return false;
    // Nodes in the same places, which differ only where nothing that lays
    // them out does (a document renumbered by a rebuild lays out anew).
    bool same = true;
    NodeMap::forEachDifference(a.nodes, b.nodes, [&](const Node* node, const Node* counterpart) {
        same = same && node && counterpart && node->id() == counterpart->id() &&
               node->kind() == counterpart->kind() && node->children() == counterpart->children() &&
               conditionOf(node) == conditionOf(counterpart);
    });
    return same;
}

} // namespace zorvi::ui
