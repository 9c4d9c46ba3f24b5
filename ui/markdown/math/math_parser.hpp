#pragma once
// TeX math source as a formula tree: the subset answers about risk and
// reliability use (fractions, scripts, roots, big operators, stretchy
// delimiters with \middle, accents, \overset and \underset, \boxed, Greek,
// \text, matrices and cases). Source that does not
// parse gives an error with a message and the byte offset where it went wrong.

#include "ui/markdown/math/math_ast.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorvi::ui::markdown::math {

enum class ParseErrorKind {
    UnbalancedBraces,
    UnknownCommand,
    UnknownEnvironment,
    MissingRight,
    UnexpectedRight,
    MisplacedMiddle,
    UnclosedEnvironment,
    MissingArgument,
    BadDelimiter,
    DoubleScript,
    MisplacedAlignment,
    TooDeep,
};

// Groups, arguments and environments nest at most this deep; a formula that
// an answer could carry needs a few levels, and the parser and layout recurse
// once per level.
inline constexpr int kMaxMathNesting = 100;

struct ParseError {
    ParseErrorKind kind;
    std::string message;
    std::size_t offset = 0;
};

struct ParsedMath {
    MathList list;
    std::optional<ParseError> error;
};

ParsedMath parseMath(std::string_view tex);

} // namespace zorvi::ui::markdown::math
