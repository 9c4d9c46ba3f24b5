#pragma once
// Letters and digits in the alphabet a formula asks for, as the code points of
// Unicode's mathematical alphanumeric symbols that a math font carries.

#include "ui/markdown/math/math_ast.hpp"

namespace zorvi::ui::markdown::math {

// Plain letters are italic in math (upper-case Greek stays upright, as in TeX);
// characters an alphabet has no form for come back unchanged.
char32_t styledCodepoint(char32_t cp, Alphabet alphabet);

} // namespace zorvi::ui::markdown::math
