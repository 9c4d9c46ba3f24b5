/*
 * Evaluates a decision diagram's probability, and importance measures built on it, without
 * recursion. The constructor flattens the reachable nodes into steps with children before parents,
 * and an Evaluation fills one value per step in a single pass. Its with() recomputes just the end
 * of that list which one changed variable can affect, and the importance functions are differences
 * of such values. An Evaluation keeps a pointer to its diagram, so the diagram must outlive it.
 */
#include "zorvi/engine/prob.hpp"

#include <algorithm>

namespace zorvi::engine {

namespace {
constexpr std::uint32_t first_step_position = 2; // after the two terminals

// The one place a node's value is formed; the form fixes the rounding.
inline double shannon(double high, double low, double q) {
    // Algebraically equal forms such as low + q * (high - low) can differ in the last bit, which
    // exact comparisons would notice.
    return high * q + low * (1.0 - q);
}
} // namespace

ProbabilityDiagram::ProbabilityDiagram(const Bdd& bdd, NodeIndex root) {
    root_position_ = root;
    if (root == false_node || root == true_node) return;

    std::vector<NodeIndex> reachable = bdd.reachable(root);
    // Children test larger variables than their parents, so falling
    // variable order evaluates every child before its parents.
    std::sort(reachable.begin(), reachable.end(), [&](NodeIndex a, NodeIndex b) {
        // Nodes of one variable never feed each other; the index merely makes their order
        // definite.
        return bdd.var(a) != bdd.var(b) ? bdd.var(a) > bdd.var(b) : a < b;
    });

    FlatMap<std::uint32_t> position;
    for (std::size_t s = 0; s < reachable.size(); ++s)
        position.insert(reachable[s], static_cast<std::uint32_t>(s + first_step_position));
    // Terminals keep 0 and 1 as positions, matching the two constants at the front of an
    // Evaluation's values.
    auto position_of = [&](NodeIndex f) { return f <= true_node ? f : *position.find(f); };

    steps_.reserve(reachable.size());
    for (NodeIndex f : reachable) {
        const Node& n = bdd.node(f);
        steps_.push_back(Step{n.var, position_of(n.low), position_of(n.high)});
    }
    root_position_ = position_of(root);
}

std::size_t ProbabilityDiagram::first_step_at_or_above(std::uint32_t var) const {
    // Relies on the falling variable order. With step variables 5, 3, 3, 1, asking for 3 gives
    // index 1, asking for 2 gives 3, and asking for 0 gives 4, the end.
    const auto it = std::partition_point(steps_.begin(), steps_.end(),
                                         [var](const Step& s) { return s.var > var; });
    return static_cast<std::size_t>(it - steps_.begin());
}

ProbabilityDiagram::Evaluation ProbabilityDiagram::evaluate(std::span<const double> p) const& {
    return Evaluation(*this, p);
}

ProbabilityDiagram::Evaluation::Evaluation(const ProbabilityDiagram& diagram,
                                           std::span<const double> p)
    : diagram_(&diagram)
    , p_(p.begin(), p.end()) {
    const auto& steps = diagram.steps_;
    values_.resize(steps.size() + first_step_position);
    values_[0] = 0.0;
    values_[1] = 1.0;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const Step& step = steps[s];
        values_[s + first_step_position] =
            shannon(values_[step.high], values_[step.low], p_[step.var]);
    }
    scratch_ = values_;
    // From this position on, scratch_ may differ from values_; the end position means that nothing
    // differs yet.
    dirty_from_ = values_.size();
}

// Reuses scratch_ between calls, so calls on one Evaluation must not overlap. A variable without a
// step still gives the right answer, since the steps after its place are recomputed with their
// usual probabilities.
double ProbabilityDiagram::Evaluation::with(std::uint32_t var, double value) {
    const auto& steps = diagram_->steps_;
    if (diagram_->root_position_ <= true_node) return top();
    const std::size_t start = diagram_->first_step_at_or_above(var) + first_step_position;
    // Steps below `start` keep their values; undo what an earlier call changed there.
    if (dirty_from_ < start)
        std::copy(values_.begin() + static_cast<std::ptrdiff_t>(dirty_from_),
                  values_.begin() + static_cast<std::ptrdiff_t>(start),
                  scratch_.begin() + static_cast<std::ptrdiff_t>(dirty_from_));
    for (std::size_t pos = start; pos < scratch_.size(); ++pos) {
        const Step& step = steps[pos - first_step_position];
        const double q = step.var == var ? value : p_[step.var];
        scratch_[pos] = shannon(scratch_[step.high], scratch_[step.low], q);
    }
    dirty_from_ = start;
    return scratch_[diagram_->root_position_];
}

double probability(const Bdd& bdd, NodeIndex root, std::span<const double> p) {
    const ProbabilityDiagram diagram(bdd, root);
    return diagram.evaluate(p).top();
}

double birnbaum(ProbabilityDiagram::Evaluation& at_p, std::size_t i) {
    const auto var = static_cast<std::uint32_t>(i);
    const double p1 = at_p.with(var, 1.0);
    const double p0 = at_p.with(var, 0.0);
    return p1 - p0;
}

double fussell_vesely(ProbabilityDiagram::Evaluation& at_p, std::size_t i) {
    const double top = at_p.top();
    // Avoids 0 / 0 when the top cannot occur.
    if (top == 0.0) return 0.0;
    return (top - at_p.with(static_cast<std::uint32_t>(i), 0.0)) / top;
}

double birnbaum(const Bdd& bdd, NodeIndex root, std::span<const double> p, std::size_t,
                std::size_t i) {
    const ProbabilityDiagram diagram(bdd, root);
    auto at_p = diagram.evaluate(p);
    return birnbaum(at_p, i);
}

double structural(const Bdd& bdd, NodeIndex root, std::size_t n, std::size_t i) {
    // With all probabilities at one half, each state of the other events weighs the same, so the
    // result is the share of states in which event i decides the top. For A AND B that is 0.5 - 0
    // = 0.5.
    const std::vector<double> half(n, 0.5);
    return birnbaum(bdd, root, half, n, i);
}

double fussell_vesely(const Bdd& bdd, NodeIndex root, std::span<const double> p, std::size_t,
                      std::size_t i) {
    const ProbabilityDiagram diagram(bdd, root);
    auto at_p = diagram.evaluate(p);
    return fussell_vesely(at_p, i);
}

} // namespace zorvi::engine
