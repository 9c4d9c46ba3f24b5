#pragma once
// A compact notation for small documents in the editing tests. One string per
// node, in node-map order; the first node is the top event:
//
//   "T or M1 X1"       gate (T top, M intermediate) of type or, children M1 X1
//   "M1 vote2 X1 X2"   vote gate with k 2 ("vote" alone: no k)
//   "M1 and X1 +C1"    +C1: a child that is also the gate's condition
//   "M1 or X1 ?C1"     ?C1: a condition field that names no child
//   "X1 0.5"           leaf with a probability (X basic, D undeveloped, C conditional)
//   "X1 [标签]"        a label other than the identifier (the default label)
//
// describe() writes a document back in the same notation, numbers as the file
// would show them (1, not 1.0).

#include "ui/model/project.hpp"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvi::ui::testing {

inline NodeKind kindOf(const std::string& id) {
    switch (id.at(0)) {
    case 'T':
        return NodeKind::Top;
    case 'M':
        return NodeKind::Intermediate;
    case 'X':
        return NodeKind::Basic;
    case 'D':
        return NodeKind::Undeveloped;
    case 'C':
        return NodeKind::Conditional;
    default:
        throw std::invalid_argument("no kind for " + id);
    }
}

inline Node parseNode(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    const std::string& id = tokens.at(0);
    std::size_t next = 1;
    std::string label = id;
    if (next < tokens.size() && tokens[next].front() == '[') {
        const std::string& token = tokens[next++];
        label = token.substr(1, token.size() - 2);
    }
    Json object = Json::object();
    const NodeKind kind = kindOf(id);
    object["kind"] = std::string(toString(kind));
    object["id"] = id;
    object["label"] = label;
    if (kind == NodeKind::Top || kind == NodeKind::Intermediate) {
        const std::string type = tokens.at(next++);
        Json gate = Json::object();
        if (type.starts_with("vote")) {
            gate["type"] = "vote";
            if (type.size() > 4) gate["k"] = Json::parse(type.substr(4));
        } else {
            gate["type"] = type;
        }
        object["gate"] = gate;
        object["children"] = Json::array();
        for (; next < tokens.size(); ++next) {
            const std::string& token = tokens[next];
            if (token[0] == '+' || token[0] == '?') object["condition"] = token.substr(1);
            if (token[0] != '?')
                object["children"].push_back(token[0] == '+' ? token.substr(1) : token);
        }
    } else if (next < tokens.size()) {
        object["prob"] = Json::parse(tokens.at(next));
    }
    return Node(std::move(object));
}

// A k-of-n vote over ORs of shared events: with 40 inputs, from k = 5 its
// diagrams take megabytes, and with k = 8 its analysis takes a good part of a
// second (with 60 inputs, seconds) — long enough to be stopped half-way.
inline std::vector<std::string> wideVoteLines(int k, int n = 40) {
    std::vector<std::string> lines{"T vote" + std::to_string(k)};
    for (int g = 1; g <= n; ++g) {
        lines.front() += " M" + std::to_string(g);
        lines.push_back("M" + std::to_string(g) + " or X" + std::to_string(g) + " X" +
                        std::to_string(g + 1) + " X" + std::to_string(g * 7 % (n + 1) + 1));
    }
    for (int e = 1; e <= n + 1; ++e) lines.push_back("X" + std::to_string(e) + " 0.01");
    return lines;
}

inline Project doc(const std::vector<std::string>& lines) {
    Project project;
    project.meta = Json{{"name", "测试"}};
    project.layout = std::make_shared<const Json>(Json::object());
    for (const std::string& line : lines) project.nodes = project.nodes.set(parseNode(line));
    if (!lines.empty()) project.topEventId = parseNode(lines.front()).id();
    return project;
}

inline Project withBreaks(Project project, Breaks breaks) {
    project.breaks = std::move(breaks);
    return project;
}

inline std::string describe(const Node& node) {
    std::string out = node.id();
    if (node.label() != node.id()) out += " [" + node.label() + "]";
    const Json& json = node.json();
    if (node.isGate()) {
        const Json& gate = node.gate();
        out += " " + gate.value("type", std::string());
        if (gate.contains("k")) out += gate["k"].dump();
        const auto condition = node.conditionField();
        bool conditionListed = false;
        for (const std::string& child : node.children()) {
            conditionListed = conditionListed || condition == child;
            out += (condition == child ? " +" : " ") + child;
        }
        if (condition && !conditionListed) out += " ?" + *condition;
    } else if (json.contains("prob")) {
        out += " " + json["prob"].dump();
    }
    return out;
}

inline std::vector<std::string> describe(const Project& project) {
    std::vector<std::string> lines;
    for (const Node& node : project.nodes) lines.push_back(describe(node));
    return lines;
}

// "M1@280,0#1 M2@520,0#2", "" for an empty map and "none" without breaks.
inline std::string describeBreaks(const Project& project) {
    if (!project.breaks) return "none";
    std::string out;
    for (const auto& [id, block] : *project.breaks) {
        if (!out.empty()) out += " ";
        std::ostringstream entry;
        entry << id << "@" << block.x << "," << block.y << "#" << block.n;
        out += entry.str();
    }
    return out;
}

} // namespace zorvi::ui::testing
