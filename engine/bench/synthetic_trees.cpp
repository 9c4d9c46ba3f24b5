/*
 * Builds trees whose number of minimal cut sets follows from their shape. Gates name their inputs
 * by id, with events numbered from e0, and each builder ends up calling add_events with the number
 * of ids it used, so that every event a gate refers to exists.
 */
#include "synthetic_trees.hpp"

#include <string>
#include <utility>

namespace zorvi::engine::bench {
namespace {

constexpr double event_probability = 0.01;

// Appending rather than `"e" + std::to_string(i)`, which trips a false
// -Wrestrict in GCC 12 at -O3.
std::string numbered(char prefix, std::size_t i) {
    std::string id(1, prefix);
    id += std::to_string(i);
    return id;
}
std::string event_id(std::size_t i) {
    return numbered('e', i);
}
std::string gate_id(std::size_t i) {
    return numbered('g', i);
}

void add_events(Tree& tree, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        tree.events.push_back({event_id(i), event_probability});
}

} // namespace

Tree chain_tree(std::size_t gates) {
    Tree tree;
    tree.top = gate_id(0);
    for (std::size_t i = 0; i < gates; ++i) {
        const GateKind kind = i % 2 == 0 ? GateKind::And : GateKind::Or;
        // The last gate has no successor and takes one more event instead. With 3 gates: g0 =
        // AND(e0, g1), g1 = OR(e1, g2), g2 = AND(e2, e3), hence gates + 1 events.
        const std::string next = i + 1 < gates ? gate_id(i + 1) : event_id(gates);
        tree.gates.push_back({gate_id(i), {kind, 0}, {event_id(i), next}});
    }
    add_events(tree, gates + 1);
    return tree;
}

Tree wide_gate_tree(GateKind kind, std::size_t inputs) {
    Tree tree;
    tree.top = "top";
    Gate gate{"top", {kind, 0}, {}};
    for (std::size_t i = 0; i < inputs; ++i)
        gate.inputs.push_back(event_id(i));
    tree.gates.push_back(std::move(gate));
    add_events(tree, inputs);
    return tree;
}

Tree vote_tree(std::uint32_t n, std::uint32_t k) {
    Tree tree = wide_gate_tree(GateKind::Vote, n);
    // wide_gate_tree leaves k at 0, so the threshold must be set here.
    tree.gates.front().gate.k = k;
    return tree;
}

Tree and_of_ors_tree(std::size_t ors, std::size_t width, bool extra_event) {
    Tree tree;
    Gate conjunction{"and", {GateKind::And, 0}, {}};
    std::size_t next_event = 0;
    for (std::size_t g = 0; g < ors; ++g) {
        Gate disjunction{gate_id(g), {GateKind::Or, 0}, {}};
        for (std::size_t i = 0; i < width; ++i)
            disjunction.inputs.push_back(event_id(next_event++));
        // The id is copied before the gate is moved into the tree.
        conjunction.inputs.push_back(disjunction.id);
        tree.gates.push_back(std::move(disjunction));
    }
    tree.gates.push_back(std::move(conjunction));
    if (extra_event) {
        tree.top = "top";
        tree.gates.push_back({"top", {GateKind::Or, 0}, {"and", event_id(next_event++)}});
    } else {
        tree.top = "and";
    }
    // `next_event` is now the number of ids handed out: 5 ORs of width 10 use e0 to e49, and the
    // extra event e50 makes it 51.
    add_events(tree, next_event);
    return tree;
}

} // namespace zorvi::engine::bench
