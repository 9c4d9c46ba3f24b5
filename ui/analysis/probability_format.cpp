/*
 * Writes a probability in scientific notation with real superscript characters. The rounding is
 * left to `threeSignificantDigits`; this code only places the sign, the point and the exponent, so
 * 0.00125 arrives as "125" with exponent -3 and leaves as 1.25×10⁻³.
 */
#include "ui/analysis/probability_format.hpp"

#include "ui/analysis/significant_digits.hpp"

#include <array>
#include <cmath>
#include <string_view>

namespace zorvi::ui {
namespace {

// Each superscript takes several bytes in UTF-8, so the table holds strings rather than single
// chars.
constexpr std::array<std::string_view, 10> kSuperscriptDigits{"⁰", "¹", "²", "³", "⁴",
                                                              "⁵", "⁶", "⁷", "⁸", "⁹"};
constexpr std::string_view kSuperscriptMinus = "⁻";

std::string superscript(int exponent) {
    std::string out;
    if (exponent < 0) out += kSuperscriptMinus;
    for (char digit : std::to_string(std::abs(exponent)))
        out += kSuperscriptDigits[static_cast<std::size_t>(digit - '0')];
    return out;
}

} // namespace

std::string formatProbability(double x) {
    if (!std::isfinite(x)) return "—";
    if (x == 0) return "0";
    if (x == 1) return "1";
    // The helper requires a finite magnitude above zero, which the early returns and `fabs`
    // ensure.
    const SignificantDigits m = threeSignificantDigits(std::fabs(x));
    std::string out = x < 0 ? "-" : "";
    out += m.digits[0];
    out += '.';
    out += m.digits.substr(1);
    out += "×10";
    out += superscript(m.exponent);
    return out;
}

} // namespace zorvi::ui
