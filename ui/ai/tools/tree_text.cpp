/*
 * Writes a tree as text in two passes. The first goes through the nodes in map order, renders a
 * line for each into one shared buffer and records the links between gates and children as
 * positions. The second walks breadth first from the top event over those positions, splits what
 * it reaches into gates and leaves, and copies their lines out in that order. A missing top event
 * ends the work before either pass.
 */
#include "ui/ai/tools/tree_text.hpp"

#include "ui/ai/tools/node_positions.hpp"
#include "ui/model/json_text.hpp"
#include "ui/model/labels.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace zorvi::ui::ai {
namespace {

// The raw type string for a type the system does not know.
std::string gateTypeText(const Node& gate) {
    // A type that is missing or not a string is treated as an empty one, so damaged data does not
    // throw here.
    const Json& stored = gate.gate();
    const auto type = stored.find("type");
    const std::string raw =
        type != stored.end() && type->is_string() ? type->get<std::string>() : std::string();
    const std::optional<std::string_view> label = gateTypeLabel(gateTypeFromString(raw));
    if (!label) return raw;
    const auto k = stored.find("k");
    // A vote gate with k 2 and three children starts with "2/3 " before its label. Without a
    // numeric k the plain label is used.
    if (raw == "vote" && k != stored.end() && k->is_number())
        return numberText(k->get<double>()) + "/" + std::to_string(gate.children().size()) + " " +
               std::string(*label);
    return std::string(*label);
}

void appendNamed(std::string& out, const Node& node) {
    out += node.id();
    out += "「";
    out += node.label();
    out += "」";
}

void appendStructureLine(std::string& out, const Project& project, const Node& gate) {
    out += gate.id() == project.topEventId ? "顶事件 " : "中间事件 ";
    appendNamed(out, gate);
    out += gateTypeText(gate);
    out += " → ";
    if (gate.children().empty()) out += "（无输入）";
    for (std::size_t i = 0; i < gate.children().size(); ++i) {
        if (i > 0) out += ", ";
        // Child ids are written as stored, so a child that names no node still shows here.
        out += gate.children()[i];
    }
    if (const std::optional<std::string> condition = conditionOf(&gate)) {
        out += "（条件：";
        // A condition that names no node is shown by its bare id, such as C9, instead of being
        // dropped.
        if (const Node* node = project.nodes.find(*condition))
            appendNamed(out, *node);
        else
            out += *condition;
        out += "）";
    }
}

void appendLeafLine(std::string& out, const Node& leaf) {
    appendNamed(out, leaf);
    out += kindLabel(leaf.kind());
    // A probability of 0 is still a value and is written; the q= part is missing only when the
    // leaf has none.
    if (const std::optional<double> prob = leaf.prob()) {
        out += " q=";
        appendJsonNumber(out, *prob);
    }
}

} // namespace

std::string numberText(double value) {
    std::string out;
    appendJsonNumber(out, value);
    return out;
}

std::string treeText(const Project& project) {
    const NodePositions positions(project.nodes);
    const std::optional<std::uint32_t> top = positions.find(project.topEventId);
    if (!top) return "（当前是空树，尚无顶事件）";

    // Every line and every link is read in map order, where the nodes lie
    // close together in memory; the walk then only moves numbers around.
    const std::size_t count = project.nodes.size();
    std::string lines;
    // Offsets into lines and children, one per node: node i owns the range from entry i up to
    // entry i + 1. With childStarts 0, 2, 2, 3, node 0 has children[0] and children[1], node 1 has
    // none and node 2 has children[2].
    std::vector<std::uint32_t> lineStarts;
    std::vector<std::uint32_t> childStarts;
    std::vector<std::uint32_t> children;
    std::vector<char> gates;
    lines.reserve(count * 64); // a typical line, so that the text is seldom copied
    lineStarts.reserve(count + 1);
    childStarts.reserve(count + 1);
    gates.reserve(count);
    for (const Node& node : project.nodes) {
        lineStarts.push_back(static_cast<std::uint32_t>(lines.size()));
        childStarts.push_back(static_cast<std::uint32_t>(children.size()));
        gates.push_back(node.isGate());
        if (!node.isGate()) {
            appendLeafLine(lines, node);
            continue;
        }
        appendStructureLine(lines, project, node);
        // Ids without a position are skipped, as the walk has nothing to visit for them.
        for (const std::string& child : node.children())
            if (const std::optional<std::uint32_t> position = positions.find(child))
                children.push_back(*position);
    }
    // One closing entry in both lists, so that the range of the last node has an end too.
    lineStarts.push_back(static_cast<std::uint32_t>(lines.size()));
    childStarts.push_back(static_cast<std::uint32_t>(children.size()));

    std::vector<char> visited(count, 0);
    std::vector<std::uint32_t> queue{*top};
    std::vector<std::uint32_t> gateOrder;
    std::vector<std::uint32_t> leafOrder;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const std::uint32_t node = queue[next];
        // A node is marked when taken from the queue, not when added, so one shared by two gates
        // can wait there twice. The second copy is dropped here, which also ends the walk if the
        // links form a cycle.
        if (visited[node]) continue;
        visited[node] = 1;
        // Leaves keep the order in which the walk first meets them, whatever their depth.
        if (!gates[node]) {
            leafOrder.push_back(node);
            continue;
        }
        gateOrder.push_back(node);
        for (std::uint32_t child = childStarts[node]; child < childStarts[node + 1]; ++child)
            if (!visited[children[child]]) queue.push_back(children[child]);
    }

    const auto line = [&](std::uint32_t node) {
        // A view into lines, which must not change from here on.
        return std::string_view(lines).substr(lineStarts[node],
                                              lineStarts[node + 1] - lineStarts[node]);
    };
    std::string text = "【结构】";
    // The extra count covers the line break before each node; the 64 bytes are for the headings.
    text.reserve(lines.size() + count + 64);
    for (const std::uint32_t gate : gateOrder) {
        text += '\n';
        text += line(gate);
    }
    if (leafOrder.empty()) return text;
    text += "\n\n【底事件】";
    for (const std::uint32_t leaf : leafOrder) {
        text += '\n';
        text += line(leaf);
    }
    return text;
}

} // namespace zorvi::ui::ai
