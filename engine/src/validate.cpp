/*
 * Checks a fault tree and collects the errors found instead of stopping at the first. The
 * identifier sets are built once and serve the checks of the top and of gate inputs; the graph
 * pass then looks for cycles and measures depth. Sets and maps here hold string views into the
 * tree, so it must stay unchanged while validate() runs.
 */
#include "zorvi/engine/model.hpp"

#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace zorvi::engine {

namespace {

using IdSet = std::unordered_set<std::string_view>;

// Gates and events share one namespace, so a gate and an event with the same identifier clash. An
// identifier used three times is reported twice.
void check_duplicates(const Tree& tree, std::vector<ValidationError>& errors) {
    IdSet seen;
    auto visit = [&](const std::string& id) {
        if (!seen.insert(id).second) errors.push_back(error::DuplicateId{id});
    };
    for (const Gate& gate : tree.gates) visit(gate.id);
    for (const BasicEvent& event : tree.events) visit(event.id);
}

void check_gates(const Tree& tree, const IdSet& gate_ids, const IdSet& event_ids,
                 std::vector<ValidationError>& errors) {
    for (const Gate& gate : tree.gates) {
        for (const std::string& input : gate.inputs)
            if (!gate_ids.contains(input) && !event_ids.contains(input))
                errors.push_back(error::UnknownRef{gate.id, input});
        const std::size_t n = gate.inputs.size();
        // No early exit: an empty Vote or Inhibit gate also gets its own arity error below.
        if (n == 0) errors.push_back(error::EmptyGate{gate.id});
        if (gate.gate.kind == GateKind::Vote) {
            // n counts listings, so a repeated input raises the allowed k.
            if (gate.gate.k == 0 || gate.gate.k > n)
                errors.push_back(error::VoteKOutOfRange{gate.id});
        } else if (gate.gate.kind == GateKind::Inhibit && n != 2) {
            errors.push_back(error::InhibitArity{gate.id});
        }
    }
}

void check_probabilities(const Tree& tree, std::vector<ValidationError>& errors) {
    for (const BasicEvent& event : tree.events) {
        if (!event.prob) continue;
        const double p = *event.prob;
        // NaN fails both comparisons, so the range test alone would let it through.
        if (!std::isfinite(p) || p < 0.0 || p > 1.0)
            errors.push_back(error::ProbOutOfRange{event.id});
    }
}

// Kahn's topological pass over the gates: finds cycles and the longest chain.
void check_gate_graph(const Tree& tree, std::vector<ValidationError>& errors) {
    struct Info {
        const Gate* gate = nullptr; // the last gate of that identifier
        std::size_t parents = 0;
        std::uint32_t depth = 1;
    };
    std::unordered_map<std::string_view, Info> info;
    info.reserve(tree.gates.size());
    for (const Gate& gate : tree.gates) info[gate.id].gate = &gate;
    // An input listed twice counts as two parents; the pass below walks the same listing and takes
    // off two.
    for (const Gate& gate : tree.gates)
        for (const std::string& input : gate.inputs)
            if (auto it = info.find(input); it != info.end()) ++it->second.parents;

    std::vector<std::string_view> stack;
    for (const auto& [id, node] : info)
        if (node.parents == 0) stack.push_back(id);

    std::size_t processed = 0;
    std::uint32_t max_depth = 0;
    while (!stack.empty()) {
        // The reference survives the pop and the loop below because it points into the map, which
        // no longer gains entries.
        const Info& current = info.at(stack.back());
        stack.pop_back();
        ++processed;
        max_depth = std::max(max_depth, current.depth);
        for (const std::string& input : current.gate->inputs) {
            auto it = info.find(input);
            if (it == info.end()) continue;
            Info& child = it->second;
            // A gate is pushed when its last parent is done, so its depth is final by then. If T
            // feeds G and H, and G feeds H, then H gets max(2, 3) = 3.
            child.depth = std::max(child.depth, current.depth + 1);
            if (--child.parents == 0) stack.push_back(it->first);
        }
    }

    if (processed < tree.gates.size()) {
        // Gates left with parents lie on or below a cycle. With duplicate
        // identifiers and no cycle, none is left and nothing is reported.
        for (const Gate& gate : tree.gates) {
            if (info.at(gate.id).parents > 0) {
                // One cycle error is enough; the first such gate in tree order names it.
                errors.push_back(error::Cycle{gate.id});
                break;
            }
        }
    } else if (max_depth > max_gate_depth) {
        // Depth is judged only after a complete pass, since a cycle leaves gates unvisited. Gates
        // not under the top count too.
        errors.push_back(error::TooDeep{max_gate_depth});
    }
}

} // namespace

std::vector<ValidationError> validate(const Tree& tree) {
    std::vector<ValidationError> errors;
    check_duplicates(tree, errors);

    IdSet gate_ids, event_ids;
    for (const Gate& gate : tree.gates) gate_ids.insert(gate.id);
    for (const BasicEvent& event : tree.events) event_ids.insert(event.id);
    // Also catches a top that names a basic event.
    if (!gate_ids.contains(tree.top)) errors.push_back(error::TopNotGate{});

    check_gates(tree, gate_ids, event_ids, errors);
    check_probabilities(tree, errors);
    check_gate_graph(tree, errors);
    return errors;
}

} // namespace zorvi::engine
