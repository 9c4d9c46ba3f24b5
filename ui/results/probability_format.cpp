#include "ui/results/probability_format.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace zorvi::ui {
namespace {

constexpr std::array<std::string_view, 10> kSuperscriptDigits{"⁰", "¹", "²", "³", "⁴",
                                                              "⁵", "⁶", "⁷", "⁸", "⁹"};
constexpr std::string_view kSuperscriptMinus = "⁻";

// `m` (at least 0) with two decimals, rounded to nearest with halves up. printf
// rounds an exact half to even, so round the exact decimal expansion by hand.
std::string twoDecimals(double m) {
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.120f", m);
    std::string text(exact);
    const std::size_t point = text.find('.');
    const bool up = text[point + 3] >= '5';
    text.resize(point + 3);
    if (!up) return text;
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return text;
        }
        text[i] = '0';
    }
    text.insert(text.begin(), '1');
    return text;
}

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
    const double magnitude = std::fabs(x);
    const int e = static_cast<int>(std::floor(std::log10(magnitude)));
    // 10^e underflows for the smallest subnormals; scale in two steps there.
    const double m =
        e < -300 ? magnitude * 1e300 / std::pow(10.0, e + 300) : magnitude / std::pow(10.0, e);
    std::string out = x < 0 ? "-" : "";
    out += twoDecimals(m);
    out += "×10";
    out += superscript(e);
    return out;
}

} // namespace zorvi::ui
