#pragma once
// A parsed TeX formula: a list of atoms as values. Symbols keep their Unicode
// code point and their TeX class; the layout picks glyphs and spacing.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zorvi::ui::markdown::math {

// TeX's atom classes, which decide the space between neighbours.
enum class AtomType { Ord, Op, Bin, Rel, Open, Close, Punct, Inner };

// The alphabet a letter or digit is drawn from.
enum class Alphabet { Normal, Roman, Bold, Italic, Blackboard, Calligraphic };

struct Node;
using MathList = std::vector<Node>;

struct Symbol {
    char32_t codepoint = 0;
    AtomType type = AtomType::Ord;
    Alphabet alphabet = Alphabet::Normal;
};

// \sum, \int, \log, \operatorname{…}: an operator that may take limits.
struct BigOperator {
    char32_t codepoint = 0; // 0 for a named operator
    std::string name{};     // upright letters of a named operator
    bool limitsInDisplay = true;
    std::optional<bool> limits{}; // \limits / \nolimits
};

struct Group {
    MathList body;
};

struct Scripts {
    MathList base; // empty when the script stands alone
    std::optional<MathList> sub;
    std::optional<MathList> sup;
};

enum class FractionStyle { Auto, Display, Text };

struct Fraction {
    MathList numerator;
    MathList denominator;
    FractionStyle style = FractionStyle::Auto;
    bool hasRule = true; // false for \binom
    char32_t left = 0;   // \binom's parentheses
    char32_t right = 0;
};

struct Radical {
    MathList body;
    MathList index; // empty without [n]
};

// \middle| between \left and \right: the delimiter, then the contents up to
// the next one.
struct MiddlePart {
    char32_t delimiter = 0;
    MathList body;
};

// \left…\right; a code point of 0 is the empty delimiter "."
struct Delimited {
    char32_t left = 0;
    char32_t right = 0;
    MathList body;                   // up to the first \middle
    std::vector<MiddlePart> middles; // each grown with the outer pair
};

// \big( and its larger siblings: 1 … 4.
struct SizedDelimiter {
    char32_t codepoint = 0;
    AtomType type = AtomType::Ord;
    int size = 1;
};

enum class AccentKind { Glyph, Overline, Underline };

struct Accent {
    AccentKind kind = AccentKind::Glyph;
    char32_t codepoint = 0; // the combining mark for AccentKind::Glyph
    bool stretchy = false;  // \widehat, \widetilde
    MathList body;
};

// \overset{over}{base} and \underset{under}{base}: a script set above or
// below its base as limits are, in every style.
struct UnderOver {
    MathList base;
    std::optional<MathList> over;
    std::optional<MathList> under;
};

// \boxed{…}: the body in display style inside a ruled frame.
struct Boxed {
    MathList body;
};

// \text{…}: upright running text, Chinese included.
struct Text {
    std::string utf8{};
};

// A horizontal space in mu (1/18 em); negative for \!.
struct Space {
    double mu = 0;
};

enum class StyleChange { Display, Text, Script, ScriptScript };

struct StyleSwitch {
    StyleChange style = StyleChange::Text;
};

enum class MatrixKind { Plain, Parens, Brackets, Braces, Bars, DoubleBars, Cases, Aligned };

struct Matrix {
    MatrixKind kind = MatrixKind::Plain;
    std::vector<std::vector<MathList>> rows{};
};

struct Node {
    std::variant<Symbol, BigOperator, Group, Scripts, Fraction, Radical, Delimited, SizedDelimiter,
                 Accent, UnderOver, Boxed, Text, Space, StyleSwitch, Matrix>
        value;
};

} // namespace zorvi::ui::markdown::math
