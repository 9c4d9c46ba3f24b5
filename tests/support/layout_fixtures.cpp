/*
 * Turns a one-line text into a project and a computed layout back into text, so that tests can
 * state both as strings. Parsing takes two passes: the clauses create the gates and note each
 * child they mention, then mentioned names without a clause become leaves.
 */
#include "tests/support/layout_fixtures.hpp"

#include <iomanip>
#include <sstream>

namespace zorvi::ui::testing {
namespace {

// Empty parts in the middle are kept, but a separator at the very end adds none, so "a;b;" gives
// two parts.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

const char* leafKind(const std::string& id) {
    switch (id.front()) {
    case 'C':
        return "conditional";
    case 'D':
        return "undeveloped";
    default:
        return "basic";
    }
}

} // namespace

// Each clause needs a name and a colon; a blank clause between semicolons makes at(0) throw.
Project tree(const std::string& text) {
    Project project;
    std::vector<std::string> referenced;
    for (const std::string& clause : split(text, ';')) {
        const auto colon = clause.find(':');
        const std::string id = words(clause.substr(0, colon)).at(0);
        Json children = Json::array();
        Json gate = {{"kind", project.topEventId.empty() ? "top" : "intermediate"},
                     {"id", id},
                     {"label", ""},
                     {"gate", {{"type", "or"}}}};
        for (std::string child : words(clause.substr(colon + 1))) {
            // The marked child stays in the children as well as becoming the condition; with
            // several marks the last one wins.
            if (child.back() == '*') {
                child.pop_back();
                gate["condition"] = child;
            }
            children.push_back(child);
            referenced.push_back(child);
        }
        gate["children"] = children;
        // Set only after the kind was chosen above, since an empty topEventId is what marks the
        // first clause.
        if (project.topEventId.empty()) project.topEventId = id;
        project.nodes = project.nodes.set(Node(gate));
    }
    // Waits until all clauses are read, because a child may be defined later: in "T: M1; M1: X1",
    // M1 is mentioned before its own clause. The contains test also adds a shared leaf once.
    for (const std::string& id : referenced) {
        if (!project.nodes.contains(id))
            project.nodes =
                project.nodes.set(Node(Json{{"kind", leafKind(id)}, {"id", id}, {"label", ""}}));
    }
    return project;
}

Project withBreaks(Project project, const Breaks& breaks) {
    project.breaks = breaks;
    return project;
}

std::vector<std::string> describe(const std::vector<LayoutInstance>& instances) {
    std::vector<std::string> lines;
    for (const LayoutInstance& instance : instances) {
        std::ostringstream line;
        // Seventeen significant digits tell any two different doubles apart, while whole numbers
        // still print short, as 240.
        line << std::setprecision(17);
        for (std::size_t i = 0; i < instance.path.size(); ++i)
            line << (i > 0 ? "/" : "") << instance.path[i];
        line << ' ' << instance.x << ',' << instance.y;
        if (instance.transfer) line << " transfer";
        if (instance.xfer == Xfer::Out) line << " out";
        // The node is named only when the path does not already end in it. The empty test comes
        // first because back() needs an element.
        if (instance.path.empty() || instance.nodeId != instance.path.back())
            line << " nodeId=" << instance.nodeId;
        lines.push_back(line.str());
    }
    return lines;
}

} // namespace zorvi::ui::testing
