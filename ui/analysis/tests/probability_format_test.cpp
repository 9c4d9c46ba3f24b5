#include "ui/analysis/probability_format.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using zorvi::ui::formatProbability;

struct Case {
    double value;
    const char* text;
};

TEST(FormatProbability, MantissaAndSuperscriptExponent) {
    const Case cases[] = {
        {0, "0"},
        {1, "1"},
        {0.28, "2.80×10⁻¹"},
        {0.5, "5.00×10⁻¹"},
        {0.01, "1.00×10⁻²"},
        {1.234e-7, "1.23×10⁻⁷"},
        {9.876e-12, "9.88×10⁻¹²"},
        {3.0e-5, "3.00×10⁻⁵"},
        {0.999, "9.99×10⁻¹"},
        {1.125, "1.13×10⁰"}, // exact halves in binary round up, not to even
        {2.125, "2.13×10⁰"},
        {1.5, "1.50×10⁰"},
        {2500, "2.50×10³"},
        {4.9406564584124654e-324, "4.94×10⁻³²⁴"},
        {-0.25, "-2.50×10⁻¹"},
        {-0.99999, "-1.00×10⁰"},
        {std::numeric_limits<double>::quiet_NaN(), "—"},
        {std::numeric_limits<double>::infinity(), "—"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatProbability(c.value), c.text);
    }
}

// Just below a power of ten the mantissa rounds up to 10.00; it must read
// 1.00 with the exponent one higher, for every decade.
TEST(FormatProbability, MantissaRoundingUpToTenMovesToTheNextExponent) {
    const Case cases[] = {
        {0.99999998, "1.00×10⁰"},
        {0.9999, "1.00×10⁰"},
        {0.9995, "1.00×10⁰"},
        {0.09999, "1.00×10⁻¹"},
        {9.999e-5, "1.00×10⁻⁴"},
        {9.9951e-10, "1.00×10⁻⁹"},
        {9.99999e-100, "1.00×10⁻⁹⁹"},
        {99.99, "1.00×10²"},
        {9999.9, "1.00×10⁴"},
        {std::nextafter(1e-3, 0.0), "1.00×10⁻³"},
        {std::nextafter(1e-12, 0.0), "1.00×10⁻¹²"},
        {std::nextafter(1.0, 0.0), "1.00×10⁰"},
        // No carry one step lower.
        {0.99949, "9.99×10⁻¹"},
        {9.9949e-5, "9.99×10⁻⁵"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatProbability(c.value), c.text);
    }
}

} // namespace
