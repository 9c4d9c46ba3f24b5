#pragma once
// Rounding to three significant digits, shared by the probability and the
// importance formats so that both carry a rounded 9.995 into the next decade.

#include <string>

namespace zorvi::ui {

// `digits` × 10^(exponent − 2) is the value, with digits[0] not '0'.
struct SignificantDigits {
    std::string digits; // three digits
    int exponent;       // decimal exponent of the rounded value
};

// A finite `magnitude` above zero rounded to three significant digits, halves
// up, on its exact decimal expansion. A carry out of the third digit moves to
// the exponent: 9.996 gives "100" with exponent 1.
SignificantDigits threeSignificantDigits(double magnitude);

} // namespace zorvi::ui
