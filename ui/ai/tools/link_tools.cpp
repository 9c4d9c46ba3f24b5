/*
 * Hangs an existing node under another gate. Both tools start with checkPlacement, which yields
 * either a refusal or a Placement, and then test for a cycle before an editing operation builds
 * the new project. move takes the node away from its first parent, while link_existing keeps the
 * present parents and adds one.
 */
#include "ui/ai/tools/link_tools.hpp"

#include "ui/ai/tools/edit_outcome.hpp"
#include "ui/ai/tools/tool_args.hpp"
#include "ui/editing/operations.hpp"

#include <algorithm>
#include <utility>
#include <variant>

namespace zorvi::ui::ai {
namespace {

bool hasChild(const Node& gate, const std::string& id) {
    return std::find(gate.children().begin(), gate.children().end(), id) != gate.children().end();
}

// The first gate in node-map order that lists the node; a shared node moves
// away from that one only.
const Node* firstParentOf(const Project& project, const std::string& id) {
    // Looks at child lists only, so a gate that names the node just as its condition does not
    // count as a parent.
    for (const Node& node : project.nodes)
        if (node.isGate() && hasChild(node, id)) return &node;
    return nullptr;
}

// `target` points into the project that was checked, so a Placement must not outlive that project.
struct Placement {
    std::string id;
    std::string newParent;
    const Node* target;
};

// The checks move and link_existing share, in their order; the refusal or the place.
std::variant<ToolResult, Placement> checkPlacement(const Project& project, const Json& args,
                                                   const std::string& tool) {
    const std::optional<std::string> id = stringArg(args, "id");
    const std::optional<std::string> newParent = stringArg(args, "new_parent");
    if (!id || !newParent) return editFailure(project, tool + " 缺少 id/new_parent");
    if (!project.nodes.contains(*id)) return editFailure(project, "找不到节点 " + *id);
    const Node* target = project.nodes.find(*newParent);
    if (!isGate(target)) return editFailure(project, *newParent + " 不是门");
    return Placement{*id, *newParent, target};
}

// A gate inside the node's own subtree cannot take the node. If M1 lists M3, putting M1 under M3
// would make M1 its own descendant.
bool wouldCycle(const Project& project, const Placement& place) {
    return descendants(project, place.id).contains(place.newParent);
}

} // namespace

ToolResult moveTool(const Project& project, const Json& args) {
    auto checked = checkPlacement(project, args, "move");
    if (ToolResult* refusal = std::get_if<ToolResult>(&checked)) return std::move(*refusal);
    // A reference into `checked`, which therefore has to stay in scope until the function returns.
    const Placement& place = std::get<Placement>(checked);
    if (wouldCycle(project, place))
        return editFailure(project,
                           "会形成环：" + place.newParent + " 在 " + place.id + " 的子树里");
    // A node that no gate lists has no parent to move from, so it is linked to the new gate
    // instead.
    const Node* oldParent = firstParentOf(project, place.id);
    const std::optional<Project> next =
        oldParent ? moveChild(project, oldParent->id(), place.id, place.newParent)
                  : link(project, place.newParent, place.id);
    if (!next) return editFailure(project, "移动无效（可能已是该门的子或成环）");
    return editSuccess(*next, "将 " + place.id + " 移到 " + place.newParent + " 下");
}

ToolResult linkExistingTool(const Project& project, const Json& args) {
    auto checked = checkPlacement(project, args, "link_existing");
    if (ToolResult* refusal = std::get_if<ToolResult>(&checked)) return std::move(*refusal);
    const Placement& place = std::get<Placement>(checked);
    // Tested ahead of the operation so that the model learns the exact reason instead of the
    // general refusal at the end.
    if (hasChild(*place.target, place.id))
        return editFailure(project,
                           place.id + " 已经是 " + place.newParent + " 的直接子节点，无需再挂");
    if (wouldCycle(project, place))
        return editFailure(project, "会形成环：" + place.newParent + " 在 " + place.id +
                                        " 的子树里，不能把 " + place.id + " 挂到它下面");
    const std::optional<Project> next = link(project, place.newParent, place.id);
    if (!next)
        return editFailure(project, "无法把 " + place.id + " 挂到 " + place.newParent + " 下");
    return editSuccess(*next, place.id + " 作为共享节点挂到 " + place.newParent + " 下");
}

} // namespace zorvi::ui::ai
