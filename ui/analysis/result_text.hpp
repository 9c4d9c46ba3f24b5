#pragma once
// The texts of the results panel that are not identifiers: importance values,
// the cut-set order summary, and the probability field of the event list.

#include "zorvi/engine/set_family.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace zorvi::ui {

// Three significant digits: fixed notation for decimal exponents -6 to 2
// (0.286, 0.0100, 1.00), otherwise two decimals and an exponent (1.00e-7,
// 1.00e+3). Halves round away from zero; values that are not finite give "—".
std::string formatImportance(double value);

// The sets counted by size, sizes ascending: "1 阶 ×2，2 阶 ×1"; empty for no sets.
std::string cutSetOrderSummary(const engine::SetFamily& sets);

// A probability as its field shows it: the shortest text that reads back as
// the same number (0.1, 1e-7); empty when there is none.
std::string probabilityFieldText(std::optional<double> prob);

// What leaving a probability field with `text` does: blank text clears the
// probability, a finite number sets it, anything else changes nothing.
struct ProbabilityInput {
    enum class Action { Clear, Set, Ignore };
    Action action = Action::Ignore;
    double value = 0;

    friend bool operator==(const ProbabilityInput&, const ProbabilityInput&) = default;
};
ProbabilityInput readProbabilityInput(std::string_view text);

} // namespace zorvi::ui
