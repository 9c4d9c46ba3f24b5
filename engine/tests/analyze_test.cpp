/*
 * Runs whole trees through analyze() and checks results, errors and resource limits. Two helpers
 * unpack the outcome and record a test failure when it holds the other alternative. Tree builders
 * with a known number of cut and path sets bring the analysis exactly to a limit or one past it.
 * The later tests take the measured peak memory of an unlimited run as the limit for further runs,
 * and check that stores are released after each outcome.
 */
#include "trees.hpp"
#include "zorvi/engine/analyze.hpp"
#include "zorvi/engine/bdd.hpp"

#include <gtest/gtest.h>

namespace zorvi::engine {
namespace {

using namespace testing;

// Returns a reference into the outcome. The tests pass a temporary, so they must copy the result
// or use it within the same statement.
const AnalyzeResult& result_of(const AnalyzeOutcome& outcome) {
    if (!std::holds_alternative<AnalyzeResult>(outcome)) {
        ADD_FAILURE() << "expected a result";
        // Static, so that the returned reference stays valid after a failure.
        static const AnalyzeResult empty;
        return empty;
    }
    return std::get<AnalyzeResult>(outcome);
}

std::vector<ValidationError> errors_of(const AnalyzeOutcome& outcome) {
    if (const auto* errors = std::get_if<std::vector<ValidationError>>(&outcome)) return *errors;
    ADD_FAILURE() << "expected errors";
    return {};
}

// AND over `groups` ORs of `width` fresh events each: width^groups cut sets.
Tree and_of_ors(std::size_t groups, std::size_t width, const std::string& prefix = "") {
    Tree tree{prefix + "T", {Gate{prefix + "T", GateType{GateKind::And, 0}, {}}}, {}};
    for (std::size_t g = 0; g < groups; ++g) {
        Gate group{prefix + "G" + std::to_string(g), GateType{GateKind::Or, 0}, {}};
        for (std::size_t w = 0; w < width; ++w) {
            const std::string id = prefix + "E" + std::to_string(g) + "_" + std::to_string(w);
            group.inputs.push_back(id);
            tree.events.push_back(event(id, 0.01));
        }
        // The identifier has to be copied before the group is moved into the tree. The top is
        // reached by index each time because push_back may relocate the gates.
        tree.gates[0].inputs.push_back(group.id);
        tree.gates.push_back(std::move(group));
    }
    return tree;
}

// Under Or, the event Z adds one cut set, {Z}, and joins every path set. Under And it is the
// reverse: one more path set and Z in every cut set. The given tree must not use the identifiers
// Top or Z itself.
Tree with_extra_event_under(Tree tree, GateKind top_kind) {
    Tree out{"Top", {Gate{"Top", GateType{top_kind, 0}, {tree.top, "Z"}}}, tree.events};
    out.events.push_back(event("Z", 0.5));
    for (Gate& g : tree.gates) out.gates.push_back(std::move(g));
    return out;
}

TEST(Analyze, OrOfTwoEvents) {
    const AnalyzeResult r =
        result_of(analyze({"T", {or_gate("T", {"A", "B"})}, {event("A", 0.1), event("B", 0.2)}}));
    EXPECT_EQ(r.min_cut_sets, (SetList{{"A"}, {"B"}}));
    EXPECT_EQ(r.min_path_sets, (SetList{{"A", "B"}}));
    EXPECT_EQ(r.structural_importance, (std::vector<ImportanceRow>{{"A", 0.5}, {"B", 0.5}}));
    ASSERT_TRUE(r.quantitative);
    const Quantitative& q = *r.quantitative;
    // Spelled like the engine's own formula at the node of A, whose high child is 1 and low child
    // the value of B, so that exact equality holds. The value is about 0.28.
    EXPECT_EQ(q.top_probability, 1.0 * 0.1 + 0.2 * (1.0 - 0.1));
    EXPECT_EQ(q.cut_set_probability, (std::vector<double>{0.1, 0.2}));
    ASSERT_EQ(q.birnbaum.size(), 2u);
    EXPECT_EQ(q.birnbaum[0].event, "A");
    // Fixing A to 1 gives 1 and to 0 gives 0.2, hence 0.8; for B it is 1 - 0.1 = 0.9.
    EXPECT_NEAR(q.birnbaum[0].value, 0.8, 1e-15);
    EXPECT_NEAR(q.birnbaum[1].value, 0.9, 1e-15);
    // The share of the top lost without the event: (0.28 - 0.2) / 0.28 for A and (0.28 - 0.1) /
    // 0.28 for B.
    EXPECT_NEAR(q.fussell_vesely[0].value, 0.2857142857142857, 1e-15);
    EXPECT_NEAR(q.fussell_vesely[1].value, 0.6428571428571429, 1e-15);
    EXPECT_TRUE(r.missing_prob_events.empty());
}

// Gate inputs and events are declared in other orders than the sorted set A, B, C. The product
// must follow the set, as another order may round differently.
TEST(Analyze, CutSetProbabilityMultipliesInSetOrder) {
    const AnalyzeResult r =
        result_of(analyze({"T",
                           {and_gate("T", {"C", "A", "B"})},
                           {event("C", 0.3), event("B", 0.7), event("A", 0.4)}}));
    ASSERT_TRUE(r.quantitative);
    EXPECT_EQ(r.quantitative->cut_set_probability, (std::vector<double>{1.0 * 0.4 * 0.7 * 0.3}));
}

TEST(Analyze, MissingProbabilityKeepsTheQualitativePart) {
    const AnalyzeResult r = result_of(
        analyze({"T", {and_gate("T", {"A", "B"})}, {event("A", 0.1), event("B"), event("U")}}));
    EXPECT_EQ(r.min_cut_sets, (SetList{{"A", "B"}}));
    EXPECT_EQ(r.min_path_sets, (SetList{{"A"}, {"B"}}));
    EXPECT_EQ(r.structural_importance,
              (std::vector<ImportanceRow>{{"A", 0.5}, {"B", 0.5}, {"U", 0.0}}));
    EXPECT_FALSE(r.quantitative);
    // U feeds no gate but is still listed as missing, in the order of the events.
    EXPECT_EQ(r.missing_prob_events, (std::vector<std::string>{"B", "U"}));
}

TEST(Analyze, UnusedEventGetsZeroRowsAndNoSets) {
    const AnalyzeResult r =
        result_of(analyze({"T", {or_gate("T", {"A"})}, {event("U", 0.5), event("A", 0.25)}}));
    EXPECT_EQ(r.min_cut_sets, (SetList{{"A"}}));
    ASSERT_TRUE(r.quantitative);
    // Rows follow the order of declaration, so U comes first. Fixing A to 1 and 0 gives 1 and 0, a
    // difference of 1.
    EXPECT_EQ(r.quantitative->birnbaum, (std::vector<ImportanceRow>{{"U", 0.0}, {"A", 1.0}}));
    EXPECT_EQ(r.quantitative->fussell_vesely, (std::vector<ImportanceRow>{{"U", 0.0}, {"A", 1.0}}));
    EXPECT_EQ(r.structural_importance, (std::vector<ImportanceRow>{{"U", 0.0}, {"A", 1.0}}));
}

TEST(Analyze, AllProbabilitiesZero) {
    const AnalyzeResult r = result_of(analyze({"T",
                                               {vote_gate("T", 2, {"A", "B", "C"})},
                                               {event("A", 0.0), event("B", 0), event("C", 0)}}));
    ASSERT_TRUE(r.quantitative);
    EXPECT_EQ(r.quantitative->top_probability, 0.0);
    // A top of zero would make this measure 0 / 0; it is defined as 0 instead.
    for (const ImportanceRow& row : r.quantitative->fussell_vesely) EXPECT_EQ(row.value, 0.0);
}

TEST(Analyze, ValidationErrorsStopTheAnalysis) {
    EXPECT_EQ(errors_of(analyze({"X", {}, {}})), std::vector<ValidationError>{error::TopNotGate{}});
}

// Exactly 10^5 sets still pass; the next test shows that one more is refused.
TEST(Analyze, ListsExactlyOneHundredThousandCutSets) {
    const AnalyzeResult r = result_of(analyze(and_of_ors(5, 10)));
    EXPECT_EQ(r.min_cut_sets.size(), 100000u);
    EXPECT_EQ(r.min_cut_sets[0],
              (std::vector<std::string>{"E0_0", "E1_0", "E2_0", "E3_0", "E4_0"}));
    // One path set for each OR group, holding all ten of its events.
    EXPECT_EQ(r.min_path_sets.size(), 5u);
    ASSERT_TRUE(r.quantitative);
    EXPECT_EQ(r.quantitative->cut_set_probability.size(), 100000u);
}

TEST(Analyze, TooManyCutSetsAreCountedBeforePathSets) {
    // 10^5 + 1 cut sets; few path sets.
    EXPECT_EQ(errors_of(analyze(with_extra_event_under(and_of_ors(5, 10), GateKind::Or))),
              std::vector<ValidationError>{error::TooManyCutSets{100001}});
    // X has 10^6 cut sets, Y 10^6 path sets; X AND Y has 6 * 10^6 cut sets
    // and 10^6 + 6 path sets: the cut sets are reported.
    const Tree x = and_of_ors(6, 10, "x");
    const Tree y = dual(and_of_ors(6, 10, "y"));
    // Y is an OR of six ANDs and has six cut sets, each of which pairs with each of the 10^6 of X.
    // The differing prefixes keep the joined identifiers unique.
    Tree both{"T", {and_gate("T", {"xT", "yT"})}, x.events};
    both.gates.insert(both.gates.end(), x.gates.begin(), x.gates.end());
    both.gates.insert(both.gates.end(), y.gates.begin(), y.gates.end());
    both.events.insert(both.events.end(), y.events.begin(), y.events.end());
    EXPECT_EQ(errors_of(analyze(both)),
              std::vector<ValidationError>{error::TooManyCutSets{6000000}});
}

TEST(Analyze, TooManyPathSets) {
    // Five cut sets; the dual has 10^5 + 1 path sets.
    const Tree tree = with_extra_event_under(dual(and_of_ors(5, 10)), GateKind::And);
    EXPECT_EQ(errors_of(analyze(tree)),
              std::vector<ValidationError>{error::TooManyCutSets{100001}});
}

// A tree whose diagrams need a few megabytes: 2-of-n over ORs of shared events.
Tree wide_vote_tree() {
    Tree tree{"T", {vote_gate("T", 3, {})}, {}};
    for (int g = 0; g < 40; ++g) {
        const std::string id = "G" + std::to_string(g);
        // Neighbouring gates share an event, and the third index ties distant ones together: gate
        // 5 reads E5, E6 and E35. For gate 0 the third input repeats E0.
        tree.gates.push_back(or_gate(id, {"E" + std::to_string(g), "E" + std::to_string(g + 1),
                                          "E" + std::to_string(g * 7 % 41)}));
        tree.gates[0].inputs.push_back(id);
    }
    // Runs to 40 inclusive because the last gate, 39, reads E40.
    for (int e = 0; e <= 40; ++e) tree.events.push_back(event("E" + std::to_string(e), 0.01));
    return tree;
}

TEST(AnalyzeLimits, StopsAtTheMemoryLimitAndReportsTheSizes) {
    const Tree tree = wide_vote_tree();
    AnalyzeOptions unlimited;
    unlimited.sizes = std::make_shared<DiagramSizes>();
    const AnalyzeResult full = result_of(analyze(tree, unlimited));
    const DiagramSizes& sizes = *unlimited.sizes;
    EXPECT_GT(sizes.bdd_nodes, 0u);
    EXPECT_GT(sizes.cut_family_nodes, 0u);
    EXPECT_GT(sizes.dual_bdd_nodes, 0u);
    EXPECT_GT(sizes.path_family_nodes, 0u);
    // Must stop the test at zero, as the unsigned subtraction below would wrap round.
    ASSERT_GT(sizes.peak_bytes, 0u);

    // Just enough memory gives the same answer; a little less stops with the limit.
    AnalyzeOptions enough;
    // Works only if the same tree reaches the same peak in every run, so the accounting has to be
    // deterministic.
    enough.memory_limit = sizes.peak_bytes;
    EXPECT_EQ(result_of(analyze(tree, enough)), full);
    AnalyzeOptions short_of;
    short_of.memory_limit = sizes.peak_bytes - 1;
    // A separate object, since `sizes` still refers to the figures of the unlimited run.
    short_of.sizes = std::make_shared<DiagramSizes>();
    // The error carries whole mebibytes, rounded down: a limit of 3145727 bytes is reported as 2.
    EXPECT_EQ(errors_of(analyze(tree, short_of)),
              std::vector<ValidationError>{error::MemoryLimit{(sizes.peak_bytes - 1) >> 20}});
    EXPECT_LE(short_of.sizes->peak_bytes, sizes.peak_bytes - 1);
}

TEST(AnalyzeLimits, ACancelledAnalysisStops) {
    // The flag is set before the analysis starts, so the outcome does not depend on timing.
    const auto cancel = std::make_shared<std::atomic<bool>>(true);
    AnalyzeOptions options;
    options.cancel = cancel;
    EXPECT_EQ(errors_of(analyze(wide_vote_tree(), options)),
              std::vector<ValidationError>{error::Cancelled{}});
}

TEST(AnalyzeLimits, NoNodeOutlivesItsAnalysis) {
    // The app analyses on every edit: whatever the outcome, the stores go.
    const std::size_t before = Bdd::live_node_slots();
    const auto cancel = std::make_shared<std::atomic<bool>>(false);
    for (int round = 0; round < 5; ++round) {
        AnalyzeOptions stopped;
        stopped.memory_limit = 1 << 16;
        for (const AnalyzeOptions& options : {AnalyzeOptions{}, stopped}) {
            // The outcome is discarded and destroyed at the end of the statement, before the slots
            // are counted. Without a limit this tree finishes, while the next one stops at too
            // many cut sets.
            analyze(wide_vote_tree(), options);
            analyze(with_extra_event_under(and_of_ors(5, 10), GateKind::Or), options);
            EXPECT_EQ(Bdd::live_node_slots(), before) << "round " << round;
        }
    }
}

} // namespace
} // namespace zorvi::engine
