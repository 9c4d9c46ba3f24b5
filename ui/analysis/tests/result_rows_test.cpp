/*
 * Checks the rows and orderings behind the result tables: cut sets, importance and events. The
 * order functions return indices into the rows and leave the rows alone, so the tests translate
 * indices back to ids with listed() before comparing. Some results are filled in by hand to
 * control ties and missing numbers, while one comes from a real analysis.
 */
#include "tests/support/editing_fixtures.hpp"
#include "ui/analysis/engine_tree.hpp"
#include "ui/analysis/result_rows.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvi::ui {
namespace {

using testing::doc;

// Ids of `order` applied to `ids`.
std::vector<std::string> listed(const std::vector<std::string>& ids,
                                const std::vector<std::size_t>& order) {
    std::vector<std::string> out;
    // at() throws on an index outside the list, so a wrong order fails the test instead of reading
    // past the end.
    for (std::size_t i : order) out.push_back(ids.at(i));
    return out;
}

TEST(CutSetDisplayOrder, FallingProbabilityStableOrEngineOrder) {
    engine::AnalyzeResult result;
    // Without quantitative results there is nothing to rank by, and the engine's order 0, 1, 2, 3
    // stays.
    result.min_cut_sets = {{"A"}, {"B"}, {"C", "D"}, {"E"}};
    EXPECT_EQ(cutSetDisplayOrder(result), (std::vector<std::size_t>{0, 1, 2, 3}));

    // The second member holds one probability per cut set, in the same order as min_cut_sets. The
    // two sets at 0.3 (indices 1 and 3) come first, then the two at 0.1 (0 and 2), each pair in
    // engine order.
    result.quantitative = engine::Quantitative{0.5, {0.1, 0.3, 0.1, 0.3}, {}, {}};
    EXPECT_EQ(cutSetDisplayOrder(result), (std::vector<std::size_t>{1, 3, 0, 2}));
}

TEST(CutSetDisplayOrder, RealAnalysisListsTheLikelierPairFirst) {
    // The pair X1, X2 has probability 0.1 × 0.2 = 0.02, which beats the single event X3 at 0.01.
    // The engine lists X3 first, so the display order has to swap the two.
    const Project project = doc({"T or M1 X3", "M1 and X1 X2", "X1 0.1", "X2 0.2", "X3 0.01"});
    const auto outcome = engine::analyze(toEngineTree(project));
    const auto& result = std::get<engine::AnalyzeResult>(outcome);
    ASSERT_EQ(result.min_cut_sets.size(), 2u);
    EXPECT_EQ(result.min_cut_sets[0], (std::vector<std::string>{"X3"}));
    EXPECT_EQ(cutSetDisplayOrder(result), (std::vector<std::size_t>{1, 0}));
}

TEST(ImportanceRows, KeyedByEventInStructuralOrder) {
    engine::AnalyzeResult result;
    // X2 stands before X1 here on purpose: the rows must follow this list, not the ids.
    result.structural_importance = {{"X2", 0.5}, {"X1", 0.25}};
    auto rows = importanceRows(result);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].event, "X2");
    EXPECT_FALSE(rows[0].birnbaum);
    EXPECT_FALSE(rows[0].fussellVesely);

    // Both measures list X1 first, the reverse of the structural list. Matching by position would
    // give X2 the value 0.9; matching by event id gives it 0.8.
    result.quantitative =
        engine::Quantitative{0.3, {}, {{"X1", 0.9}, {"X2", 0.8}}, {{"X1", 0.1}, {"X2", 0.2}}};
    rows = importanceRows(result);
    EXPECT_EQ(rows[0].birnbaum, 0.8);
    EXPECT_EQ(rows[0].fussellVesely, 0.2);
    EXPECT_EQ(rows[1].birnbaum, 0.9);
}

TEST(ImportanceOrder, SortRules) {
    // The numbers are structural, Birnbaum and Fussell-Vesely importance. X10 and X1 tie at 0.5 in
    // the first, and X2 and X10 each lack one of the others.
    const std::vector<ImportanceTableRow> rows{
        {"X10", 0.5, 0.2, std::nullopt},
        {"X2", 0.25, std::nullopt, 0.1},
        {"X1", 0.5, 0.9, 0.3},
        {"D1", 0.125, 0.4, 0.2},
    };
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.event);
    using C = ImportanceColumn;
    struct Case {
        TableSort<C> sort;
        std::vector<std::string> expected;
    };
    // Because ties keep their order both ways, an ascending list is not simply the descending one
    // reversed: X10 stays before X1 in the first two cases.
    const Case cases[] = {
        // Equal values keep the engine's order in either direction.
        {kInitialImportanceSort, {"X10", "X1", "X2", "D1"}},
        {{C::Structural, true}, {"D1", "X2", "X10", "X1"}},
        {{C::Event, true}, {"D1", "X1", "X2", "X10"}},
        {{C::Event, false}, {"X10", "X2", "X1", "D1"}},
        // A missing value counts as -infinity.
        {{C::Birnbaum, false}, {"X1", "D1", "X10", "X2"}},
        {{C::Birnbaum, true}, {"X2", "X10", "D1", "X1"}},
        {{C::FussellVesely, true}, {"X10", "X2", "D1", "X1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(ids, importanceOrder(rows, c.sort)), c.expected)
            << static_cast<int>(c.sort.column) << " " << c.sort.ascending;
}

TEST(ClickedSort, FlipsTheSortedColumnAndStartsOthersAtTheirDirection) {
    using C = ImportanceColumn;
    auto sort = kInitialImportanceSort;
    // Clicking the column already sorted flips it, here from descending to ascending.
    sort = clickedSort(sort, C::Structural, startsAscending(C::Structural));
    EXPECT_EQ(sort, (TableSort<C>{C::Structural, true}));
    // A different column takes the direction passed in and ignores that of the column before.
    sort = clickedSort(sort, C::Birnbaum, startsAscending(C::Birnbaum));
    EXPECT_EQ(sort, (TableSort<C>{C::Birnbaum, false}));
    sort = clickedSort(sort, C::Event, startsAscending(C::Event));
    EXPECT_EQ(sort, (TableSort<C>{C::Event, true}));
    sort = clickedSort(sort, C::Event, startsAscending(C::Event));
    EXPECT_EQ(sort, (TableSort<C>{C::Event, false}));
}

TEST(EventRows, OnePerNodeWithReferencesAndFlags) {
    // X1 is listed twice under T and once under M1, which makes three references. C1 is used by no
    // gate but still gets its row.
    const Project project =
        doc({"T or M1 X1 X1", "M1 and X1 X2 D1", "X1 [泵] 0.1", "X2", "D1 0.5", "C1 0.2"});
    const auto rows = eventRows(project);
    // The loop below indexes expected[] with the row number, so the counts have to agree first.
    ASSERT_EQ(rows.size(), 6u);
    struct Expected {
        const char* id;
        const char* label;
        std::size_t refs;
        // Only a leaf can miss a probability: X2 does, while the gates T and M1 have none and are
        // not flagged. Shared means more than one reference, as with X1.
        bool leaf, missing, shared;
    };
    const Expected expected[] = {
        {"T", "T", 0, false, false, false},  {"M1", "M1", 1, false, false, false},
        {"X1", "泵", 3, true, false, true},  {"X2", "X2", 1, true, true, false},
        {"D1", "D1", 1, true, false, false}, {"C1", "C1", 0, true, false, false},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(rows[i].id, expected[i].id);
        EXPECT_EQ(rows[i].label, expected[i].label);
        EXPECT_EQ(rows[i].refs, expected[i].refs);
        EXPECT_EQ(rows[i].leaf(), expected[i].leaf);
        EXPECT_EQ(rows[i].missingProb(), expected[i].missing);
        EXPECT_EQ(rows[i].shared(), expected[i].shared);
    }
    EXPECT_EQ(rows[2].prob, 0.1);
    EXPECT_FALSE(rows[0].prob);
}

TEST(EventOrder, SortRules) {
    // Node-map order: not sorted by any column.
    const Project project = doc({"T [乙] or M10 M2 X2", "M10 [甲] and X10 X2", "M2 [乙] or X10",
                                 "X10 [甲] 0.5", "X2 [丙]", "C1 [丁] 0.5", "D1 [乙] 0.1"});
    const auto rows = eventRows(project);
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.id);
    // Ranks as a collation would give them: 丙 < 丁 < 甲 < 乙.
    const std::vector<std::size_t> ranks{3, 2, 3, 2, 0, 1, 3};
    using C = EventColumn;
    struct Case {
        TableSort<C> sort;
        std::vector<std::string> expected;
    };
    // Ranks are matched to rows by index, so 0 belongs to X2 and 1 to C1. References count 0 for
    // T, C1 and D1, 1 for M2 and M10, and 2 for X2 and X10; within each group the natural order
    // puts M2 before M10.
    const Case cases[] = {
        {kInitialEventSort, {"C1", "D1", "M2", "M10", "T", "X2", "X10"}},
        {{C::Id, false}, {"X10", "X2", "T", "M10", "M2", "D1", "C1"}},
        // Ties fall back to the natural id order, ascending in both directions.
        {{C::Name, true}, {"X2", "C1", "M10", "X10", "D1", "M2", "T"}},
        {{C::Name, false}, {"D1", "M2", "T", "M10", "X10", "C1", "X2"}},
        {{C::Kind, true}, {"T", "M2", "M10", "X2", "X10", "D1", "C1"}},
        {{C::Kind, false}, {"C1", "D1", "X2", "X10", "M2", "M10", "T"}},
        // Rows without a probability (gates and X2) stay last either way.
        {{C::Prob, true}, {"D1", "C1", "X10", "M2", "M10", "T", "X2"}},
        {{C::Prob, false}, {"C1", "X10", "D1", "M2", "M10", "T", "X2"}},
        {{C::Refs, true}, {"C1", "D1", "T", "M2", "M10", "X2", "X10"}},
        {{C::Refs, false}, {"X2", "X10", "M2", "M10", "C1", "D1", "T"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(ids, eventOrder(rows, c.sort, ranks)), c.expected)
            << static_cast<int>(c.sort.column) << " " << c.sort.ascending;
}

} // namespace
} // namespace zorvi::ui
