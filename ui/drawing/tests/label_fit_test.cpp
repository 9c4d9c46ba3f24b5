// Fitting labels into boxes: measured on the canvas, counted in exports.

#include "ui/drawing/label_fit.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::draw {
namespace {

// Every character 12 units wide: eight fit in a gate box's 104.
const CharWidth fixedWidth = [](char32_t) { return 12.0; };

TEST(LabelFit, FitLabelBreaksAtBlanksAndEndsOverflowWithEllipsis) {
    struct Case {
        std::string label;
        std::size_t lines;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"", 2, {}},
        {"短标签", 2, {"短标签"}},
        {"一二三四五六七八九十一二三四五六七八九十", 2, {"一二三四五六七八", "九十一二三四五…"}},
        {"pump fails open", 2, {"pump", "fails…"}}, // "fails open" needs 10 characters
        {"abcdefghijklmnopqrstuvwxyz", 2, {"abcdefgh", "ijklmno…"}}, // a long word is broken
        {"一二三四五六七八九十", 1, {"一二三四五六七…"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitLabel(c.label, 104, c.lines, fixedWidth), c.expected) << c.label;
}

TEST(LabelFit, ConditionLabelsAreCountedIntoTheExportAndMeasuredIntoTheHexagon) {
    struct Case {
        std::string label;
        std::optional<PlacedLine> counted, measured;
    };
    const std::vector<Case> cases = {
        // The export keeps an empty text where the canvas draws none.
        {"", PlacedLine{"", 11, 4}, std::nullopt},
        {"阀门", PlacedLine{"阀门", 11, 4}, PlacedLine{"阀门", 12, 12 * 0.35}},
        {"一二三四五六七八九十一二三", PlacedLine{"一二三四五六七八九十一…", 11, 4},
         PlacedLine{"一二三四五六…", 12, 12 * 0.35}},
    };
    const auto same = [](const std::optional<PlacedLine>& a, const std::optional<PlacedLine>& b) {
        return a.has_value() == b.has_value() &&
               (!a || (a->text == b->text && a->size == b->size && a->dy == b->dy));
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(same(LabelFit::counted().conditionLine(c.label), c.counted)) << c.label;
        EXPECT_TRUE(same(LabelFit::measured(fixedWidth).conditionLine(c.label), c.measured))
            << c.label;
    }
    EXPECT_EQ(LabelFit::counted().gateLines("一二三四五六七八九十"),
              (std::vector<std::string>{"一二三四五六七八", "九十"}));
}

} // namespace
} // namespace zorvi::ui::draw
