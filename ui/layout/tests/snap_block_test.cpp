#include "ui/layout/snap_block.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace zorvi::ui {
namespace {

TEST(SnapToGrid, RoundsToTheNearestMultipleOfTwentyWithHalvesUp) {
    const std::pair<double, double> cases[] = {
        {0, 0},     {9.99, 0}, {10, 20},      {29.99, 20}, {30, 40},   {382, 380},
        {-9.99, 0}, {-10, 0},  {-10.01, -20}, {-30, -20},  {-31, -40}, {476, 480},
    };
    for (const auto& [value, snapped] : cases)
        EXPECT_EQ(snapToGrid(value), snapped) << value;
}

struct SnapCase {
    std::string name;
    double x;
    double y;
    double width;
    std::vector<BlockBox> others;
    std::optional<double> mainWidth;
    BlockSnap expected;
};

TEST(SnapBlock, AlignsWithTheNearestLineWithinTheThreshold) {
    const std::vector<BlockBox> one{{400, 0, 200}};
    const SnapCase cases[] = {
        {"nothing to align with", 13, 17, 100, {}, std::nullopt, {13, 17, {}, {}}},
        // Own left 403 meets the other's left 400; own right 503 is as close
        // to the other's centre 500 but found later.
        {"left edges, 3 apart", 403, 100, 100, one, std::nullopt, {400, 100, 400, {}}},
        {"6 apart still snaps", 406, 100, 100, one, std::nullopt, {400, 100, 400, {}}},
        {"6.5 apart still snaps", 406.5, 100, 100, one, std::nullopt, {400, 100, 400, {}}},
        {"7 apart does not", 407, 100, 100, one, std::nullopt, {407, 100, {}, {}}},
        {"centre to centre", 448, 100, 100, one, std::nullopt, {450, 100, 500, {}}},
        {"right to right", 548, 100, 50, one, std::nullopt, {550, 100, 600, {}}},
        // The own right edge lies exactly on the main width: nearer than the
        // left edge's 5, though found later.
        {"nearest wins over first", -5, 100, 305, {}, 300.0, {-5, 100, 300, {}}},
        {"main centre", 96, 100, 100, {}, 300.0, {100, 100, 150, {}}},
        // Own left 10: the other's left 7 and the main's right 13 are both 3 away.
        {"tie goes to the earlier candidate",
         10,
         100,
         1000,
         {{7, 300, 1000}},
         13.0,
         {7, 100, 7, {}}},
        // Tops align: the reference is y - 24, the top edge of the root node.
        {"top with another block",
         1000,
         203,
         50,
         {{0, 200, 10}},
         std::nullopt,
         {1000, 200, {}, 176}},
        {"top with the main diagram", 1000, 4, 50, {}, 300.0, {1000, 0, {}, -24}},
        {"both axes", 398, -3, 100, one, std::nullopt, {400, 0, 400, -24}},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BlockSnap snap = snapBlock(c.x, c.y, c.width, c.others, c.mainWidth);
        EXPECT_EQ(snap.x, c.expected.x);
        EXPECT_EQ(snap.y, c.expected.y);
        EXPECT_EQ(snap.guideV, c.expected.guideV);
        EXPECT_EQ(snap.guideH, c.expected.guideH);
    }
}

TEST(SnapBlock, UsesTheGivenHalfHeightAndThreshold) {
    const std::vector<BlockBox> other{{0, 100, 100}};
    // Reference y - 10 = 88 against 90: 2 apart, within the threshold 1.5 + 1.
    const BlockSnap snap = snapBlock(150, 98, 10, other, std::nullopt, 10, 1.5);
    EXPECT_EQ(snap.y, 100);
    EXPECT_EQ(snap.guideH, 90);
    EXPECT_FALSE(snap.guideV); // nearest vertical line 100 is 50 away
    // 2 apart is not within threshold 0.5 + 1.
    EXPECT_FALSE(snapBlock(150, 98, 10, other, std::nullopt, 10, 0.5).guideH);
}

} // namespace
} // namespace zorvi::ui
