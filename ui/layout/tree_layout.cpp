#include "ui/layout/tree_layout.hpp"

#include "ui/layout/layout_subtree.hpp"
#include "ui/layout/path_to.hpp"
#include "ui/model/node_changes.hpp"
#include "ui/model/spread_jobs.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace zorvi::ui {

TreeLayout layoutTree(const Project& project, DisplayMode mode) {
    if (!project.nodes.contains(project.topEventId)) return {};
    SubtreeContext context{.nodes = project.nodes, .mode = mode};
    return normalizeLayout(layoutSubtree({project.topEventId}, context));
}

namespace {

// The break entries that cut something out, in document order: those naming
// an intermediate event, each id once. Entries for events that are gone or no
// longer intermediate are left for the next edit to remove; they cut nothing
// out.
struct CutOut {
    std::vector<std::string_view> order;
    std::vector<const BreakBlock*> entries;
    std::unordered_set<std::string_view> set;
};

CutOut cutOut(const Project& project) {
    CutOut cut;
    if (!project.breaks) return cut;
    for (const auto& [id, block] : *project.breaks) {
        const Node* node = project.nodes.find(id);
        if (node != nullptr && node->kind() == NodeKind::Intermediate &&
            cut.set.insert(id).second) {
            cut.order.push_back(id);
            cut.entries.push_back(&block);
        }
    }
    return cut;
}

// A diagram laid out before, to take as it is when what it was made from is
// the same; every node the layout reads is one it draws, so a diagram that
// draws no changed node is laid out the same.
struct Reusable {
    const BlockedLayout& layout;
    std::unordered_set<std::string_view> changed; // ids whose node differs
    bool sameCuts = false;                        // the same events cut out

    bool drawsNoChange(const TreeLayout& diagram) const {
        return std::none_of(diagram.instances.begin(), diagram.instances.end(),
                            [&](const LayoutInstance& i) { return changed.contains(i.nodeId); });
    }
    // The instances of the block of `id` before, or 0 for none.
    std::size_t sizeOf(std::string_view id) const {
        for (const LayoutBlock& block : layout.blocks)
            if (block.nodeId == id) return block.layout.instances.size();
        return 0;
    }
    const TreeLayout* main() const {
        return sameCuts && drawsNoChange(layout.main) ? &layout.main : nullptr;
    }
    // The block of `id` when its root is reached by the same path.
    const TreeLayout* block(std::string_view id, const std::vector<std::string>& path) const {
        if (!sameCuts) return nullptr;
        for (const LayoutBlock& block : layout.blocks)
            if (block.nodeId == id && !block.layout.instances.empty() &&
                block.layout.instances.front().path == path && drawsNoChange(block.layout))
                return &block.layout;
        return nullptr;
    }
};

BlockedLayout blockedLayout(const Project& project, DisplayMode mode, bool compact,
                            const Reusable* previous) {
    BlockedLayout result;
    if (!project.nodes.contains(project.topEventId)) return result;
    const LayoutMetrics metrics = compact ? compactMetrics : standardMetrics;
    const CutOut cut = cutOut(project);
    const std::vector<std::string> topPath{project.topEventId};

    // A diagram to lay out: the main one (no root of its own) or a block.
    struct Pending {
        TreeLayout* out;
        const std::vector<std::string>* path;
        std::optional<std::string_view> blockRoot;
        std::size_t size; // a guess of the work: its instances the last time
    };
    // Without a layout before, every diagram counts the same.
    const auto guess = [&](std::size_t before) { return previous ? before : occurrencesPerThread; };
    std::vector<Pending> pending;
    if (const TreeLayout* kept = previous ? previous->main() : nullptr)
        result.main = *kept;
    else
        pending.push_back({&result.main, &topPath, std::nullopt,
                           guess(previous ? previous->layout.main.instances.size() : 0)});

    const auto paths = pathsTo(project.nodes, project.topEventId, cut.order);
    std::size_t reachable = 0;
    for (const auto& path : paths) reachable += path ? 1 : 0;
    result.blocks.reserve(reachable); // the pending diagrams point into it
    for (std::size_t i = 0; i < cut.order.size(); ++i) {
        if (!paths[i]) continue; // unreachable: no block
        const BreakBlock& entry = *cut.entries[i];
        LayoutBlock& block = result.blocks.emplace_back(
            LayoutBlock{std::string(cut.order[i]), entry.n, entry.x, entry.y, {}});
        if (const TreeLayout* kept =
                previous ? previous->block(cut.order[i], *paths[i]) : nullptr) {
            block.layout = *kept;
            continue;
        }
        pending.push_back({&block.layout, &*paths[i], cut.order[i],
                           guess(previous ? previous->sizeOf(cut.order[i]) : 0)});
    }

    // The diagrams are independent: spread over the cores.
    std::vector<SizedJob> jobs;
    for (std::size_t j = 0; j < pending.size(); ++j) jobs.push_back({j, pending[j].size});
    runSpread(std::move(jobs), occurrencesPerThread, [&](std::size_t j) {
        const Pending& diagram = pending[j];
        SubtreeContext context{.nodes = project.nodes,
                               .mode = mode,
                               .breakSet = &cut.set,
                               .blockRoot = diagram.blockRoot,
                               .metrics = metrics};
        *diagram.out = normalizeLayout(layoutSubtree(*diagram.path, context));
    });
    std::stable_sort(result.blocks.begin(), result.blocks.end(),
                     [](const LayoutBlock& a, const LayoutBlock& b) { return a.n < b.n; });
    return result;
}

} // namespace

BlockedLayout layoutWithBlocks(const Project& project, DisplayMode mode, bool compact) {
    return blockedLayout(project, mode, compact, nullptr);
}

BlockedLayout relayoutWithBlocks(const Project& before, const BlockedLayout& previous,
                                 const Project& project, DisplayMode mode, bool compact) {
    Reusable reusable{previous, {}, before.topEventId == project.topEventId};
    const std::vector<std::string> changed = changedNodeIds(before.nodes, project.nodes);
    reusable.changed.insert(changed.begin(), changed.end());
    if (reusable.sameCuts) reusable.sameCuts = cutOut(before).set == cutOut(project).set;
    return blockedLayout(project, mode, compact, &reusable);
}

std::vector<LayoutInstance> flattenLayout(const BlockedLayout& layout) {
    std::size_t total = layout.main.instances.size();
    for (const LayoutBlock& block : layout.blocks) total += block.layout.instances.size();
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
