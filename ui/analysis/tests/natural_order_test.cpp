#include "ui/analysis/natural_order.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zorvi::ui::naturalIdCompare;
using zorvi::ui::naturalSort;

struct Case {
    const char* a;
    const char* b;
    int expected; // sign
};

TEST(NaturalIdCompare, OrdersPrefixesThenNumbers) {
    const Case cases[] = {
        {"M2", "M10", -1},
        {"X", "X1", -1},
        {"M10", "T", -1},
        {"X10", "X2", 1},
        {"X2", "X2", 0},
        {"X", "X", 0},
        {"M01", "M1", 0}, // equal as integers
        {"M007", "M10", -1},
        {"X99999999999999999999", "X100000000000000000000", -1}, // beyond 64 bits
        {"M1a", "M1b", -1},                                      // no trailing digits: prefix order
        {"A10B2", "A9B3", -1}, // only the trailing run is a number
        {"B1", "a1", -1},      // code point order: upper case first
        {"Z9", "泵1", -1},     // ASCII before CJK
        {"泵2", "泵10", -1},
        {"", "X", -1},
        {"", "", 0},
        {"1", "", 1}, // empty prefixes, one without number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const int forward = naturalIdCompare(c.a, c.b);
        EXPECT_EQ((forward > 0) - (forward < 0), c.expected);
        const int backward = naturalIdCompare(c.b, c.a);
        EXPECT_EQ((backward > 0) - (backward < 0), -c.expected);
    }
}

TEST(NaturalSort, IsStable) {
    std::vector<std::string> ids{"X10", "M1", "T", "X2", "M01", "X", "M001", "C1"};
    naturalSort(ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"C1", "M1", "M01", "M001", "T", "X", "X2", "X10"}));
}

} // namespace
