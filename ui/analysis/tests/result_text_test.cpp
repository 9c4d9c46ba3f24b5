/*
 * Checks the text shown beside analysis results and the probability field in both directions, from
 * number to text and from typed text to an action. Expected strings are compared exactly, so
 * digits, signs and separators all count.
 */
#include "ui/analysis/result_text.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace zorvi::ui {
namespace {

TEST(FormatImportance, ThreeSignificantDigitsFixedOrExponent) {
    struct Case {
        double value;
        const char* text;
    };
    // The notation is chosen after rounding to three digits: 999.4 stays 999, but 999.5 becomes
    // 1000 and moves to exponent form. At the small end 9.999e-7 rounds up to 1e-6 and so stays in
    // fixed form.
    const Case cases[] = {
        {0.2857142857, "0.286"},
        {0.01, "0.0100"},
        {1, "1.00"},
        {0, "0.00"},
        {0.5, "0.500"},
        {12.345, "12.3"},
        {286.4, "286"},
        {999.4, "999"},
        {999.5, "1.00e+3"}, // rounding carries into the exponent
        {1000, "1.00e+3"},
        {1e-6, "0.00000100"}, // the smallest exponent in fixed notation
        {9.999e-7, "0.00000100"},
        {1e-7, "1.00e-7"},
        {1.125, "1.13"}, // an exact half rounds up, not to even
        {0.0012345, "0.00123"},
        {-0.25, "-0.250"},
        {std::numeric_limits<double>::denorm_min(), "4.94e-324"},
        {std::nan(""), "—"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatImportance(c.value), c.text) << c.value;
}

TEST(CutSetOrderSummary, CountsBySizeAscending) {
    EXPECT_EQ(cutSetOrderSummary({}), "");
    EXPECT_EQ(cutSetOrderSummary({{"X1", "X2"}, {"X3"}, {"X4", "X5"}, {"X6"}, {"A", "B", "C"}}),
              "1 阶 ×2，2 阶 ×2，3 阶 ×1");
}

TEST(ProbabilityField, ShowsTheShortestPlainNumber) {
    EXPECT_EQ(probabilityFieldText(std::nullopt), "");
    EXPECT_EQ(probabilityFieldText(0.1), "0.1");
    EXPECT_EQ(probabilityFieldText(1), "1");
    EXPECT_EQ(probabilityFieldText(0.000001), "0.000001");
    EXPECT_EQ(probabilityFieldText(1e-7), "1e-7");
    // The text must read back as the same double, so the sum keeps all 17 digits instead of
    // showing 0.3.
    EXPECT_EQ(probabilityFieldText(0.1 + 0.2), "0.30000000000000004");
}

TEST(ProbabilityField, ReadsBlankNumbersAndRejectsTheRest) {
    using Action = ProbabilityInput::Action;
    struct Case {
        const char* text;
        // The whole struct is compared; {} in the table stands for rejected text.
        ProbabilityInput input;
    };
    // The text must be a number from end to end once surrounding blanks are dropped, so "0.5abc"
    // is refused rather than read as 0.5. Infinity, NaN and a number too large for a double, such
    // as 1e999, are refused too.
    const Case cases[] = {
        {"", {Action::Clear, 0}},
        {"   ", {Action::Clear, 0}},
        {"\u3000", {Action::Clear, 0}},
        {"0.25", {Action::Set, 0.25}},
        {" 0.25 ", {Action::Set, 0.25}},
        {"1e-3", {Action::Set, 1e-3}},
        {".5", {Action::Set, 0.5}},
        {"+0.5", {Action::Set, 0.5}},
        {"-0.5", {Action::Set, -0.5}}, // out of range: the engine reports it
        {"2", {Action::Set, 2}},
        {"abc", {}},
        {"0.5abc", {}},
        {"0,5", {}},
        {"inf", {}},
        {"nan", {}},
        {"1e999", {}},
        {"+-1", {}},
        {"0x10", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(readProbabilityInput(c.text), c.input) << c.text;
}

} // namespace
} // namespace zorvi::ui
