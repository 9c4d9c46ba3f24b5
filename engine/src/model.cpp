/*
 * Names validation errors for output and builds the dual of a tree. dual copies the tree and
 * replaces just the gate types, each worked out from the old type and the gate's number of inputs;
 * top, inputs and events stay as they were.
 */
#include "zorvi/engine/model.hpp"

namespace zorvi::engine {

namespace {
// The views point at string literals, so they outlive the error.
struct KindName {
    std::string_view operator()(const error::DuplicateId&) const { return "duplicate_id"; }
    std::string_view operator()(const error::TopNotGate&) const { return "top_not_gate"; }
    std::string_view operator()(const error::UnknownRef&) const { return "unknown_ref"; }
    std::string_view operator()(const error::EmptyGate&) const { return "empty_gate"; }
    std::string_view operator()(const error::VoteKOutOfRange&) const {
        return "vote_k_out_of_range";
    }
    std::string_view operator()(const error::InhibitArity&) const { return "inhibit_arity"; }
    std::string_view operator()(const error::Cycle&) const { return "cycle"; }
    std::string_view operator()(const error::ProbOutOfRange&) const { return "prob_out_of_range"; }
    std::string_view operator()(const error::TooDeep&) const { return "too_deep"; }
    std::string_view operator()(const error::TooManyCutSets&) const { return "too_many_cut_sets"; }
    std::string_view operator()(const error::MemoryLimit&) const { return "memory_limit"; }
    std::string_view operator()(const error::Cancelled&) const { return "cancelled"; }
};

GateType dual_of(const GateType& type, std::size_t n) {
    switch (type.kind) {
    case GateKind::And:
        return {GateKind::Or, 0};
    case GateKind::Or:
        return {GateKind::And, 0};
    case GateKind::Inhibit:
        // Inhibit combines its inputs as And does, so its dual is Or. Taking the dual twice
        // therefore gives And, not Inhibit.
        return {GateKind::Or, 0};
    case GateKind::Vote: {
        const auto k = static_cast<std::size_t>(type.k);
        // "At least k of n" stops holding once n - k + 1 inputs fail: 2 of 4 becomes 3 of 4, and 1
        // of 4, an Or, becomes 4 of 4, an And.
        return {GateKind::Vote, k > n ? 1u : static_cast<std::uint32_t>(n - k + 1)};
    }
    }
    return type;
}
} // namespace

std::string_view kind_of(const ValidationError& error) {
    return std::visit(KindName{}, error);
}

Tree dual(const Tree& tree) {
    Tree result = tree;
    for (Gate& gate : result.gates) gate.gate = dual_of(gate.gate, gate.inputs.size());
    return result;
}

} // namespace zorvi::engine
