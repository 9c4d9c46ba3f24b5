/*
 * Compares two documents by value and splits a gate's children into its inputs and its condition.
 * inputsOf takes the condition from conditionOf, so an id is never reported as both.
 */
#include "ui/model/project.hpp"

#include <algorithm>

namespace zorvi::ui {

namespace {

// A missing layout and an empty one read and write the same.
bool sameLayout(const std::shared_ptr<const Json>& a, const std::shared_ptr<const Json>& b) {
    // Copies of a project share their layout, so this also spares them the deep comparison.
    if (a == b) return true;
    auto isEmpty = [](const std::shared_ptr<const Json>& l) { return !l || l->empty(); };
    if (!a || !b) return isEmpty(a) && isEmpty(b);
    return *a == *b;
}

} // namespace

bool operator==(const Project& a, const Project& b) {
    return a.topEventId == b.topEventId && a.meta == b.meta && a.breaks == b.breaks &&
           sameLayout(a.layout, b.layout) && a.nodes == b.nodes;
}

bool isGate(const Node* node) {
    return node && node->isGate();
}

std::optional<std::string> conditionOf(const Node* node) {
    if (!isGate(node)) return std::nullopt;
    auto condition = node->conditionField();
    if (!condition) return std::nullopt;
    const auto& children = node->children();
    // A condition id that is not among the children counts as none, and inputsOf then returns the
    // children unchanged.
    if (std::find(children.begin(), children.end(), *condition) == children.end())
        return std::nullopt;
    return condition;
}

std::vector<std::string> inputsOf(const Node* node) {
    if (!isGate(node)) return {};
    std::vector<std::string> inputs = node->children();
    if (auto condition = conditionOf(node)) std::erase(inputs, *condition);
    return inputs;
}

} // namespace zorvi::ui
