/*
 * Checks validate and dual on small hand-made trees. Validation is driven by a table in which each
 * row pairs a tree with the exact errors expected, so a missing, extra or reordered error fails
 * that row. Further tests build chains of gates around max_gate_depth, pin the order of the error
 * kinds, and compare dual trees with ones written out by hand.
 */
#include "trees.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace zorvi::engine {
namespace {

using namespace testing;
namespace e = error;

// One row of the table. The name is printed when the comparison fails, and an empty expected list
// means the tree is valid.
struct ValidationCase {
    const char* name;
    Tree tree;
    std::vector<ValidationError> expected;
};

// The rows are built on the first call and then shared by reference. Errors are grouped by rule,
// and an id used three times gives two DuplicateId errors, one for each use after the first.
// Probability errors come before cycles, as the row with G, V and L shows.
const std::vector<ValidationCase>& validation_cases() {
    // NaN compares false with both bounds, so a check written as p < 0 or p > 1 would let event E
    // through; the bounds row expects an error for it. Event G, with no probability, is accepted.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    static const std::vector<ValidationCase> cases = {
        {"valid OR", {"T", {or_gate("T", {"A", "B"})}, {event("A", 0.1), event("B")}}, {}},
        {"no gates at all", {"T", {}, {event("A")}}, {e::TopNotGate{}}},
        {"top names an event", {"A", {or_gate("T", {"A"})}, {event("A")}}, {e::TopNotGate{}}},
        {"gate and event share an id",
         {"T", {or_gate("T", {"A"})}, {event("A"), event("T")}},
         {e::DuplicateId{"T"}}},
        {"id used three times",
         {"T", {or_gate("T", {"A"})}, {event("A"), event("A"), event("A")}},
         {e::DuplicateId{"A"}, e::DuplicateId{"A"}}},
        {"unknown reference, in input order",
         {"T", {or_gate("T", {"Y", "A", "Z"})}, {event("A")}},
         {e::UnknownRef{"T", "Y"}, e::UnknownRef{"T", "Z"}}},
        {"vote k above n",
         {"T", {vote_gate("T", 3, {"A", "B"})}, {event("A"), event("B")}},
         {e::VoteKOutOfRange{"T"}}},
        {"vote k = n is an AND",
         {"T", {vote_gate("T", 2, {"A", "B"})}, {event("A"), event("B")}},
         {}},
        {"vote k = 0", {"T", {vote_gate("T", 0, {"A"})}, {event("A")}}, {e::VoteKOutOfRange{"T"}}},
        {"empty vote gate: two errors",
         {"T", {vote_gate("T", 1, {})}, {}},
         {e::EmptyGate{"T"}, e::VoteKOutOfRange{"T"}}},
        {"empty inhibit gate: two errors",
         {"T", {inhibit_gate("T", {})}, {}},
         {e::EmptyGate{"T"}, e::InhibitArity{"T"}}},
        {"inhibit with three inputs",
         {"T", {inhibit_gate("T", {"A", "B", "C"})}, {event("A"), event("B"), event("C")}},
         {e::InhibitArity{"T"}}},
        {"inhibit over one id twice", {"T", {inhibit_gate("T", {"A", "A"})}, {event("A")}}, {}},
        {"probabilities at and beyond the bounds",
         {"T",
          {or_gate("T", {"A"})},
          {event("A", 0.0), event("B", 1.0), event("C", -1e-300),
           event("D", std::nextafter(1.0, 2.0)), event("E", nan), event("F", inf), event("G")}},
         {e::ProbOutOfRange{"C"}, e::ProbOutOfRange{"D"}, e::ProbOutOfRange{"E"},
          e::ProbOutOfRange{"F"}}},
        {"gate feeding itself",
         {"T", {or_gate("T", {"G"}), or_gate("G", {"G", "A"})}, {event("A")}},
         {e::Cycle{"G"}}},
        {"rule order: duplicate before empty gate",
         {"T", {or_gate("T", {"A", "G"}), and_gate("G", {})}, {event("A"), event("A")}},
         {e::DuplicateId{"A"}, e::EmptyGate{"G"}}},
        {"every rule at once",
         {"A",
          {or_gate("G", {"Q"}), vote_gate("V", 5, {"A"}), or_gate("L", {"L"})},
          {event("A", 2.0), event("A")}},
         {e::DuplicateId{"A"}, e::TopNotGate{}, e::UnknownRef{"G", "Q"}, e::VoteKOutOfRange{"V"},
          e::ProbOutOfRange{"A"}, e::Cycle{"L"}}},
        {"duplicate gate ids without a cycle report no cycle",
         {"T", {or_gate("T", {"A"}), or_gate("T", {"A"})}, {event("A")}},
         {e::DuplicateId{"T"}}},
    };
    return cases;
}

TEST(Validate, ReportsEveryErrorInRuleOrder) {
    for (const ValidationCase& c : validation_cases())
        EXPECT_EQ(validate(c.tree), c.expected) << c.name;
}

// A chain of max_gate_depth gates also ends in an event, and it passes, so the event adds no
// level. One gate more gives a single TooDeep, which carries the limit and not the depth found.
TEST(Validate, DepthLimitCountsGatesOnly) {
    EXPECT_TRUE(validate(chain(max_gate_depth)).empty());
    EXPECT_EQ(validate(chain(max_gate_depth + 1)),
              std::vector<ValidationError>{error::TooDeep{max_gate_depth}});
}

TEST(Validate, UnreachableGatesStillCountForDepth) {
    // Root reaches only E, so the tree under the top is one gate deep. The old chain stays in the
    // list, unreachable from Root, and must still be reported.
    Tree tree = chain(max_gate_depth + 1);
    tree.gates.push_back(or_gate("Root", {"E"}));
    tree.top = "Root";
    EXPECT_EQ(validate(tree), std::vector<ValidationError>{error::TooDeep{max_gate_depth}});
}

TEST(Validate, KindNamesFollowDeclarationOrder) {
    // The position in this list must equal the variant index, so a kind inserted in the middle
    // shifts those after it. This is not the reporting order: Cycle precedes ProbOutOfRange here,
    // while validate reports probabilities first.
    const std::vector<std::pair<ValidationError, std::string_view>> kinds = {
        {e::DuplicateId{}, "duplicate_id"},
        {e::TopNotGate{}, "top_not_gate"},
        {e::UnknownRef{}, "unknown_ref"},
        {e::EmptyGate{}, "empty_gate"},
        {e::VoteKOutOfRange{}, "vote_k_out_of_range"},
        {e::InhibitArity{}, "inhibit_arity"},
        {e::Cycle{}, "cycle"},
        {e::ProbOutOfRange{}, "prob_out_of_range"},
        {e::TooDeep{}, "too_deep"},
        {e::TooManyCutSets{}, "too_many_cut_sets"},
    };
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(kinds[i].first.index(), i);
        EXPECT_EQ(kind_of(kinds[i].first), kinds[i].second);
    }
}

TEST(Dual, SwapsGateTypesAndKeepsEverythingElse) {
    const Tree tree{"T",
                    {and_gate("T", {"V1", "V2", "I", "O"}), vote_gate("V1", 2, {"A", "B", "C"}),
                     vote_gate("V2", 1, {"A", "B", "C"}), inhibit_gate("I", {"A", "C"}),
                     or_gate("O", {"B", "B"})},
                    {event("A", 0.1), event("B"), event("C", 1.0)}};
    // A vote of k out of n becomes n - k + 1 out of n: V1 stays at 3 - 2 + 1 = 2, and V2 goes from
    // 1 to 3. Inhibit is treated as an AND and so turns into an OR. Repeated inputs, ids and event
    // probabilities are unchanged.
    const Tree expected{"T",
                        {or_gate("T", {"V1", "V2", "I", "O"}), vote_gate("V1", 2, {"A", "B", "C"}),
                         vote_gate("V2", 3, {"A", "B", "C"}), or_gate("I", {"A", "C"}),
                         and_gate("O", {"B", "B"})},
                        tree.events};
    EXPECT_EQ(dual(tree), expected);
}

TEST(Dual, VoteCountsRepeatedInputsAndClampsLargeK) {
    // T has three inputs counting A twice, so its dual k is 3 - 2 + 1 = 2; counting distinct ids
    // would give 1. For U, 1 - 5 + 1 is negative and the result is held at 1. The tree would not
    // pass validate, yet dual must still handle it.
    const Tree tree{
        "T", {vote_gate("T", 2, {"A", "A", "B"}), vote_gate("U", 5, {"A"})}, {event("A")}};
    const Tree d = dual(tree);
    EXPECT_EQ(d.gates[0].gate, (GateType{GateKind::Vote, 2}));
    EXPECT_EQ(d.gates[1].gate, (GateType{GateKind::Vote, 1}));
}

} // namespace
} // namespace zorvi::engine
