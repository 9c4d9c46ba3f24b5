#pragma once
// Lays a parsed formula out in boxes by TeX's rules, with every gap, shift and
// scale taken from the math font's MATH table: fractions on the math axis,
// scripts shifted and scaled down, limits above and below in display style,
// delimiters and radicals grown from the font's variants and assemblies.

#include "ui/markdown/math/math_ast.hpp"
#include "ui/markdown/math/math_box.hpp"
#include "ui/markdown/math/math_font.hpp"

#include <functional>
#include <string_view>

namespace zorvi::ui::markdown::math {

struct TextExtent {
    double width = 0;
    double ascent = 0;
    double descent = 0;
};

// Measures text the math font cannot draw, in the font that will paint it.
using TextMeasure = std::function<TextExtent(std::string_view utf8, double pixelSize)>;

struct MathLayoutOptions {
    double pixelSize = 16;
    bool display = false;      // a display formula: limits above and below, larger operators
    TextMeasure measureText{}; // unset: one em per character
};

MathBox layoutMath(const MathList& list, const MathFont& font, const MathLayoutOptions& options);

} // namespace zorvi::ui::markdown::math
