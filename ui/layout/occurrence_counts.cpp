#include "ui/layout/occurrence_counts.hpp"

#include "ui/layout/expansion_rules.hpp"

#include <string_view>
#include <vector>

namespace zorvi::ui {

std::unordered_map<std::string, int> drawnOutCounts(const Project& project) {
    std::unordered_map<std::string_view, int> counts; // views into the project
    if (project.nodes.contains(project.topEventId)) {
        SubtreeContext context{.nodes = project.nodes, .mode = DisplayMode::Full};
        // A gate whose inputs are being walked, in the layout's order.
        struct Open {
            const Node* node;
            std::optional<std::string_view> condition;
            std::size_t next;
        };
        std::vector<Open> stack;
        const auto visit = [&](std::string_view id) {
            ++context.counter;
            ++counts[id];
            const Node* node = project.nodes.find(id);
            if (node == nullptr || isCutOff(*node, !stack.empty(), stack.size() + 1, context))
                return;
            if (node->kind() == NodeKind::Intermediate) context.seen.insert(node->id());
            const std::optional<std::string_view> condition = conditionView(*node);
            if (condition) ++counts[*condition]; // drawn beside its gate, not visited
            if (hasInputs(*node, condition)) stack.push_back({node, condition, 0});
        };
        visit(project.topEventId);
        while (!stack.empty()) {
            Open& gate = stack.back();
            const auto& children = gate.node->children();
            while (gate.next < children.size() && children[gate.next] == gate.condition)
                ++gate.next;
            if (gate.next < children.size())
                visit(children[gate.next++]); // may push onto the stack
            else
                stack.pop_back();
        }
    }
    std::unordered_map<std::string, int> result;
    result.reserve(counts.size());
    for (const auto& [id, count] : counts) result.emplace(id, count);
    return result;
}

} // namespace zorvi::ui
