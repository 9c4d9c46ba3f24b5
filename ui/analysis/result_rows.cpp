/*
 * Builds the rows of the results tables and computes the orders in which they are shown. The row
 * builders copy what a table needs out of the analysis result or the project. The order functions
 * leave the rows untouched and return a permutation of indices, made by stable-sorting 0, 1, 2…
 * with a three-way comparison. Sort direction is applied by multiplying that comparison by 1 or
 * -1, so rows that tie stay in their built order whichever way the column is sorted.
 */
#include "ui/analysis/result_rows.hpp"

#include "ui/analysis/natural_order.hpp"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace zorvi::ui {
namespace {

std::vector<std::size_t> identity(std::size_t size) {
    std::vector<std::size_t> order(size);
    std::iota(order.begin(), order.end(), std::size_t{0});
    return order;
}

// Needs only `<` and gives -1, 0 or 1: for 2 and 5 it is 0 - 1 = -1. For bools, false ranks below
// true.
template <typename T> int compareValues(const T& a, const T& b) {
    return (b < a) - (a < b);
}

// Missing values rank below every number.
int compareOptional(const std::optional<double>& a, const std::optional<double>& b) {
    // With at least one side missing, only presence is compared, so two missing values tie.
    if (a && b) return compareValues(*a, *b);
    return compareValues(a.has_value(), b.has_value());
}

// A stable order of `size` rows by `compare` (negative: first row before second).
template <typename Compare>
std::vector<std::size_t> stableOrder(std::size_t size, Compare compare) {
    std::vector<std::size_t> order = identity(size);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return compare(a, b) < 0; });
    return order;
}

// The keys are views of the event names inside `rows`, so the map must not outlive them. `emplace`
// keeps the first value if an event occurs twice.
std::unordered_map<std::string_view, double>
valuesByEvent(const std::vector<engine::ImportanceRow>& rows) {
    std::unordered_map<std::string_view, double> values;
    for (const engine::ImportanceRow& row : rows) values.emplace(row.event, row.value);
    return values;
}

std::optional<double> lookup(const std::unordered_map<std::string_view, double>& values,
                             const std::string& event) {
    const auto found = values.find(event);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

} // namespace

std::vector<std::size_t> cutSetDisplayOrder(const engine::AnalyzeResult& result) {
    const std::size_t count = result.min_cut_sets.size();
    if (!result.quantitative) return identity(count);
    const std::vector<double>& probability = result.quantitative->cut_set_probability;
    // A cut set without an entry in the probability list counts as 0 and so sinks to the end.
    const auto at = [&](std::size_t i) { return i < probability.size() ? probability[i] : 0.0; };
    // The arguments are swapped to get falling order while equal probabilities still compare as 0
    // and keep the engine's order.
    return stableOrder(count,
                       [&](std::size_t a, std::size_t b) { return compareValues(at(b), at(a)); });
}

std::vector<ImportanceTableRow> importanceRows(const engine::AnalyzeResult& result) {
    // Both maps stay empty without a quantitative part, so every lookup below gives a missing
    // value instead of a zero.
    std::unordered_map<std::string_view, double> birnbaum;
    std::unordered_map<std::string_view, double> fussellVesely;
    if (result.quantitative) {
        birnbaum = valuesByEvent(result.quantitative->birnbaum);
        fussellVesely = valuesByEvent(result.quantitative->fussell_vesely);
    }
    std::vector<ImportanceTableRow> rows;
    rows.reserve(result.structural_importance.size());
    for (const engine::ImportanceRow& row : result.structural_importance)
        rows.push_back(
            {row.event, row.value, lookup(birnbaum, row.event), lookup(fussellVesely, row.event)});
    return rows;
}

std::vector<std::size_t> importanceOrder(const std::vector<ImportanceTableRow>& rows,
                                         TableSort<ImportanceColumn> sort) {
    // The direction also flips missing values here: they come last when descending and first when
    // ascending, unlike in `eventOrder`.
    const int direction = sort.ascending ? 1 : -1;
    return stableOrder(rows.size(), [&](std::size_t a, std::size_t b) {
        const ImportanceTableRow& x = rows[a];
        const ImportanceTableRow& y = rows[b];
        switch (sort.column) {
        case ImportanceColumn::Event:
            return direction * naturalIdCompare(x.event, y.event);
        case ImportanceColumn::Structural:
            return direction * compareValues(x.structural, y.structural);
        case ImportanceColumn::Birnbaum:
            return direction * compareOptional(x.birnbaum, y.birnbaum);
        case ImportanceColumn::FussellVesely:
            return direction * compareOptional(x.fussellVesely, y.fussellVesely);
        }
        return 0;
    });
}

std::vector<EventRow> eventRows(const Project& project) {
    std::unordered_map<std::string_view, std::size_t> refs;
    // Counts every occurrence, so a child listed twice under one gate adds 2. Ids that no gate
    // lists get no entry and read as 0 below.
    for (const Node& node : project.nodes)
        if (node.isGate())
            for (const std::string& child : node.children()) ++refs[child];
    std::vector<EventRow> rows;
    rows.reserve(project.nodes.size());
    for (const Node& node : project.nodes) {
        const auto found = refs.find(node.id());
        rows.push_back({node.id(), node.label(), node.kind(),
                        node.isGate() ? std::nullopt : node.prob(),
                        found == refs.end() ? 0 : found->second});
    }
    return rows;
}

std::vector<std::size_t> eventOrder(const std::vector<EventRow>& rows, TableSort<EventColumn> sort,
                                    const std::vector<std::size_t>& labelRanks) {
    const int direction = sort.ascending ? 1 : -1;
    const auto byColumn = [&](std::size_t a, std::size_t b) {
        const EventRow& x = rows[a];
        const EventRow& y = rows[b];
        switch (sort.column) {
        case EventColumn::Id:
            return direction * naturalIdCompare(x.id, y.id);
        case EventColumn::Name:
            // `at` throws `std::out_of_range` when there are fewer ranks than rows. The other
            // columns never touch `labelRanks`, so it may be empty for them.
            return direction * compareValues(labelRanks.at(a), labelRanks.at(b));
        case EventColumn::Kind:
            return direction * compareValues(static_cast<int>(x.kind), static_cast<int>(y.kind));
        case EventColumn::Prob:
            if (x.prob && y.prob) return direction * compareValues(*x.prob, *y.prob);
            // Direction is left out on purpose: a missing probability gives true, which ranks
            // above false, and so lands last both ways. Two missing ones tie and go on to the id
            // comparison.
            return compareValues(!x.prob, !y.prob);
        case EventColumn::Refs:
            return direction * compareValues(x.refs, y.refs);
        }
        return 0;
    };
    return stableOrder(rows.size(), [&](std::size_t a, std::size_t b) {
        const int first = byColumn(a, b);
        // An id tie is returned as it is, since comparing the ids again would give 0 too; M1 and
        // M01 therefore keep their row order. The fallback ignores `direction`, so ties read
        // ascending even in a descending column.
        if (first != 0 || sort.column == EventColumn::Id) return first;
        return naturalIdCompare(rows[a].id, rows[b].id);
    });
}

} // namespace zorvi::ui
