/*
 * Converts between numbers and the texts of the results panel. Importance values are rounded by
 * `threeSignificantDigits` and then laid out in fixed or exponent notation. In the other
 * direction, the text typed into a probability field is trimmed and parsed strictly into an action
 * for the caller to carry out.
 */
#include "ui/analysis/result_text.hpp"

#include "ui/analysis/significant_digits.hpp"
#include "ui/model/json_text.hpp"

#include <charconv>
#include <cmath>
#include <map>

namespace zorvi::ui {
namespace {

// ASCII white space, the no-break space and the ideographic space of Chinese input.
constexpr std::string_view kBlanks[] = {" ", "\t", "\n", "\v", "\f", "\r", "\u00A0", "\u3000"};

// Repeats until a whole pass removes nothing, because blanks of different kinds may be mixed in
// any order. Matching whole strings keeps a multi-byte blank from being cut in half.
std::string_view trimmed(std::string_view text) {
    for (bool again = true; again;) {
        again = false;
        for (const std::string_view blank : kBlanks) {
            if (text.starts_with(blank)) {
                text.remove_prefix(blank.size());
                again = true;
            }
            if (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                again = true;
            }
        }
    }
    return text;
}

} // namespace

std::string formatImportance(double value) {
    if (!std::isfinite(value)) return "—";
    if (value == 0) return "0.00";
    const SignificantDigits s = threeSignificantDigits(std::fabs(value));
    std::string out = value < 0 ? "-" : "";
    // The exponent is the one after rounding, so 999.6 arrives as "100" with exponent 3 and is
    // written 1.00e+3, not 1000.
    if (s.exponent < -6 || s.exponent >= 3) {
        out += s.digits[0];
        out += '.';
        out += s.digits.substr(1);
        out += s.exponent < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(s.exponent));
    } else if (s.exponent >= 0) {
        // Exponent 1 puts two digits before the point, so "123" becomes 12.3; exponent 2 uses all
        // three and gets no point.
        const auto whole = static_cast<std::size_t>(s.exponent + 1);
        out += s.digits.substr(0, whole);
        if (whole < 3) out += "." + s.digits.substr(whole);
    } else {
        out += "0.";
        // Exponent -2 needs one zero after the point: "100" becomes 0.0100.
        out.append(static_cast<std::size_t>(-s.exponent - 1), '0');
        out += s.digits;
    }
    return out;
}

std::string cutSetOrderSummary(const engine::SetFamily& sets) {
    std::map<std::size_t, std::size_t> countBySize;
    for (const engine::SetFamily::Set set : sets) ++countBySize[set.size()];
    std::string out;
    for (const auto& [size, count] : countBySize) {
        if (!out.empty()) out += "，";
        out += std::to_string(size) + " 阶 ×" + std::to_string(count);
    }
    return out;
}

std::string probabilityFieldText(std::optional<double> prob) {
    std::string out;
    if (prob) appendJsonNumber(out, *prob);
    return out;
}

ProbabilityInput readProbabilityInput(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return {ProbabilityInput::Action::Clear, 0};
    // `from_chars` does not accept a leading plus, so one is dropped here. In "+-5" it stays,
    // which makes the parse fail instead of reading -5.
    if (text.front() == '+' && text.size() > 1 && text[1] != '-') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "0.1x" is ignored. The finite check is needed because
    // `from_chars` also accepts "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return {};
    return {ProbabilityInput::Action::Set, value};
}

} // namespace zorvi::ui
