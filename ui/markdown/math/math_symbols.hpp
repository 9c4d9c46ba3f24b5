#pragma once
// The commands that stand for one symbol, operator, accent or space, with the
// Unicode code point the math font draws them by.

#include "ui/markdown/math/math_ast.hpp"

#include <optional>
#include <string_view>

namespace zorvi::ui::markdown::math {

// \alpha, \le, \infty, \{ …: a symbol and its class.
std::optional<Symbol> commandSymbol(std::string_view command);

// \sum, \int, \log, \max …
std::optional<BigOperator> commandOperator(std::string_view command);

// \hat, \bar, \overline …
std::optional<Accent> commandAccent(std::string_view command);

// \, \; \quad …, in mu.
std::optional<double> commandSpace(std::string_view command);

// The class of a character typed as is: letters and digits are ordinary,
// "+" binary, "=" a relation, "(" an opening.
Symbol characterSymbol(char32_t c);

// What may follow \left, \right or \big: "(", "\{", "\langle", "." …;
// 0 stands for the empty delimiter.
std::optional<char32_t> delimiterCodepoint(std::string_view token);

} // namespace zorvi::ui::markdown::math
