/*
 * Holds the tools that edit a single node and the one that resets the tree. Those for a single
 * node read their arguments, refuse with a reason when one is missing or does not fit the node,
 * and then wrap the project an editing operation returns. When the operation returns nothing, most
 * fall back to the incoming project, but add_condition fails, because it has to report the id of a
 * new node. clear_tree has no refusal and builds its top event directly.
 */
#include "ui/ai/tools/node_tools.hpp"

#include "ui/ai/tools/edit_outcome.hpp"
#include "ui/ai/tools/tool_args.hpp"
#include "ui/ai/tools/tree_text.hpp"
#include "ui/editing/operations.hpp"
#include "ui/model/labels.hpp"
#include "ui/text/trim.hpp"

#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

namespace zorvi::ui::ai {
namespace {

// Both bounds are included: 2.0 passes for 1 to 3, 2.5 does not. NaN fails the first comparison,
// and infinity fails a bound.
bool isWholeNumberIn(double value, double low, double high) {
    return std::trunc(value) == value && value >= low && value <= high;
}

} // namespace

ToolResult setGateTool(const Project& project, const Json& args) {
    const std::optional<std::string> id = stringArg(args, "id");
    const std::optional<std::string> gateArg = stringArg(args, "gate");
    if (!id || !gateArg) return editFailure(project, "set_gate 缺少 id/gate");
    const Node* node = project.nodes.find(*id);
    if (!isGate(node)) return editFailure(project, *id + " 不是门，不能设门类型");
    const std::optional<GateType> gate = offeredGateType(gateArg);
    if (!gate) return editFailure(project, "set_gate 的 gate 只能是 and、or 或 vote");
    // Stays empty for and and or, so a k sent along with them is ignored.
    std::optional<double> k;
    if (gate == GateType::Vote) {
        // The upper bound is the number of children, without the condition. With three children k
        // may be 1, 2 or 3; a gate without children has no valid k, so vote is refused there.
        const double n = static_cast<double>(node->children().size());
        k = numberArg(args, "k");
        if (!k || !isWholeNumberIn(*k, 1, n))
            return editFailure(project, "表决门 k 应为 1~" + numberText(n) + " 的整数");
    }
    Project next = setGateType(project, *id, *gate, k).value_or(project);
    return editSuccess(std::move(next), *id + " 设为" + std::string(*gateTypeLabel(*gate)));
}

ToolResult setProbTool(const Project& project, const Json& args) {
    const std::optional<std::string> id = stringArg(args, "id");
    const std::optional<double> prob = numberArg(args, "prob");
    if (!id || !prob) return editFailure(project, "set_prob 缺少 id/prob");
    const Node* node = project.nodes.find(*id);
    // The null test has to come first. An unknown id and a gate share this message, while a
    // condition event passes as a leaf.
    if (node == nullptr || node->isGate())
        return editFailure(project, *id + " 不是叶子事件，不能设概率");
    if (!isProbability(*prob)) return editFailure(project, "概率应在 0~1 之间");
    Project next = setProb(project, *id, *prob).value_or(project);
    return editSuccess(std::move(next), *id + " 概率设为 " + numberText(*prob));
}

ToolResult renameTool(const Project& project, const Json& args) {
    const std::optional<std::string> id = stringArg(args, "id");
    const std::optional<std::string> label = stringArg(args, "label");
    if (!id || !label) return editFailure(project, "rename 缺少 id/label");
    if (!project.nodes.contains(*id)) return editFailure(project, "找不到节点 " + *id);
    Project next = rename(project, *id, *label).value_or(project);
    return editSuccess(std::move(next), *id + " 改名为「" + *label + "」");
}

ToolResult addConditionTool(const Project& project, const Json& args) {
    const std::optional<std::string> id = stringArg(args, "id");
    if (!id) return editFailure(project, "add_condition 缺少 id");
    const Node* node = project.nodes.find(*id);
    if (!isGate(node)) return editFailure(project, *id + " 不是门，不能加条件事件");
    if (conditionOf(node)) return editFailure(project, *id + " 已有条件事件");
    const std::optional<Project> next = addCondition(project, *id);
    // The operation returns only a project, so the new node's id is found by comparing the maps
    // before and after.
    const std::optional<std::string> conditionId =
        next ? firstNewId(project.nodes, next->nodes) : std::nullopt;
    if (!conditionId) return editFailure(project, "加条件事件失败");
    ToolResult result = editSuccess(*next, "给 " + *id + " 加条件事件 → " + *conditionId);
    result.id = conditionId;
    return result;
}

ToolResult deleteTool(const Project& project, const Json& args) {
    const std::optional<std::string> id = stringArg(args, "id");
    if (!id) return editFailure(project, "delete 缺少 id");
    if (*id == project.topEventId) return editFailure(project, "不能删除顶事件");
    // Points into the incoming project, which the deletion leaves alone, so the label can still be
    // read for the summary afterwards.
    const Node* node = project.nodes.find(*id);
    if (node == nullptr) return editFailure(project, "找不到节点 " + *id);
    Project next = deleteNode(project, *id).value_or(project);
    return editSuccess(std::move(next), "删除 " + *id + "「" + node->label() + "」及其子树");
}

ToolResult clearTreeTool(const Project& project, const Json& args) {
    const std::optional<std::string> topLabel = stringArg(args, "top_label");
    // A missing label and one that is empty after trimming both end in the default name below.
    std::string name(topLabel ? trimSpace(*topLabel) : std::string_view());
    if (name.empty()) name = "顶事件";
    Json top = Json::object();
    top["kind"] = "top";
    top["id"] = "T";
    top["label"] = name;
    top["gate"] = Json{{"type", "or"}};
    top["children"] = Json::array();
    // Meta and break entries stay; the loop's commit drops the breaks that
    // name no intermediate event any more.
    Project next = project;
    // Has to match the id of the node built above, the only one left in the map. Otherwise the
    // project would name a top event it does not contain.
    next.topEventId = "T";
    next.nodes = NodeMap().set(Node(std::move(top)));
    // The layout is held through a pointer to const, so it is replaced by an empty object rather
    // than emptied in place, and the incoming project keeps its own.
    next.layout = std::make_shared<const Json>(Json::object());
    ToolResult result = editSuccess(std::move(next), "清空事故树，重置为空顶事件「" + name + "」");
    result.id = "T";
    return result;
}

} // namespace zorvi::ui::ai
