/*
 * Checks top event probability and the importance measures computed on a BDD, using numbers small
 * enough to work out by hand. Most tests compile a tree with build_bdd and pass the resulting
 * diagram and root, with a vector of probabilities, to the functions under test. EXPECT_EQ marks
 * results that must match to the last bit, and EXPECT_NEAR those where rounding may differ.
 */
#include "trees.hpp"
#include "zorvi/engine/build.hpp"
#include "zorvi/engine/prob.hpp"

#include <gtest/gtest.h>

namespace zorvi::engine {
namespace {

using namespace testing;

TEST(Probability, TerminalsAndSingleEvent) {
    Bdd bdd;
    const std::vector<double> p{0.25};
    EXPECT_EQ(probability(bdd, false_node, p), 0.0);
    EXPECT_EQ(probability(bdd, true_node, p), 1.0);
    // The second argument of mk is the branch for the event not happening and the third for it
    // happening; swapped, the result would be 0.75.
    EXPECT_EQ(probability(bdd, bdd.mk(0, false_node, true_node), p), 0.25);
}

TEST(Probability, OrOfTwoEventsIsExactNotRareEvent) {
    const Compiled c = build_bdd({"T", {or_gate("T", {"A", "B"})}, {event("A"), event("B")}});
    // Adding the probabilities would give 0.3, while the exact value is 0.28.
    const std::vector<double> p{0.1, 0.2};
    // Shannon at A: 1 * 0.1 + P(B) * 0.9, in that form.
    EXPECT_EQ(probability(c.bdd, c.root, p), 1.0 * 0.1 + 0.2 * (1.0 - 0.1));
    EXPECT_NEAR(probability(c.bdd, c.root, p), 0.28, 1e-15);
    // The last argument picks the event. For A, the top probability is 1 with A certain and 0.2
    // with A impossible, a difference of 0.8.
    EXPECT_NEAR(birnbaum(c.bdd, c.root, p, 2, 0), 0.8, 1e-15);
    EXPECT_NEAR(birnbaum(c.bdd, c.root, p, 2, 1), 0.9, 1e-15);
    // A decides the top only while B is absent, which is one of the two states of B.
    EXPECT_EQ(structural(c.bdd, c.root, 2, 0), 0.5);
    EXPECT_EQ(structural(c.bdd, c.root, 2, 1), 0.5);
    // The share of the top probability lost when the event is made impossible: for A, 0.08 / 0.28,
    // about 0.286.
    EXPECT_NEAR(fussell_vesely(c.bdd, c.root, p, 2, 0), (0.28 - 0.2) / 0.28, 1e-15);
    EXPECT_NEAR(fussell_vesely(c.bdd, c.root, p, 2, 1), (0.28 - 0.1) / 0.28, 1e-15);
}

TEST(Probability, AndOfTwoEvents) {
    const Compiled c = build_bdd({"T", {and_gate("T", {"A", "B"})}, {event("A"), event("B")}});
    const std::vector<double> p{0.1, 0.2};
    EXPECT_EQ(probability(c.bdd, c.root, p), 0.2 * 0.1 + 0.0 * (1.0 - 0.1));
    EXPECT_NEAR(birnbaum(c.bdd, c.root, p, 2, 0), 0.2, 1e-15);
    EXPECT_NEAR(birnbaum(c.bdd, c.root, p, 2, 1), 0.1, 1e-15);
    // Without either event the AND cannot happen, so the whole top probability is lost and the
    // ratio is exactly 1.
    EXPECT_EQ(fussell_vesely(c.bdd, c.root, p, 2, 0), 1.0);
    EXPECT_EQ(fussell_vesely(c.bdd, c.root, p, 2, 1), 1.0);
}

TEST(Probability, ZeroTopGivesZeroFussellVesely) {
    const Compiled c = build_bdd({"T", {or_gate("T", {"A", "B"})}, {event("A"), event("B")}});
    const std::vector<double> p{0.0, 0.0};
    EXPECT_EQ(probability(c.bdd, c.root, p), 0.0);
    // The ratio would be 0 / 0 here, which is NaN in floating point, so a zero top must be
    // answered with 0.
    EXPECT_EQ(fussell_vesely(c.bdd, c.root, p, 2, 0), 0.0);
    EXPECT_EQ(fussell_vesely(c.bdd, c.root, p, 2, 1), 0.0);
}

// Re-evaluating only the nodes at or above one event must give the very
// same doubles as a fresh pass with that probability changed.
TEST(ProbabilityDiagram, PartialPassesEqualFullPassesBitForBit) {
    // A, E and F each feed two gates, so their effect reaches the top by more than one path. No
    // gate takes U, so changing its probability must leave the top value as it was.
    const Tree tree{
        "T",
        {or_gate("T", {"G1", "V", "I"}), and_gate("G1", {"A", "D", "F"}),
         vote_gate("V", 2, {"B", "C", "E", "F"}), inhibit_gate("I", {"E", "A"})},
        {event("A"), event("B"), event("C"), event("D"), event("E"), event("F"), event("U")}};
    const Compiled c = build_bdd(tree);
    const std::vector<double> p{0.13, 0.27, 0.051, 0.9, 0.333, 0.0071, 0.5};
    const ProbabilityDiagram diagram(c.bdd, c.root);
    auto at_p = diagram.evaluate(p);
    // Visit events in an order that makes later calls start both above and
    // below earlier ones.
    for (std::uint32_t var : {3u, 0u, 6u, 5u, 1u, 4u, 2u, 0u, 5u}) {
        for (double value : {0.0, 1.0, 0.42}) {
            std::vector<double> changed = p;
            changed[var] = value;
            EXPECT_EQ(at_p.with(var, value), probability(c.bdd, c.root, changed))
                << "var " << var << " value " << value;
        }
    }
    // The calls to with are trials: after all of them the stored evaluation still gives the result
    // for the original p.
    EXPECT_EQ(at_p.top(), probability(c.bdd, c.root, p));
}

} // namespace
} // namespace zorvi::engine
