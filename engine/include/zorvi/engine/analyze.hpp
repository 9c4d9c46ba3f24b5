#pragma once
// The engine's entry point: validation, compilation, cut and path sets,
// probability and importance.

#include "zorvi/engine/mcs.hpp"
#include "zorvi/engine/model.hpp"

#include <atomic>
#include <memory>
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
    SetFamily min_cut_sets;
    SetFamily min_path_sets;
    std::vector<ImportanceRow> structural_importance;
    std::optional<Quantitative> quantitative; // absent when some event has no probability
    std::vector<std::string> missing_prob_events;
    friend bool operator==(const AnalyzeResult&, const AnalyzeResult&) = default;
};

using AnalyzeOutcome = std::variant<AnalyzeResult, std::vector<ValidationError>>;

// Largest number of cut sets (and of path sets) that is listed.
inline constexpr std::uint64_t max_listed_sets = 100000;

// Sizes of the diagrams one analysis built, in nodes reachable from their
// roots, and the most bytes its stores and tables held at once.
struct DiagramSizes {
    std::size_t bdd_nodes = 0;
    std::size_t cut_family_nodes = 0;
    std::size_t dual_bdd_nodes = 0;
    std::size_t path_family_nodes = 0;
    std::size_t peak_bytes = 0;
};

struct AnalyzeOptions {
    // Bytes the decision diagrams may take; 0 sets no limit. Past it the
    // analysis answers error::MemoryLimit.
    std::size_t memory_limit = 0;
    // Set from any thread to stop the analysis (error::Cancelled).
    std::shared_ptr<const std::atomic<bool>> cancel;
    // Filled in, when given, as far as the analysis got.
    std::shared_ptr<DiagramSizes> sizes;
};

AnalyzeOutcome analyze(const Tree& tree, const AnalyzeOptions& options = {});

} // namespace zorvi::engine
