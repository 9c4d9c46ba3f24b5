#pragma once
// Exact probability of a diagram's function (Shannon decomposition) and the
// importance measures built on it. Events are independent.

#include "zorvi/engine/bdd.hpp"

#include <span>
#include <vector>

namespace zorvi::engine {

// The nodes reachable from one root, ordered children first by falling
// variable. A node's value depends only on the events at or below its own
// variable, so changing one event's probability needs only the nodes at or
// above that event to be evaluated again; everything below keeps its value,
// bit for bit.
class ProbabilityDiagram {
public:
    ProbabilityDiagram(const Bdd& bdd, NodeIndex root);

    class Evaluation;
    // Every node evaluated for p (one probability per variable).
    // The evaluation refers to this diagram, so a temporary one cannot serve.
    Evaluation evaluate(std::span<const double> p) const&;
    Evaluation evaluate(std::span<const double> p) const&& = delete;

private:
    struct Step {
        std::uint32_t var;
        std::uint32_t low; // position in the value array; 0 and 1 hold the terminals
        std::uint32_t high;
    };
    std::size_t first_step_at_or_above(std::uint32_t var) const;

    std::vector<Step> steps_;
    std::uint32_t root_position_ = 0; // a terminal, or the last step
};

class ProbabilityDiagram::Evaluation {
public:
    // P(root).
    double top() const { return values_[diagram_->root_position_]; }
    // P(root) with the probability of `var` replaced by `value`.
    double with(std::uint32_t var, double value);

private:
    friend class ProbabilityDiagram;
    Evaluation(const ProbabilityDiagram& diagram, std::span<const double> p);

    const ProbabilityDiagram* diagram_;
    std::vector<double> p_;
    std::vector<double> values_;  // terminals, then one value per step
    std::vector<double> scratch_; // equal to values_ below dirty_from_
    std::size_t dirty_from_;
};

double probability(const Bdd& bdd, NodeIndex root, std::span<const double> p);
double birnbaum(const Bdd& bdd, NodeIndex root, std::span<const double> p, std::size_t n,
                std::size_t i);
double structural(const Bdd& bdd, NodeIndex root, std::size_t n, std::size_t i);
double fussell_vesely(const Bdd& bdd, NodeIndex root, std::span<const double> p, std::size_t n,
                      std::size_t i);

// The same measures on an evaluation that is reused for every event in turn.
double birnbaum(ProbabilityDiagram::Evaluation& at_p, std::size_t i);
double fussell_vesely(ProbabilityDiagram::Evaluation& at_p, std::size_t i);

} // namespace zorvi::engine
