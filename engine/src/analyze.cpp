#include "zorvi/engine/analyze.hpp"

#include "zorvi/engine/build.hpp"
#include "zorvi/engine/prob.hpp"

namespace zorvi::engine {

namespace {

struct MinimalSets {
    Compiled compiled;
    NodeIndex family;
    std::uint64_t count;
};

MinimalSets minimal_sets(Compiled compiled) {
    const NodeIndex family = minsol(compiled.bdd, compiled.root);
    const std::uint64_t count = count_sets(compiled.bdd, family);
    return {std::move(compiled), family, count};
}

std::vector<ValidationError> too_many(std::uint64_t count) {
    return {error::TooManyCutSets{count}};
}

std::vector<double> cut_set_probabilities(const SetFamily& sets, const std::vector<double>& p) {
    std::vector<double> out;
    out.reserve(sets.size());
    for (const SetFamily::Set set : sets) {
        double product = 1.0;
        for (std::uint32_t event : set.events()) product *= p[event];
        out.push_back(product);
    }
    return out;
}

Quantitative quantitative(const std::vector<std::string>& names, const SetFamily& cut_sets,
                          const ProbabilityDiagram& diagram, const std::vector<double>& p) {
    auto at_p = diagram.evaluate(p);
    Quantitative q;
    q.top_probability = at_p.top();
    q.cut_set_probability = cut_set_probabilities(cut_sets, p);
    for (std::size_t i = 0; i < names.size(); ++i)
        q.birnbaum.push_back({names[i], birnbaum(at_p, i)});
    for (std::size_t i = 0; i < names.size(); ++i)
        q.fussell_vesely.push_back({names[i], fussell_vesely(at_p, i)});
    return q;
}

// The whole analysis of a valid tree; throws when the budget runs out or
// the analysis is cancelled. Counting the diagrams' nodes takes a walk of
// each, so only when asked.
AnalyzeOutcome analyze_valid(const Tree& tree, Budget& budget, DiagramSizes* sizes) {
    AnalyzeResult result;
    // The cut sets' store, with everything their minimisation left in it, is
    // freed once they are listed and the dual and the probability diagram are
    // taken from it: the two stores are never held at once.
    std::optional<Compiled> dual;
    std::optional<ProbabilityDiagram> diagram;
    {
        // The minimisation works in a store of the function's nodes alone, not
        // in one grown by every partial result of the build.
        MinimalSets cuts = minimal_sets(compact(build_bdd(tree, &budget), &budget));
        if (sizes) {
            sizes->bdd_nodes = cuts.compiled.bdd.reachable(cuts.compiled.root).size();
            sizes->cut_family_nodes = cuts.compiled.bdd.reachable(cuts.family).size();
        }
        if (cuts.count > max_listed_sets) return too_many(cuts.count);
        result.min_cut_sets = enumerate_sets(cuts.compiled.bdd, cuts.family, cuts.compiled.names);
        diagram.emplace(cuts.compiled.bdd, cuts.compiled.root);
        dual.emplace(build_dual_bdd(cuts.compiled, &budget));
    }
    const std::vector<std::string> names = dual->names;
    {
        // Path sets are the cut sets of the dual tree.
        MinimalSets paths = minimal_sets(std::move(*dual));
        dual.reset();
        if (sizes) {
            sizes->dual_bdd_nodes = paths.compiled.bdd.reachable(paths.compiled.root).size();
            sizes->path_family_nodes = paths.compiled.bdd.reachable(paths.family).size();
        }
        if (paths.count > max_listed_sets) return too_many(paths.count);
        result.min_path_sets = enumerate_sets(paths.compiled.bdd, paths.family, names);
    }

    const std::size_t n = names.size();
    auto at_half = diagram->evaluate(std::vector<double>(n, 0.5));
    for (std::size_t i = 0; i < n; ++i)
        result.structural_importance.push_back({names[i], birnbaum(at_half, i)});

    std::vector<double> p;
    p.reserve(n);
    for (const BasicEvent& event : tree.events) {
        if (event.prob)
            p.push_back(*event.prob);
        else
            result.missing_prob_events.push_back(event.id);
    }
    if (result.missing_prob_events.empty())
        result.quantitative = quantitative(names, result.min_cut_sets, *diagram, p);
    return result;
}

} // namespace

AnalyzeOutcome analyze(const Tree& tree, const AnalyzeOptions& options) {
    if (auto errors = validate(tree); !errors.empty()) return errors;

    Budget budget(options.memory_limit, options.cancel);
    DiagramSizes* sizes = options.sizes.get();
    const auto report = [&] {
        if (sizes) sizes->peak_bytes = budget.peak();
    };
    try {
        AnalyzeOutcome outcome = analyze_valid(tree, budget, sizes);
        report();
        return outcome;
    } catch (const MemoryLimitExceeded&) {
        report();
        return std::vector<ValidationError>{error::MemoryLimit{options.memory_limit >> 20}};
    } catch (const AnalysisCancelled&) {
        report();
        return std::vector<ValidationError>{error::Cancelled{}};
    }
}

} // namespace zorvi::engine
