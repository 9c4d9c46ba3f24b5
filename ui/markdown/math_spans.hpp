#pragma once
// Finds the TeX formulas of a Markdown answer before Markdown parsing can
// mangle them ("_" and "*" inside a formula are not emphasis, "\\" not an
// escape, "|" not a table cell), and stands a token in for each.
//
// Inline formulas are $…$ with no blank after the opening dollar, none before
// the closing one and no digit right after it, so "¥5 and $5" stays prose;
// display formulas are $$…$$. A formula ends before a blank line, "\$" is a
// dollar, and nothing inside code spans or code blocks (fenced or indented,
// in quotes and lists too) is a formula.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui::markdown {

struct MathSpan {
    std::size_t begin = 0; // of the opening dollar
    std::size_t end = 0;   // past the closing dollar
    std::string tex;
    bool display = false;
};

std::vector<MathSpan> findMathSpans(std::string_view markdown);

// The token that stands for formula `index`: private-use characters around
// the index, which Markdown passes through as text.
inline constexpr char32_t inlineTokenStart = 0xE000;
inline constexpr char32_t displayTokenStart = 0xE001;
inline constexpr char32_t tokenEnd = 0xE002;
std::string mathToken(std::size_t index, bool display);

struct MathExtraction {
    std::string markdown; // with tokens in place of formulas
    std::vector<MathSpan> formulas;
};

MathExtraction extractMath(std::string_view markdown);

} // namespace zorvi::ui::markdown
