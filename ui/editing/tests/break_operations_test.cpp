#include "tests/support/editing_fixtures.hpp"
#include "ui/editing/break_operations.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

using testing::describeBreaks;
using testing::doc;
using testing::withBreaks;

// The fire template's shape.
Project fire() {
    return doc({"T and M1 M2", "M1 or X1 X2", "M2 or X3 X4", "X1", "X2", "X3", "X4"});
}

TEST(ToggleBreak, NumbersBlocksAndReArrangesThemAll) {
    // Each step toggles one event; the expected positions follow the default
    // arrangement: a row right of the main diagram on the 20-unit grid.
    const std::vector<std::pair<const char*, const char*>> steps = {
        {"M1", "M1@340,0#1"},
        {"M2", "M1@280,0#1 M2@520,0#2"},
        {"M1", "M2@520,0#2"},            // removal moves nothing
        {"M1", "M2@520,0#2 M1@280,0#1"}, // number 1 is free again
        {"M2", "M1@280,0#1"},
        {"M1", ""}, // an empty map remains
    };
    Project p = fire();
    for (const auto& [id, expected] : steps) {
        const std::optional<Project> next = toggleBreak(p, id, DisplayMode::Full);
        ASSERT_TRUE(next.has_value()) << id;
        p = *next;
        EXPECT_EQ(describeBreaks(p), expected) << "after toggling " << id;
    }
}

TEST(ToggleBreak, ArrangesForTheGivenDisplayMode) {
    // M3 is shared: drawn twice in full, once plus a reference in transfer
    // mode, so the main diagram and the block's place differ.
    const Project p =
        doc({"T or M1 M2", "M1 and M3 X1", "M2 or M3", "M3 or X2 X3", "X1", "X2", "X3"});
    EXPECT_EQ(describeBreaks(*toggleBreak(p, "M3", DisplayMode::Full)), "M3@380,0#1");

    const Project wide = doc({"T or M1 M2 M4", "M1 and M3 X1", "M2 or M3", "M3 or X2 X3",
                              "M4 or X4", "X1", "X2", "X3", "X4"});
    EXPECT_EQ(describeBreaks(*toggleBreak(wide, "M4", DisplayMode::Full)), "M4@600,0#1");
    EXPECT_EQ(describeBreaks(*toggleBreak(wide, "M4", DisplayMode::Transfer)), "M4@580,0#1");
}

TEST(ToggleBreak, PositionsOnlyBlocksThatAreDrawn) {
    // Entries of other nodes keep their place; an unreachable event gets no
    // position and stays at the origin.
    const Project p = withBreaks(
        doc({"T and M1 M2", "M1 or X1 X2", "M2 or X3 X4", "X1", "X2", "X3", "X4", "M9 or X1"}),
        {{"X1", {7, 8, 2}}});
    EXPECT_EQ(describeBreaks(*toggleBreak(p, "M9", DisplayMode::Full)), "X1@7,8#2 M9@0,0#1");
    EXPECT_EQ(describeBreaks(*toggleBreak(p, "M1", DisplayMode::Full)), "X1@7,8#2 M1@340,0#1");
}

TEST(ToggleBreak, RefusesAnythingButAnIntermediateEvent) {
    const Project p = fire();
    for (const char* id : {"T", "X1", "Q"})
        EXPECT_EQ(toggleBreak(p, id, DisplayMode::Full), std::nullopt) << id;
}

TEST(MoveBreak, PlacesAnExistingBlockOnly) {
    const Project p = withBreaks(fire(), {{"M1", {0, 0, 1}}, {"M2", {5, 5, 2}}});
    EXPECT_EQ(describeBreaks(*moveBreak(p, "M2", -12.5, 40)), "M1@0,0#1 M2@-12.5,40#2");
    EXPECT_TRUE(moveBreak(p, "M2", 5, 5).has_value()); // a new document even in place
    EXPECT_EQ(moveBreak(p, "X1", 1, 1), std::nullopt);
    EXPECT_EQ(moveBreak(fire(), "M1", 1, 1), std::nullopt);
}

TEST(ArrangeBreaks, MovesOnlyBlocksThatStandElsewhere) {
    const Project p = withBreaks(fire(), {{"M1", {0, 0, 1}}, {"M2", {5, 5, 2}}});
    struct Case {
        BlockPositions positions;
        const char* expected; // nullptr: unchanged
    };
    const std::vector<Case> cases = {
        {{{"M2", {5, 9}}}, "M1@0,0#1 M2@5,9#2"},
        {{{"M1", {0, 0}}, {"M2", {6, 5}}}, "M1@0,0#1 M2@6,5#2"},
        {{{"M1", {0, 0}}, {"M2", {5, 5}}}, nullptr},
        {{{"X1", {1, 1}}, {"M3", {2, 2}}}, nullptr},
        {{}, nullptr},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::optional<Project> next = arrangeBreaks(p, cases[i].positions);
        if (cases[i].expected == nullptr)
            EXPECT_EQ(next, std::nullopt) << "case " << i;
        else
            EXPECT_EQ(describeBreaks(next.value_or(p)), cases[i].expected) << "case " << i;
    }
    EXPECT_EQ(arrangeBreaks(fire(), {{"M1", {1, 1}}}), std::nullopt);
}

} // namespace
} // namespace zorvi::ui
