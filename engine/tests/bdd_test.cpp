/*
 * Tests the diagram store from its primitives up to compiled, dual and compacted diagrams. Within
 * one store a function has one node, so many checks simply compare node indices. Across stores
 * that need not hold, so the dual and compaction tests read both diagrams back as minimal sets of
 * names. Checks that an operation did no extra work compare the number of memo entries or nodes
 * before and after.
 */
#include "trees.hpp"
#include "zorvi/engine/build.hpp"
#include "zorvi/engine/mcs.hpp"
#include "zorvi/engine/prob.hpp"

#include <gtest/gtest.h>
#include <set>

namespace zorvi::engine {
namespace {

using namespace testing;

// Walks with an explicit stack and leaves the terminals out, so the size of the result counts
// decision nodes only. A shared node is expanded once.
std::set<NodeIndex> reachable(const Bdd& bdd, NodeIndex root) {
    std::set<NodeIndex> seen;
    std::vector<NodeIndex> stack{root};
    while (!stack.empty()) {
        const NodeIndex f = stack.back();
        stack.pop_back();
        if (f <= true_node || !seen.insert(f).second) continue;
        stack.push_back(bdd.node(f).low);
        stack.push_back(bdd.node(f).high);
    }
    return seen;
}

TEST(Bdd, StartsWithTheTwoTerminals) {
    const Bdd bdd;
    ASSERT_EQ(bdd.size(), 2u);
    for (NodeIndex t : {false_node, true_node}) {
        // The terminals' variable must exceed every real one; the ordering check on compiled trees
        // below relies on it.
        EXPECT_EQ(bdd.node(t).var, terminal_var);
        EXPECT_EQ(bdd.node(t).low, 0u);
        EXPECT_EQ(bdd.node(t).high, 0u);
    }
}

TEST(Bdd, MkReducesAndShares) {
    Bdd bdd;
    // Equal children make the test of the variable pointless, so the child itself comes back and
    // no node is added.
    EXPECT_EQ(bdd.mk(0, true_node, true_node), true_node);
    const NodeIndex a = bdd.mk(3, false_node, true_node);
    EXPECT_EQ(bdd.mk(3, false_node, true_node), a);
    EXPECT_NE(bdd.mk(3, true_node, false_node), a);
    // Two terminals and the two distinct nodes; the repeated and the redundant requests added
    // nothing.
    EXPECT_EQ(bdd.size(), 4u);
}

TEST(Bdd, ApplyTerminalCasesAndIdempotence) {
    Bdd bdd;
    const NodeIndex x = bdd.mk(0, false_node, true_node);
    const std::size_t before = bdd.computed_entries();
    EXPECT_EQ(bdd.apply(Op::And, x, x), x);
    EXPECT_EQ(bdd.apply(Op::Or, x, x), x);
    EXPECT_EQ(bdd.apply(Op::Or, false_node, x), x);
    EXPECT_EQ(bdd.apply(Op::Or, x, true_node), true_node);
    EXPECT_EQ(bdd.apply(Op::And, x, false_node), false_node);
    EXPECT_EQ(bdd.apply(Op::And, true_node, x), x);
    // These cases are settled from the operands alone, so none of them may leave a memo entry.
    EXPECT_EQ(bdd.computed_entries(), before);
}

TEST(Bdd, ApplyIsCommutativeThroughOneMemoEntry) {
    Bdd bdd;
    const NodeIndex x = bdd.mk(0, false_node, true_node);
    const NodeIndex y = bdd.mk(1, false_node, true_node);
    const NodeIndex xy = bdd.apply(Op::And, x, y);
    const std::size_t entries = bdd.computed_entries();
    // Swapped operands must find the entry made for the first order, which the unchanged count
    // confirms.
    EXPECT_EQ(bdd.apply(Op::And, y, x), xy);
    EXPECT_EQ(bdd.computed_entries(), entries);
    EXPECT_EQ(bdd.node(xy).var, 0u);
    // With x false the conjunction is false, and with x true it is just y, whose existing node is
    // reused.
    EXPECT_EQ(bdd.node(xy).low, false_node);
    EXPECT_EQ(bdd.node(xy).high, y);
}

TEST(Bdd, InvariantsHoldOnACompiledTree) {
    const Tree tree{"T",
                    {or_gate("T", {"G1", "G2", "V"}), and_gate("G1", {"A", "B"}),
                     and_gate("G2", {"C", "D", "A"}), vote_gate("V", 2, {"B", "D", "E"})},
                    {event("A"), event("B"), event("C"), event("D"), event("E")}};
    const Compiled c = build_bdd(tree);
    std::set<std::tuple<std::uint32_t, NodeIndex, NodeIndex>> distinct;
    // Starts after the terminals and covers the whole store, including partial results that the
    // root no longer reaches.
    for (NodeIndex i = 2; i < c.bdd.size(); ++i) {
        const Node& n = c.bdd.node(i);
        EXPECT_NE(n.low, n.high);
        EXPECT_LT(n.var, c.bdd.node(n.low).var);
        EXPECT_LT(n.var, c.bdd.node(n.high).var);
        // No two nodes may share variable and children; comparing functions by index depends on
        // this.
        EXPECT_TRUE(distinct.emplace(n.var, n.low, n.high).second);
    }
    EXPECT_EQ(c.names, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
}

TEST(VoteChoose, OneOfNIsOrAndNOfNIsAnd) {
    Bdd bdd;
    const NodeIndex a = bdd.mk(0, false_node, true_node);
    const NodeIndex b = bdd.mk(1, false_node, true_node);
    const NodeIndex c = bdd.mk(2, false_node, true_node);
    const std::vector<NodeIndex> children{a, b, c};
    vote::Memo m1, m3;
    const NodeIndex or_root = bdd.apply(Op::Or, bdd.apply(Op::Or, a, b), c);
    const NodeIndex and_root = bdd.apply(Op::And, bdd.apply(Op::And, a, b), c);
    // The arguments after the children are the first child to consider and the number still
    // needed.
    EXPECT_EQ(vote::choose(bdd, children, 0, 1, m1), or_root);
    EXPECT_EQ(vote::choose(bdd, children, 0, 3, m3), and_root);
}

TEST(BuildBdd, InhibitCompilesLikeAnd) {
    const std::vector<BasicEvent> events{event("A"), event("C")};
    const Compiled inhibit = build_bdd({"T", {inhibit_gate("T", {"A", "C"})}, events});
    const Compiled conj = build_bdd({"T", {and_gate("T", {"A", "C"})}, events});
    // Indices from two stores match here because both builds must create the same nodes in the
    // same order.
    EXPECT_EQ(inhibit.root, conj.root);
    EXPECT_EQ(inhibit.bdd.size(), conj.bdd.size());
}

TEST(BuildBdd, SharedEventIsOneVariable) {
    const Tree tree{
        "T",
        {or_gate("T", {"G1", "G2"}), and_gate("G1", {"A", "B"}), and_gate("G2", {"A", "C"})},
        {event("A"), event("B"), event("C"), event("Unused")}};
    const Compiled c = build_bdd(tree);
    const auto nodes = reachable(c.bdd, c.root);
    // A leads to false or to the node of B, which leads to true or to the node of C: three nodes.
    // Testing A once covers both gates.
    EXPECT_EQ(nodes.size(), 3u);
    std::set<std::uint32_t> vars;
    for (NodeIndex n : nodes) vars.insert(c.bdd.var(n));
    // Unused holds variable 3, which must not appear.
    EXPECT_EQ(vars, (std::set<std::uint32_t>{0, 1, 2}));
}

TEST(BuildBdd, SharedGateIsCompiledOnce) {
    // A diamond of depth 40: without the identifier memo this is 2^40 work.
    Tree tree{"G0", {}, {event("A"), event("B")}};
    // Each gate lists its successor twice, so every level would double the work if gates were
    // compiled once per mention.
    for (int i = 0; i < 40; ++i) {
        const std::string next = "G" + std::to_string(i + 1);
        tree.gates.push_back(
            Gate{"G" + std::to_string(i), GateType{GateKind::Or, 0}, {next, next, "A"}});
    }
    tree.gates.push_back(and_gate("G40", {"A", "B"}));
    Compiled c = build_bdd(tree);
    // G39 is (A AND B) OR A, which is A, and each gate above it stays A. mk returns the existing
    // node for that triple, so the indices can be compared.
    EXPECT_EQ(c.root, c.bdd.mk(0, false_node, true_node));
}

TEST(VoteChoose, MatchesTheRecursionOnSmallCases) {
    Bdd bdd;
    std::vector<NodeIndex> x;
    for (std::uint32_t v = 0; v < 4; ++v) x.push_back(bdd.mk(v, false_node, true_node));
    vote::Memo memo;
    // 2 of 4 built by hand: pairs OR-ed together.
    NodeIndex pairs = false_node;
    // Six pairs, the loop taking each once. The result has to be the very node that choose builds.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = i + 1; j < 4; ++j)
            pairs = bdd.apply(Op::Or, pairs, bdd.apply(Op::And, x[i], x[j]));
    EXPECT_EQ(vote::choose(bdd, x, 0, 2, memo), pairs);
    vote::Memo empty;
    // Needing none is true whatever the children are, and needing five of four cannot be met.
    EXPECT_EQ(vote::choose(bdd, x, 0, 0, empty), true_node);
    EXPECT_EQ(vote::choose(bdd, x, 0, 5, empty), false_node);
}

} // namespace
} // namespace zorvi::engine

namespace zorvi::engine {
namespace {

using namespace testing;

// Both diagrams are read back as their minimal solutions; equal families
// mean equal monotone functions.
TEST(BuildDualBdd, HasTheFunctionOfTheDualTree) {
    const std::vector<BasicEvent> events{event("A"), event("B"), event("C"), event("D"),
                                         event("E")};
    // The trees cover each gate kind, a repeated input (A in G1), events shared between gates, and
    // events the top does not depend on.
    const std::vector<Tree> trees = {
        {"T", {or_gate("T", {"A", "B"})}, events},
        {"T",
         {and_gate("T", {"G1", "V"}), or_gate("G1", {"A", "B", "A"}),
          vote_gate("V", 2, {"C", "D", "E", "A"})},
         events},
        {"T",
         {or_gate("T", {"I", "G"}), inhibit_gate("I", {"A", "E"}), and_gate("G", {"B", "C", "D"})},
         events},
        {"T", {vote_gate("T", 3, {"G", "B", "C", "D"}), or_gate("G", {"D", "E"})}, events},
    };
    for (const Tree& tree : trees) {
        // One side turns the tree into its dual before compiling, the other compiles first and
        // takes the dual of the diagram. For A OR B both must give the single set {A, B}.
        Compiled direct = build_bdd(dual(tree));
        Compiled derived = build_dual_bdd(build_bdd(tree));
        EXPECT_EQ(enumerate_sets(derived.bdd, minsol(derived.bdd, derived.root), derived.names),
                  enumerate_sets(direct.bdd, minsol(direct.bdd, direct.root), direct.names));
        EXPECT_EQ(derived.names, direct.names);
    }
}

// The compacted store holds the function's nodes and the two terminals only,
// and every later step reads them as it read the original: the same minimal
// sets and the same probability, bit for bit.
TEST(Compact, KeepsTheFunctionInAStoreOfItsOwnSize) {
    const std::vector<BasicEvent> events{event("A", 0.1), event("B", 0.2), event("C", 0.3),
                                         event("D", 0.4), event("E", 0.5)};
    const Tree tree{"T",
                    {and_gate("T", {"G1", "V"}), or_gate("G1", {"A", "B", "A"}),
                     vote_gate("V", 2, {"C", "D", "E", "A"})},
                    events};
    Compiled built = build_bdd(tree);
    const Compiled compacted = compact(built);
    const std::size_t reachable = built.bdd.reachable(built.root).size();
    // Without unreachable nodes in the original, the size check below would pass even if nothing
    // were dropped.
    ASSERT_LT(reachable + 2, built.bdd.size()); // the build left partial results behind
    EXPECT_EQ(compacted.bdd.size(), reachable + 2);
    EXPECT_EQ(compacted.names, built.names);
    const std::vector<double> p{0.1, 0.2, 0.3, 0.4, 0.5};
    EXPECT_EQ(probability(compacted.bdd, compacted.root, p), probability(built.bdd, built.root, p));
    // minsol makes its families in the store it is given, so it gets a copy of its own. The sizes
    // of both stores were compared before this step for the same reason.
    Compiled copy = compact(built);
    EXPECT_EQ(enumerate_sets(copy.bdd, minsol(copy.bdd, copy.root), copy.names),
              enumerate_sets(built.bdd, minsol(built.bdd, built.root), built.names));
}

} // namespace
} // namespace zorvi::engine
