#pragma once
// The engine's entry point: validation, compilation, cut and path sets,
// probability and importance.

#include "zorvi/engine/mcs.hpp"
#include "zorvi/engine/model.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zorvi::engine {

struct ImportanceRow {
    std::string event;
    double value;
    friend bool operator==(const ImportanceRow&, const ImportanceRow&) = default;
};

struct Quantitative {
    double top_probability;
    std::vector<double> cut_set_probability;
    std::vector<ImportanceRow> birnbaum;
    std::vector<ImportanceRow> fussell_vesely;
    friend bool operator==(const Quantitative&, const Quantitative&) = default;
};

struct AnalyzeResult {
    SetList min_cut_sets;
    SetList min_path_sets;
    std::vector<ImportanceRow> structural_importance;
    std::optional<Quantitative> quantitative; // absent when some event has no probability
    std::vector<std::string> missing_prob_events;
    friend bool operator==(const AnalyzeResult&, const AnalyzeResult&) = default;
};

using AnalyzeOutcome = std::variant<AnalyzeResult, std::vector<ValidationError>>;

// Largest number of cut sets (and of path sets) that is listed.
inline constexpr std::uint64_t max_listed_sets = 100000;

AnalyzeOutcome analyze(const Tree& tree);

} // namespace zorvi::engine
