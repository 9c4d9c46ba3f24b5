#pragma once
// How probabilities are displayed: 2.80×10⁻¹.

#include <string>

namespace zorvi::ui {

// "0" and "1" for those two values; otherwise the mantissa with exactly two
// decimals (halves round up), "×10" and the decimal exponent in superscript
// characters. A mantissa that rounds up to 10 reads 1.00 with the next
// exponent. Negative values keep their sign; values that are not finite give "—".
std::string formatProbability(double x);

} // namespace zorvi::ui
