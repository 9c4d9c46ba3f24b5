/*
 * Adds a new event under a gate, or under a leaf that is first turned into a gate. Missing
 * arguments and an out-of-range probability are refused before any edit, and a refusal returns the
 * project that came in, so a promotion already made is dropped when the child cannot be created.
 * The edit is a chain of new Project values: promotion, child, label, then gate type or
 * probability. The result carries the child's id and, after a promotion, the parent's old and new
 * id.
 */
#include "ui/ai/tools/add_child_tool.hpp"

#include "ui/ai/tools/edit_outcome.hpp"
#include "ui/ai/tools/tool_args.hpp"
#include "ui/editing/operations.hpp"

#include <utility>

namespace zorvi::ui::ai {
namespace {

struct Promotion {
    Project project;
    std::string gateId;
};

// The leaf gives way to an OR gate with its label, standing in the leaf's
// place among every parent's children; its probability goes with it.
Promotion promoteLeaf(const Project& project, const Node& leaf) {
    // Chosen while the leaf is still in the map, so the gate's id differs from the leaf's. With M1
    // to M3 taken it is M4.
    const std::string gateId = nextFreeId(project.nodes, "M");
    NodeMap nodes = project.nodes.erase(leaf.id());
    for (const Node& node : project.nodes) {
        if (!node.isGate()) continue;
        bool changed = false;
        Json children = Json::array();
        for (const std::string& child : node.children()) {
            changed = changed || child == leaf.id();
            children.push_back(child == leaf.id() ? gateId : child);
        }
        // A gate can name the leaf as its condition as well as list it as a child. Both references
        // have to change, or the gate would point at an erased id.
        const bool isCondition = node.conditionField() == leaf.id();
        if (!changed && !isCondition) continue;
        Node next = node.with("children", std::move(children));
        if (isCondition) next = next.with("condition", gateId);
        nodes = nodes.set(std::move(next));
    }
    Json gate = Json::object();
    gate["kind"] = "intermediate";
    gate["id"] = gateId;
    gate["label"] = leaf.label();
    gate["gate"] = Json{{"type", "or"}};
    gate["children"] = Json::array();
    Project promoted = project;
    promoted.nodes = nodes.set(Node(std::move(gate)));
    return {std::move(promoted), gateId};
}

} // namespace

ToolResult addChildTool(const Project& project, const Json& args) {
    const std::optional<std::string> parentArg = stringArg(args, "parent");
    const std::optional<std::string> label = stringArg(args, "label");
    const std::optional<std::string> kindArg = stringArg(args, "kind");
    if (!parentArg || !label || !kindArg)
        return editFailure(project, "add_child 缺少 parent/label/kind");
    const bool intermediate = kindArg == "intermediate";
    const std::optional<double> prob = numberArg(args, "prob");
    // Checked before anything changes: such a probability could not be saved.
    if (!intermediate && prob && !isProbability(*prob))
        return editFailure(project, "概率应在 0~1 之间");
    const Node* parentNode = project.nodes.find(*parentArg);
    if (parentNode == nullptr) return editFailure(project, "找不到节点 " + *parentArg);

    // Edits go into this copy. `parentNode` keeps pointing into `project`, so the old leaf's label
    // is still readable for the summary after a promotion.
    Project next = project;
    std::string parent = *parentArg;
    std::optional<Renamed> renamed;
    if (!parentNode->isGate()) {
        if (parentNode->kind() == NodeKind::Conditional)
            return editFailure(project, parent + " 是条件事件，不能加子事件");
        Promotion promotion = promoteLeaf(project, *parentNode);
        next = std::move(promotion.project);
        parent = promotion.gateId;
        renamed = Renamed{*parentArg, parent};
    }

    const std::optional<NodeKind> kind = nodeKindFromString(*kindArg);
    const std::optional<Project> added = kind ? addChild(next, parent, *kind) : std::nullopt;
    // Compared with `next`, not `project`: after a promotion the new gate is already in `next` and
    // cannot be mistaken for the child. This also finds a child that takes over the promoted
    // leaf's freed id.
    const std::optional<std::string> childId =
        added ? firstNewId(next.nodes, added->nodes) : std::nullopt;
    if (!childId) return editFailure(project, "新增失败");
    next = rename(*added, *childId, *label).value_or(*added);

    const std::optional<GateType> gate = offeredGateType(stringArg(args, "gate"));
    if (intermediate && gate) {
        std::optional<double> k;
        if (gate == GateType::Vote) {
            k = numberArg(args, "k");
            if (k == 0.0) k.reset(); // k 0 means none given
        }
        next = setGateType(next, *childId, *gate, k).value_or(next);
    }
    // Tests presence, not value, so a probability of 0 is stored too.
    if (!intermediate && prob) next = setProb(next, *childId, *prob).value_or(next);

    std::string summary = "加子事件「" + *label + "」→ " + *childId;
    if (renamed)
        summary = "展开 " + renamed->from + "「" + parentNode->label() + "」→ 中间事件 " +
                  renamed->to + "，" + summary;
    ToolResult result = editSuccess(std::move(next), std::move(summary));
    result.id = childId;
    result.renamed = std::move(renamed);
    return result;
}

} // namespace zorvi::ui::ai
