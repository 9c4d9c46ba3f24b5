#pragma once
// The rows of the results panel's tables and the orders it lists them in,
// apart from any widget. Orders are permutations of the rows as built, so a
// new sort always starts from the engine's (or the document's) own order and
// ties keep it.

#include "ui/model/project.hpp"
#include "zorvi/engine/analyze.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui {

// The column a table is sorted by and the direction.
template <typename Column> struct TableSort {
    Column column;
    bool ascending;

    friend bool operator==(const TableSort&, const TableSort&) = default;
};

// A click on `column`'s header: the sorted column flips its direction, another
// column starts in `startAscending`.
template <typename Column>
TableSort<Column> clickedSort(TableSort<Column> current, Column column, bool startAscending) {
    if (current.column == column) return {column, !current.ascending};
    return {column, startAscending};
}

// Cut sets as the panel lists them, as indices into `min_cut_sets`: by falling
// probability when the result has a quantitative part (equal probabilities in
// the engine's order), otherwise in the engine's order.
std::vector<std::size_t> cutSetDisplayOrder(const engine::AnalyzeResult& result);

// ---- Importance ----

enum class ImportanceColumn { Event, Structural, Birnbaum, FussellVesely };

struct ImportanceTableRow {
    std::string event;
    double structural = 0;
    std::optional<double> birnbaum;      // only with a quantitative part
    std::optional<double> fussellVesely; // only with a quantitative part
};

// One row per event of `structural_importance`, in its order.
std::vector<ImportanceTableRow> importanceRows(const engine::AnalyzeResult& result);

inline constexpr TableSort<ImportanceColumn> kInitialImportanceSort{ImportanceColumn::Structural,
                                                                    false};
// A newly chosen column: the event ascending, the values descending.
constexpr bool startsAscending(ImportanceColumn column) {
    return column == ImportanceColumn::Event;
}

// Events by natural id order; values with a missing value below every number.
std::vector<std::size_t> importanceOrder(const std::vector<ImportanceTableRow>& rows,
                                         TableSort<ImportanceColumn> sort);

// ---- Event list ----

enum class EventColumn { Id, Name, Kind, Prob, Refs };

struct EventRow {
    std::string id;
    std::string label;
    NodeKind kind = NodeKind::Basic;
    std::optional<double> prob; // leaves only
    std::size_t refs = 0;       // occurrences among the children of gates

    bool leaf() const { return kind != NodeKind::Top && kind != NodeKind::Intermediate; }
    bool missingProb() const { return leaf() && !prob; }
    bool shared() const { return refs > 1; }
};

// One row per node, in node-map order.
std::vector<EventRow> eventRows(const Project& project);

inline constexpr TableSort<EventColumn> kInitialEventSort{EventColumn::Id, true};

// `labelRanks[i]` places row i's label among all labels (equal labels, equal
// ranks); the caller collates them for the Chinese locale. Read only for the
// name column. Rows without a probability come last in either direction; ties
// of every column but the id fall back to the natural id order, ascending.
std::vector<std::size_t> eventOrder(const std::vector<EventRow>& rows, TableSort<EventColumn> sort,
                                    const std::vector<std::size_t>& labelRanks);

} // namespace zorvi::ui
