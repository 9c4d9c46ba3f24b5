#include "ui/layout/tree_layout.hpp"

#include "ui/layout/layout_subtree.hpp"
#include "ui/layout/path_to.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace zorvi::ui {

TreeLayout layoutTree(const Project& project, DisplayMode mode) {
    if (!project.nodes.contains(project.topEventId)) return {};
    SubtreeContext context{.nodes = project.nodes, .mode = mode};
    return normalizeLayout(layoutSubtree({project.topEventId}, context));
}

BlockedLayout layoutWithBlocks(const Project& project, DisplayMode mode, bool compact) {
    BlockedLayout result;
    if (!project.nodes.contains(project.topEventId)) return result;
    const LayoutMetrics metrics = compact ? compactMetrics : standardMetrics;

    // Entries for events that are gone or no longer intermediate are left
    // for the next edit to remove; they cut nothing out.
    std::vector<std::string_view> order;
    std::vector<const BreakBlock*> entries;
    std::unordered_set<std::string_view> breakSet;
    if (project.breaks) {
        for (const auto& [id, block] : *project.breaks) {
            const Node* node = project.nodes.find(id);
            if (node != nullptr && node->kind() == NodeKind::Intermediate &&
                breakSet.insert(id).second) {
                order.push_back(id);
                entries.push_back(&block);
            }
        }
    }

    SubtreeContext mainContext{
        .nodes = project.nodes, .mode = mode, .breakSet = &breakSet, .metrics = metrics};
    result.main = normalizeLayout(layoutSubtree({project.topEventId}, mainContext));

    const auto paths = pathsTo(project.nodes, project.topEventId, order);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!paths[i]) continue; // unreachable: no block
        SubtreeContext context{.nodes = project.nodes,
                               .mode = mode,
                               .breakSet = &breakSet,
                               .blockRoot = order[i],
                               .metrics = metrics};
        const BreakBlock& entry = *entries[i];
        result.blocks.push_back({std::string(order[i]), entry.n, entry.x, entry.y,
                                 normalizeLayout(layoutSubtree(*paths[i], context))});
    }
    std::stable_sort(result.blocks.begin(), result.blocks.end(),
                     [](const LayoutBlock& a, const LayoutBlock& b) { return a.n < b.n; });
    return result;
}

std::vector<LayoutInstance> flattenLayout(const BlockedLayout& layout) {
    std::size_t total = layout.main.instances.size();
    for (const LayoutBlock& block : layout.blocks)
        total += block.layout.instances.size();
    std::vector<LayoutInstance> all;
    all.reserve(total);
    all.insert(all.end(), layout.main.instances.begin(), layout.main.instances.end());
    for (const LayoutBlock& block : layout.blocks) {
        for (LayoutInstance instance : block.layout.instances) {
            instance.x += block.x;
            instance.y += block.y;
            all.push_back(std::move(instance));
        }
    }
    return all;
}

} // namespace zorvi::ui
