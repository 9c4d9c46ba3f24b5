#include "ui/ai/tools/tree_text.hpp"

#include "ui/model/json_text.hpp"
#include "ui/model/labels.hpp"

#include <deque>
#include <string_view>
#include <unordered_set>

namespace zorvi::ui::ai {
namespace {

// The raw type string for a type the system does not know.
std::string gateTypeText(const Node& gate) {
    const Json& stored = gate.gate();
    const auto type = stored.find("type");
    const std::string raw =
        type != stored.end() && type->is_string() ? type->get<std::string>() : std::string();
    const std::optional<std::string_view> label = gateTypeLabel(gateTypeFromString(raw));
    if (!label) return raw;
    const auto k = stored.find("k");
    if (raw == "vote" && k != stored.end() && k->is_number())
        return numberText(k->get<double>()) + "/" + std::to_string(gate.children().size()) + " " +
               std::string(*label);
    return std::string(*label);
}

void appendStructureLine(std::string& out, const Project& project, const Node& gate) {
    out += gate.id() == project.topEventId ? "顶事件 " : "中间事件 ";
    out += gate.id() + "「" + gate.label() + "」" + gateTypeText(gate) + " → ";
    if (gate.children().empty()) out += "（无输入）";
    for (std::size_t i = 0; i < gate.children().size(); ++i) {
        if (i > 0) out += ", ";
        out += gate.children()[i];
    }
    if (const std::optional<std::string> condition = conditionOf(&gate)) {
        out += "（条件：" + *condition;
        if (const Node* node = project.nodes.find(*condition)) out += "「" + node->label() + "」";
        out += "）";
    }
}

void appendLeafLine(std::string& out, const Node& leaf) {
    out += leaf.id() + "「" + leaf.label() + "」";
    out += kindLabel(leaf.kind());
    if (const std::optional<double> prob = leaf.prob()) out += " q=" + numberText(*prob);
}

} // namespace

std::string numberText(double value) {
    std::string out;
    appendJsonNumber(out, value);
    return out;
}

std::string treeText(const Project& project) {
    if (!project.nodes.contains(project.topEventId)) return "（当前是空树，尚无顶事件）";
    std::string structure = "【结构】";
    std::string leaves;
    std::unordered_set<const Node*> visited;
    std::deque<std::string_view> queue{project.topEventId};
    while (!queue.empty()) {
        const Node* node = project.nodes.find(queue.front());
        queue.pop_front();
        if (node == nullptr || !visited.insert(node).second) continue;
        if (node->isGate()) {
            structure += '\n';
            appendStructureLine(structure, project, *node);
            for (const std::string& child : node->children())
                if (const Node* next = project.nodes.find(child); next && !visited.contains(next))
                    queue.push_back(child);
        } else {
            leaves += '\n';
            appendLeafLine(leaves, *node);
        }
    }
    if (leaves.empty()) return structure;
    return structure + "\n\n【底事件】" + leaves;
}

} // namespace zorvi::ui::ai
