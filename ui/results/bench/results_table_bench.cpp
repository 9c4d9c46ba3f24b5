// The results panel's tables at the engine's limit: 100,000 cut sets with
// probabilities are ordered and measured for the members column once per
// result, then only the rows on screen are built. The event list of a
// 20,000-node document is sorted per header click.

#include "ui/analysis/result_rows.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/results/set_column_width.hpp"
#include "ui/results/set_table_model.hpp"

#include <benchmark/benchmark.h>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

using zorvi::ui::Json;

constexpr std::size_t kSets = 100000;
constexpr int kRowsOnScreen = 30;

// Builds the same result on every call, so runs can be compared. Sets and probabilities are pushed
// in the same pass, which keeps index i of one matched to index i of the other.
std::shared_ptr<const zorvi::engine::AnalyzeResult> largeResult() {
    auto result = std::make_shared<zorvi::engine::AnalyzeResult>();
    zorvi::engine::Quantitative quantitative{0.5, {}, {}, {}};
    zorvi::engine::SetList cutSets;
    for (std::size_t i = 0; i < kSets; ++i) {
        cutSets.push_back({"X" + std::to_string(i % 2000 + 1),
                           "X" + std::to_string((i * 7) % 2000 + 1),
                           "M" + std::to_string(i % 13 + 1)});
        // Spreads the values out of order: i = 1 gives 919e-6, i = 2 gives 838e-6. As 7919 and
        // 1000 share no factor, all 1000 values occur, each for 100 sets, so ordering also meets
        // many ties.
        quantitative.cut_set_probability.push_back(static_cast<double>((i * 7919) % 1000) * 1e-6);
    }
    result->min_cut_sets = cutSets;
    result->quantitative = std::move(quantitative);
    return result;
}

// The result is built outside the timed loop; a fresh model in each pass makes every setResult()
// start from nothing.
void BM_CutSetTableNewResult(benchmark::State& state) {
    const auto result = largeResult();
    for (auto _ : state) {
        zorvi::ui::SetTableModel model(zorvi::ui::SetTableModel::Sets::Cut);
        model.setResult(result);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_CutSetTableNewResult)->Unit(benchmark::kMillisecond);

void BM_CutSetTableScreenful(benchmark::State& state) {
    zorvi::ui::SetTableModel model(zorvi::ui::SetTableModel::Sets::Cut);
    model.setResult(largeResult());
    // The last 30 rows, so any cost that grows with the row's position would show.
    const int last = model.rowCount() - kRowsOnScreen;
    for (auto _ : state) {
        for (int row = last; row < last + kRowsOnScreen; ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                benchmark::DoNotOptimize(model.index(row, column).data());
    }
}
BENCHMARK(BM_CutSetTableScreenful)->Unit(benchmark::kMicrosecond);

// Measures the width over all 100,000 sets; the result and the font are prepared before timing
// starts.
void BM_CutSetMembersWidth(benchmark::State& state) {
    const auto result = largeResult();
    const QFont font =
        zorvi::ui::draw::fontFor(zorvi::ui::draw::FontFamily::Identifier, 12, 400, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(zorvi::ui::widestSetWidth(
            result->min_cut_sets, zorvi::ui::SetTableModel::separator(), font));
}
BENCHMARK(BM_CutSetMembersWidth)->Unit(benchmark::kMillisecond);

std::vector<zorvi::ui::EventRow> largeEventList() {
    std::vector<zorvi::ui::EventRow> rows;
    // Runs from X20000 down to X1, so the input is not already in ascending order. Every fifth
    // row, 4000 in all, has no probability; names repeat after 97 and the last field after 3,
    // which gives the sort ties to settle.
    for (int i = 20000; i >= 1; --i)
        rows.push_back({"X" + std::to_string(i), "泵" + std::to_string(i % 97),
                        zorvi::ui::NodeKind::Basic,
                        i % 5 == 0 ? std::nullopt : std::optional<double>(1.0 / i),
                        static_cast<std::size_t>(i % 3)});
    return rows;
}

void BM_EventListSort(benchmark::State& state) {
    const auto rows = largeEventList();
    std::vector<std::size_t> ranks(rows.size());
    // Ranks 0, 1, 2 and so on, one per row, follow the list's own order.
    std::iota(ranks.begin(), ranks.end(), std::size_t{0});
    // The benchmark's argument is the numeric value of the column to sort by.
    const auto column = static_cast<zorvi::ui::EventColumn>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(zorvi::ui::eventOrder(rows, {column, true}, ranks));
}
// Five separate runs, one for each column value from 0 to 4.
BENCHMARK(BM_EventListSort)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace
