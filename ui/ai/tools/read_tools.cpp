/*
 * Answers the model's questions about the document and leaves the project out of the result. For
 * one node, the parents and children are collected once as JSON arrays and used twice, as text in
 * the summary and as data. For the whole tree, the text goes into the data, and the summary is a
 * fixed line.
 */
#include "ui/ai/tools/read_tools.hpp"

#include "ui/ai/tools/tool_args.hpp"
#include "ui/ai/tools/tree_text.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

namespace zorvi::ui::ai {
namespace {

// "{id}「{label}」" items joined by "、", or `none`.
std::string listText(const Json& items, std::string_view none) {
    if (items.empty()) return std::string(none);
    std::string text;
    for (const Json& item : items) {
        if (!text.empty()) text += "、";
        text += item["id"].get<std::string>() + "「" + item["label"].get<std::string>() + "」";
    }
    return text;
}

// Scans the whole node map, since this looks for links from the child's side. A shared node gets
// one entry for each gate that lists it, in map order; a gate that holds it just as a condition is
// left out.
Json parentsOf(const Project& project, const std::string& id) {
    Json parents = Json::array();
    for (const Node& node : project.nodes) {
        const auto& children = node.children();
        if (node.isGate() && std::find(children.begin(), children.end(), id) != children.end())
            parents.push_back(Json{{"id", node.id()}, {"label", node.label()}});
    }
    return parents;
}

Json childrenOf(const Project& project, const Node& node) {
    Json children = Json::array();
    for (const std::string& childId : inputsOf(&node)) {
        // An id that names no node is still listed, with the label ? and the kind unknown, so that
        // a broken link stays visible.
        const Node* child = project.nodes.find(childId);
        children.push_back(
            Json{{"id", childId},
                 {"label", child ? child->label() : std::string("?")},
                 {"kind", child ? std::string(toString(child->kind())) : std::string("unknown")}});
    }
    return children;
}

} // namespace

ToolResult nodeInfo(const Project& project, const ParsedToolCall& call) {
    const std::string id = textArg(call.args, "id").value_or("");
    const Node* node = project.nodes.find(id);
    ToolResult result;
    // This branch leaves `ok` at its default; the flag is set only once the node has been found
    // and described.
    if (node == nullptr) {
        result.summary = "找不到节点 " + id;
        result.error = result.summary;
        return result;
    }
    Json parents = parentsOf(project, id);
    Json children = childrenOf(project, *node);
    // Has to be built before the two arrays are moved into `data` below.
    const std::string summary = id + "「" + node->label() + "」父：" +
                                listText(parents, "（无父节点 / 游离节点）") + "；子：" +
                                listText(children, "（无子节点）");
    Json data = Json::object();
    data["id"] = id;
    data["label"] = node->label();
    data["kind"] = toString(node->kind());
    if (node->isGate()) data["gate"] = node->gate();
    // The stored value is copied as it is. Without one the key is left out, so the model can tell
    // a missing probability from 0.
    if (const auto prob = node->json().find("prob"); prob != node->json().end())
        data["prob"] = *prob;
    if (const std::optional<std::string> condition = conditionOf(node))
        data["condition"] = *condition;
    data["parents"] = std::move(parents);
    data["children"] = std::move(children);
    result.ok = true;
    result.summary = summary;
    result.data = std::move(data);
    return result;
}

ToolResult getTreeResult(const Project& project) {
    ToolResult result;
    result.ok = true;
    result.summary = "查看当前完整事故树";
    result.data = Json{{"tree", treeText(project)}};
    return result;
}

} // namespace zorvi::ui::ai
