#include "ui/layout/occurrence_counts.hpp"

#include "ui/layout/expansion_rules.hpp"

#include <vector>

namespace zorvi::ui {

int drawnOutCount(const Project& project, std::string_view id) {
    if (!project.nodes.contains(project.topEventId)) return 0;
    int count = 0;
    // Full mode: `seen` is never read, so it is left empty.
    SubtreeContext context{.nodes = project.nodes, .mode = DisplayMode::Full};
    // A gate whose inputs are being walked, in the layout's order.
    struct Open {
        const Node* node;
        std::optional<std::string_view> condition;
        std::size_t next;
    };
    std::vector<Open> stack;
    const auto visit = [&](std::string_view visited) {
        ++context.counter;
        count += visited == id;
        const Node* node = project.nodes.find(visited);
        if (node == nullptr || isCutOff(*node, !stack.empty(), stack.size() + 1, context)) return;
        const std::optional<std::string_view> condition = conditionView(*node);
        if (condition) count += *condition == id; // drawn beside its gate, not visited
        if (hasInputs(*node, condition)) stack.push_back({node, condition, 0});
    };
    visit(project.topEventId);
    while (!stack.empty()) {
        Open& gate = stack.back();
        const auto& children = gate.node->children();
        while (gate.next < children.size() && children[gate.next] == gate.condition) ++gate.next;
        if (gate.next < children.size())
            visit(children[gate.next++]); // may push onto the stack
        else
            stack.pop_back();
    }
    return count;
}

} // namespace zorvi::ui
