#include "ui/analysis/significant_digits.hpp"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace zorvi::ui {

SignificantDigits threeSignificantDigits(double magnitude) {
    // %.*e with this many digits shows the exact expansion of every double,
    // subnormals included; printf would round exact halves to even, so it
    // only supplies the digits and the rounding is done here.
    char exact[1200];
    std::snprintf(exact, sizeof exact, "%.1100e", magnitude);
    const std::string_view text(exact);
    const std::size_t e = text.find('e');
    int exponent = 0;
    const std::string_view power = text.substr(text[e + 1] == '+' ? e + 2 : e + 1);
    std::from_chars(power.data(), power.data() + power.size(), exponent);
    std::string digits{text[0], text[2], text[3]};
    if (text[4] >= '5') {
        std::size_t i = digits.size();
        while (i-- > 0 && digits[i] == '9') digits[i] = '0';
        if (i == static_cast<std::size_t>(-1)) {
            digits = "100";
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    return {digits, exponent};
}

} // namespace zorvi::ui
