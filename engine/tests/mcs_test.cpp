/*
 * Tests minimal cut and path sets from the tree down to the decision diagram. Small trees are
 * compiled, reduced to a family of minimal sets and listed by name, with path sets obtained as the
 * cut sets of the dual tree. Further tests build diagrams by hand to check filtering, counting and
 * listing alone. Lists are compared in order, so sorting is part of what is checked.
 */
#include "trees.hpp"
#include "zorvi/engine/build.hpp"
#include "zorvi/engine/mcs.hpp"

#include <gtest/gtest.h>

namespace zorvi::engine {
namespace {

using namespace testing;

SetFamily cut_sets(const Tree& tree) {
    Compiled c = build_bdd(tree);
    // The family is a node index into c.bdd, so it has to be listed from that same diagram, with
    // the names that belong to its variables.
    const NodeIndex family = minsol(c.bdd, c.root);
    return enumerate_sets(c.bdd, family, c.names);
}
SetFamily path_sets(const Tree& tree) {
    return cut_sets(dual(tree));
}

struct SetsCase {
    const char* name;
    Tree tree;
    SetList cuts;
    SetList paths;
};

// Absorption: A or (A and B) is just A, so {A, B} must not appear, and the dual A and (A or B)
// gives {A} as well. Names compare by byte, which puts X10 before X2 and capitals before a; size
// comes before names, so {B, C} follows the single events.
TEST(MinimalSets, CutAndPathSetsOfSmallTrees) {
    const std::vector<BasicEvent> abc{event("A"), event("B"), event("C")};
    const std::vector<SetsCase> cases = {
        {"or", {"T", {or_gate("T", {"A", "B"})}, abc}, {{"A"}, {"B"}}, {{"A", "B"}}},
        {"and", {"T", {and_gate("T", {"A", "B"})}, abc}, {{"A", "B"}}, {{"A"}, {"B"}}},
        {"2 of 3",
         {"T", {vote_gate("T", 2, {"A", "B", "C"})}, abc},
         {{"A", "B"}, {"A", "C"}, {"B", "C"}},
         {{"A", "B"}, {"A", "C"}, {"B", "C"}}},
        {"absorption",
         {"T", {or_gate("T", {"A", "G"}), and_gate("G", {"A", "B"})}, abc},
         {{"A"}},
         {{"A"}}},
        {"inhibit", {"T", {inhibit_gate("T", {"A", "C"})}, abc}, {{"A", "C"}}, {{"A"}, {"C"}}},
        {"shared event appears once",
         {"T",
          {and_gate("T", {"G1", "G2"}), or_gate("G1", {"A", "B"}), or_gate("G2", {"A", "C"})},
          abc},
         {{"A"}, {"B", "C"}},
         {{"A", "B"}, {"A", "C"}}},
        {"order is byte-wise, sizes first",
         {"T",
          {or_gate("T", {"a", "Z", "G", "X2", "X10"}), and_gate("G", {"B", "C"})},
          {event("X2"), event("a"), event("X10"), event("Z"), event("B"), event("C")}},
         {{"X10"}, {"X2"}, {"Z"}, {"a"}, {"B", "C"}},
         {{"B", "X10", "X2", "Z", "a"}, {"C", "X10", "X2", "Z", "a"}}},
        {"equal sizes ordered element by element",
         {"T",
          {or_gate("T", {"G1", "G2"}), and_gate("G1", {"B", "C"}), and_gate("G2", {"A", "C"})},
          abc},
         {{"A", "C"}, {"B", "C"}},
         {{"C"}, {"A", "B"}}},
    };
    for (const SetsCase& c : cases) {
        EXPECT_EQ(cut_sets(c.tree), c.cuts) << c.name;
        EXPECT_EQ(path_sets(c.tree), c.paths) << c.name;
    }
}

TEST(MinimalSets, SetOrderDoesNotDependOnEventOrder) {
    Tree tree{"T",
              {or_gate("T", {"G1", "G2", "D"}), and_gate("G1", {"B", "C"}),
               vote_gate("G2", 2, {"A", "C", "E"})},
              {event("A"), event("B"), event("C"), event("D"), event("E")}};
    const SetFamily expected = cut_sets(tree);
    // Reversing the declarations must change neither the sets nor their order in the list.
    std::reverse(tree.events.begin(), tree.events.end());
    EXPECT_EQ(cut_sets(tree), expected);
}

TEST(SetsFailing, KeepsTheSetsOnWhichTheFunctionIsFalse) {
    Bdd bdd;
    // The arguments are the variable, the child for the event absent and the child for it present.
    // Node c therefore serves both as the function C and as the family {C}.
    const NodeIndex a = bdd.mk(0, false_node, true_node);
    const NodeIndex b = bdd.mk(1, false_node, true_node);
    const NodeIndex c = bdd.mk(2, false_node, true_node);
    const std::vector<std::string> names{"A", "B", "C"};
    // The family {A}, {B, C}, {C} as a zero-suppressed diagram.
    const NodeIndex bc_or_c = bdd.mk_family(1, c, c);
    const NodeIndex family = bdd.mk_family(0, bc_or_c, true_node);
    ASSERT_EQ(enumerate_sets(bdd, family, names), (SetList{{"A"}, {"C"}, {"B", "C"}}));

    const NodeIndex a_or_b = bdd.apply(Op::Or, a, b);
    const NodeIndex b_and_c = bdd.apply(Op::And, b, c);
    // A set is judged with exactly its own events present: A or B is false on {C} but true on {A}
    // and {B, C}, so {C} alone remains.
    EXPECT_EQ(enumerate_sets(bdd, sets_failing(bdd, family, a_or_b), names), (SetList{{"C"}}));
    EXPECT_EQ(enumerate_sets(bdd, sets_failing(bdd, family, b_and_c), names),
              (SetList{{"A"}, {"C"}}));
    EXPECT_EQ(enumerate_sets(bdd, sets_failing(bdd, family, c), names), (SetList{{"A"}}));
    EXPECT_EQ(sets_failing(bdd, family, false_node), family);
    EXPECT_EQ(sets_failing(bdd, family, true_node), false_node);
    EXPECT_EQ(sets_failing(bdd, false_node, a), false_node);
    // The empty set fails every function that needs an event.
    EXPECT_EQ(sets_failing(bdd, true_node, a_or_b), true_node);
    // The second operand is not B, which is true when no event is present, so the empty set is
    // dropped.
    EXPECT_EQ(sets_failing(bdd, true_node, bdd.apply(Op::Or, a, bdd.mk(1, true_node, false_node))),
              false_node);
}

TEST(CountSets, CountsAndSaturates) {
    Bdd bdd;
    // Two interleaved chains: each level doubles the number of paths to TRUE.
    NodeIndex a = true_node, b = false_node;
    // Levels are built from the last variable up because children must exist first. Node a is true
    // when an even number of events is present and b when an odd number is, so both counts become
    // their sum at each level. After 70 levels that is 2^69, more than 64 bits hold; the 10 levels
    // below give 2^9 = 512.
    for (std::uint32_t v = 70; v-- > 0;) {
        const NodeIndex na = bdd.mk(v, a, b);
        const NodeIndex nb = bdd.mk(v, b, a);
        a = na;
        b = nb;
    }
    EXPECT_EQ(count_sets(bdd, a), saturated_count);
    EXPECT_EQ(count_sets(bdd, false_node), 0u);
    EXPECT_EQ(count_sets(bdd, true_node), 1u);

    Bdd small;
    NodeIndex c = true_node, d = false_node;
    for (std::uint32_t v = 10; v-- > 0;) {
        const NodeIndex nc = small.mk(v, c, d);
        const NodeIndex nd = small.mk(v, d, c);
        c = nc;
        d = nd;
    }
    EXPECT_EQ(count_sets(small, c), 512u);
}

TEST(EnumerateSets, TrueIsTheEmptySet) {
    const Bdd bdd;
    // A family holding one empty set differs from a family with no sets. No names are needed
    // because neither terminal refers to a variable.
    EXPECT_EQ(enumerate_sets(bdd, true_node, {}), SetList{{}});
    EXPECT_EQ(enumerate_sets(bdd, false_node, {}), SetList{});
}

} // namespace
} // namespace zorvi::engine
