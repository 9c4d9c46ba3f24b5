// TeX source in, formula tree out, written as a compact text so a table of
// cases shows what each construct becomes; and the errors with their kinds.
#include "ui/markdown/math/math_parser.hpp"
#include "ui/text/utf8.hpp"

#include <gtest/gtest.h>
#include <string>

namespace zorvi::ui::markdown::math {
namespace {

// Checks the formula parser by printing its result as a short string and comparing that with
// tables of expected strings. text and nodeText call each other: text joins the nodes of a list,
// and nodeText prints one node and calls back for the lists nested in it, which is why text is
// declared before its body. expectTrees runs a table of formulas that must parse. The error table
// checks the kind, message and offset of failures, and the last test checks the nesting limit.
std::string text(const MathList& list);

// Code point zero prints as ".", the way TeX writes an empty delimiter, so \left\{ x \right.
// becomes "left{(x)." and the missing side stays visible.
std::string cp(char32_t c) {
    std::string out;
    if (c == 0)
        out = ".";
    else
        appendUtf8(out, c);
    return out;
}

std::string symbolText(const Symbol& s) {
    // Indexed by the enum's numeric value, so the strings must stay in the order of the
    // enumerators, and a new enumerator needs an entry or the lookup runs past the array. The
    // first entry is empty to keep plain symbols bare: x + 1 prints "x +/bin 1".
    static const char* const types[] = {"",      "/op",    "/bin",   "/rel",
                                        "/open", "/close", "/punct", "/inner"};
    // Follows the enum order as well. A prime shows the suffix at work: f' has "′:rm" as its
    // superscript.
    static const char* const alphabets[] = {"", ":rm", ":bf", ":it", ":bb", ":cal"};
    return cp(s.codepoint) + types[static_cast<int>(s.type)] +
           alphabets[static_cast<int>(s.alphabet)];
}

// The dash keeps an absent list apart from one that is present but empty, which prints as nothing.
// In "[|-|2]" for ^2 the base is empty and the subscript absent.
std::string optionalText(const std::optional<MathList>& list) {
    return list ? text(*list) : "-";
}

std::string nodeText(const Node& node) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Symbol>) {
                return symbolText(v);
            } else if constexpr (std::is_same_v<T, BigOperator>) {
                // The limits setting has three states: unset prints nothing, \limits prints "!"
                // and \nolimits prints "~". \int\nolimits therefore gives "op(∫,side~)", where
                // ",side" is the operator's own default and "~" the explicit choice.
                std::string limits = v.limits ? (*v.limits ? "!" : "~") : "";
                // A zero code point marks an operator known by its name, so \log prints
                // "op(log,side)" while \sum prints its sign.
                return "op(" + (v.codepoint ? cp(v.codepoint) : v.name) +
                       (v.limitsInDisplay ? "" : ",side") + limits + ")";
            } else if constexpr (std::is_same_v<T, Group>) {
                return "{" + text(v.body) + "}";
            } else if constexpr (std::is_same_v<T, Scripts>) {
                return "[" + text(v.base) + "|" + optionalText(v.sub) + "|" + optionalText(v.sup) +
                       "]";
            } else if constexpr (std::is_same_v<T, Fraction>) {
                // Only a forced style adds a letter: \dfrac gives "fracd", \tbinom gives "binomt",
                // and \frac has no letter.
                const char* style = v.style == FractionStyle::Display ? "d"
                                    : v.style == FractionStyle::Text  ? "t"
                                                                      : "";
                return std::string(v.hasRule ? "frac" : "binom") + style + "(" + text(v.numerator) +
                       "|" + text(v.denominator) + ")";
            } else if constexpr (std::is_same_v<T, Radical>) {
                // An empty index leaves out the bar, so \sqrt{x} is "sqrt(x)" and \sqrt[3]{x}
                // would be "sqrt(3|x)".
                return "sqrt(" + (v.index.empty() ? "" : text(v.index) + "|") + text(v.body) + ")";
            } else if constexpr (std::is_same_v<T, Delimited>) {
                // body holds only what stands before the first \middle; each middle part carries
                // its delimiter and the list that follows it. The outer parentheses belong to the
                // notation, hence "left((A)middle‖(B)middle/(C))" for a formula in round brackets.
                std::string out = "left" + cp(v.left) + "(" + text(v.body) + ")";
                for (const MiddlePart& m : v.middles)
                    out += "middle" + cp(m.delimiter) + "(" + text(m.body) + ")";
                return out + cp(v.right);
            } else if constexpr (std::is_same_v<T, SizedDelimiter>) {
                return "big" + std::to_string(v.size) + cp(v.codepoint);
            } else if constexpr (std::is_same_v<T, Accent>) {
                // The stretchy flag counts only for accents that are neither overline nor
                // underline. It separates \widehat from \hat, which share the combining mark
                // U+0302 and would otherwise print alike.
                const std::string kind = v.kind == AccentKind::Overline    ? "overline"
                                         : v.kind == AccentKind::Underline ? "underline"
                                         : v.stretchy ? "wide" + cp(v.codepoint)
                                                      : "accent" + cp(v.codepoint);
                return kind + "(" + text(v.body) + ")";
            } else if constexpr (std::is_same_v<T, UnderOver>) {
                return "underover(" + text(v.base) + "|" + optionalText(v.under) + "|" +
                       optionalText(v.over) + ")";
            } else if constexpr (std::is_same_v<T, Boxed>) {
                return "boxed(" + text(v.body) + ")";
            } else if constexpr (std::is_same_v<T, Text>) {
                return "text\"" + v.utf8 + "\"";
            } else if constexpr (std::is_same_v<T, Space>) {
                // Printed as a whole number of mu, negative for \!, which gives "space-3".
                return "space" + std::to_string(static_cast<int>(v.mu));
            } else if constexpr (std::is_same_v<T, StyleSwitch>) {
                return "style" + std::to_string(static_cast<int>(v.style));
            } else {
                // Closes the chain at compile time: a node type added to the variant without a
                // branch of its own lands here and stops the build, instead of being printed as a
                // matrix.
                static_assert(std::is_same_v<T, Matrix>);
                // The kind is printed as its enum number, for example 1 for pmatrix and 6 for
                // cases, so reordering that enum changes the expected strings.
                std::string out = "matrix" + std::to_string(static_cast<int>(v.kind)) + "(";
                // Each row ends in ";", also the last one, so a stray empty row would show up as
                // an extra ";". Cells are parted by "&", and an empty cell prints nothing: a row
                // starting with an empty cell begins with "&".
                for (const auto& row : v.rows) {
                    for (std::size_t i = 0; i < row.size(); ++i)
                        out += (i ? "&" : "") + text(row[i]);
                    out += ";";
                }
                return out + ")";
            }
        },
        node.value);
}

// One blank stands between nodes, which shows how characters were split: 0.1 becomes "0 . 1",
// three symbols. An empty list gives an empty string.
std::string text(const MathList& list) {
    std::string out;
    for (const Node& node : list) out += (out.empty() ? "" : " ") + nodeText(node);
    return out;
}

struct Case {
    const char* tex;
    const char* tree;
};

// ASSERT_FALSE returns from this helper at the first formula that fails to parse, which protects
// the comparison below but skips the rest of the table. A wrong tree only records a failure and
// the loop goes on.
void expectTrees(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const ParsedMath parsed = parseMath(c.tex);
        ASSERT_FALSE(parsed.error) << c.tex << ": " << parsed.error->message;
        EXPECT_EQ(text(parsed.list), c.tree) << c.tex;
    }
}

// Blanks in the source leave no node, and a hyphen becomes the minus sign U+2212 in the binary
// class, not a hyphen character.
TEST(MathParser, CharactersAndClasses) {
    expectTrees({
        {"", ""},
        {"x + 1 = y", "x +/bin 1 =/rel y"},
        {"a-b", "a −/bin b"},
        {"f(x), g[y];", "f (/open x )/close ,/punct g [/open y ]/close ;/punct"},
        {"P(A\\cup B)\\le 1", "P (/open A ∪/bin B )/close ≤/rel 1"},
        {"\\alpha\\beta\\Gamma\\lambda\\varepsilon\\phi\\varphi", "α β Γ λ ε ϕ φ"},
        {"a\\times b\\cdot c\\pm d", "a ×/bin b ⋅/bin c ±/bin d"},
        {"x\\ge y\\ne z\\approx w\\sim v", "x ≥/rel y ≠/rel z ≈/rel w ∼/rel v"},
        {"x\\in A\\cap B, t\\to\\infty", "x ∈/rel A ∩/bin B ,/punct t →/rel ∞"},
        {"\\{a\\}\\%", "{/open a }/close %"},
        {"\\ldots", "…/inner"},
    });
}

// Arguments without braces take one token each, so \frac12 is one over two and \tbinom nk is n
// over k.
TEST(MathParser, FractionsRootsAndBinomials) {
    expectTrees({
        {"\\frac{a}{b}", "frac(a|b)"},
        {"\\frac12", "frac(1|2)"},
        {"\\dfrac{1}{\\lambda}", "fracd(1|λ)"},
        {"\\tfrac{x+1}{2}", "fract(x +/bin 1|2)"},
        {"\\frac{\\frac{a}{b}}{c}", "frac(frac(a|b)|c)"},
        {"\\sqrt{x}", "sqrt(x)"},
        {"\\sqrt[3]{x^2}", "sqrt(3|[x|-|2])"},
        {"\\binom{n}{k}", "binom(n|k)"},
        {"\\tbinom nk", "binomt(n|k)"},
    });
}

// Script order does not matter: x^{2}_{i} and x_i^2 give the same tree. Primes gather in the
// superscript, and a following ^ adds to it, so f'^2 is no double superscript. {}^{14}C has an
// empty group as base, ^2 has no base node at all.
TEST(MathParser, ScriptsAndPrimes) {
    expectTrees({
        {"x^2", "[x|-|2]"},
        {"p_i", "[p|i|-]"},
        {"x_i^2", "[x|i|2]"},
        {"x^{2}_{i}", "[x|i|2]"},
        {"e^{-\\lambda t}", "[e|-|−/bin λ t]"},
        {"f'", "[f|-|′:rm]"},
        {"f''(x)", "[f|-|′:rm ′:rm] (/open x )/close"},
        {"f'^2", "[f|-|′:rm 2]"},
        {"{}^{14}C", "[{}|-|1 4] C"},
        {"^2", "[|-|2]"},
    });
}

// Sums, products and \max place limits above and below in display style; integrals and \log keep
// them at the side. The star of \operatorname* switches a named operator to the first behaviour.
TEST(MathParser, BigOperatorsAndNamedOperators) {
    expectTrees({
        {"\\sum_{i=1}^{n} p_i", "[op(∑)|i =/rel 1|n] [p|i|-]"},
        {"\\prod_{i}(1-p_i)", "[op(∏)|i|-] (/open 1 −/bin [p|i|-] )/close"},
        {"\\int_0^t f", "[op(∫,side)|0|t] f"},
        {"\\bigcup_{i} C_i \\bigcap_j", "[op(⋃)|i|-] [C|i|-] [op(⋂)|j|-]"},
        {"\\sum\\limits_i \\int\\nolimits", "[op(∑!)|i|-] op(∫,side~)"},
        {"\\log x \\exp \\ln", "op(log,side) x op(exp,side) op(ln,side)"},
        {"\\max_{i} \\min", "[op(max)|i|-] op(min)"},
        {"\\operatorname{MTTF}", "op(MTTF,side)"},
        {"\\operatorname*{arg\\,max}_x", "[op(arg max)|x|-]"},
    });
}

// Font commands yield a group and mark each symbol inside it. In \mathrm{MTBF}_{i} the subscript
// therefore hangs on the whole group, not on the F.
TEST(MathParser, DelimitersAccentsAndFonts) {
    expectTrees({
        {"\\left( \\frac{a}{b} \\right)", "left((frac(a|b)))"},
        {"\\left\\{ x \\right.", "left{(x)."},
        {"\\left| x \\right\\|", "left|(x)‖"},
        {"\\left\\langle x\\right\\rangle", "left⟨(x)⟩"},
        {"\\bigl( x \\Bigr]", "big1( x big2]"},
        {"\\hat{p}\\bar x\\tilde{y}\\vec v\\dot q",
         "accent\u0302(p) accent\u0304(x) accent\u0303(y) accent\u20D7(v) accent\u0307(q)"},
        {"\\overline{AB}\\widehat{xy}", "overline(A B) wide\u0302(x y)"},
        {"\\mathrm{d}x \\mathbf{v} \\mathbb{E}", "{d:rm} x {v:bf} {E:bb}"},
        {"\\mathrm{MTBF}_{i}", "[{M:rm T:rm B:rm F:rm}|i|-]"},
    });
}

// A \middle belongs to the innermost open \left, as the nested case shows. \overset a b^2 takes
// just b as its base, and the superscript then applies to the finished stack.
TEST(MathParser, MiddleOversetUndersetAndBoxed) {
    expectTrees({
        {"\\left\\{ x \\middle| x>0 \\right\\}", "left{(x)middle|(x >/rel 0)}"},
        {"P\\left(A \\middle\\| B \\middle/ C\\right)", "P left((A)middle‖(B)middle/(C))"},
        {"\\left( \\left[ a \\middle| b \\right] \\middle. c \\right)",
         "left((left[(a)middle|(b)])middle.(c))"},
        {"\\overset{\\text{def}}{=}", "underover(=/rel|-|text\"def\")"},
        {"\\underset{i\\in S}{\\max} x", "underover(op(max)|i ∈/rel S|-) x"},
        {"\\overset{a}{\\underset{b}{c}}", "underover(underover(c|b|-)|-|a)"},
        {"\\overset a b^2", "[underover(b|-|a)|-|2]"},
        {"\\boxed{P(T)\\approx 0.1}", "boxed(P (/open T )/close ≈/rel 0 . 1)"},
        {"\\boxed x", "boxed(x)"},
    });
}

// Text mode keeps blanks, resolves \% and drops inner braces, while in math a blank counts for
// nothing and spacing comes from commands or "~".
TEST(MathParser, TextAndSpaces) {
    expectTrees({
        {"\\text{if } x", "text\"if \" x"},
        {"P(\\text{顶事件})", "P (/open text\"顶事件\" )/close"},
        {"\\text{50\\% of {all}}", "text\"50% of all\""},
        {"a\\,b\\;c\\quad d\\qquad e\\!f~g", "a space3 b space5 c space18 d space36 e space-3 f "
                                             "space6 g"},
        {"\\displaystyle x", "style0 x"},
    });
}

TEST(MathParser, Environments) {
    expectTrees({
        {"\\begin{matrix}a&b\\\\c&d\\end{matrix}", "matrix0(a&b;c&d;)"},
        {"\\begin{pmatrix}1&0\\\\0&1\\\\\\end{pmatrix}", "matrix1(1&0;0&1;)"},
        {"\\begin{bmatrix}x\\end{bmatrix}", "matrix2(x;)"},
        {"f(x)=\\begin{cases}1 & x>0\\\\0 & \\text{否则}\\end{cases}",
         "f (/open x )/close =/rel matrix6(1&x >/rel 0;0&text\"否则\";)"},
        {"\\begin{aligned}a&=b\\\\&=c\\end{aligned}", "matrix7(a&=/rel b;&=/rel c;)"},
    });
}

// The offset counts from zero in the TeX itself, after C++ has resolved the doubled backslashes:
// in \frac{a}{b the unclosed brace is at 8.
struct ErrorCase {
    const char* tex;
    ParseErrorKind kind;
    const char* message;
    std::size_t offset;
};

// An unclosed construct is reported where it opens, a wrong \end at that \end, and a bad delimiter
// at the character found after skipping blanks, so "\left x" gives 6. A brace group hides the
// \left around it: \middle inside such a group counts as misplaced.
TEST(MathParser, ErrorsSayWhatAndWhere) {
    const std::vector<ErrorCase> cases = {
        {"\\frac{a}{b", ParseErrorKind::UnbalancedBraces, "{ 缺少对应的 }", 8},
        {"a}", ParseErrorKind::UnbalancedBraces, "多余的 }", 1},
        {"\\text{abc", ParseErrorKind::UnbalancedBraces, "{ 缺少对应的 }", 5},
        {"x + \\foo", ParseErrorKind::UnknownCommand, "未知命令 \\foo", 4},
        {"\\text{\\foo}", ParseErrorKind::UnknownCommand, "文本中不能使用 \\foo", 6},
        {"\\left( x", ParseErrorKind::MissingRight, "\\left 缺少对应的 \\right", 0},
        {"{\\left( x}\\right)", ParseErrorKind::MissingRight, "\\left 缺少对应的 \\right", 1},
        {"x \\right)", ParseErrorKind::UnexpectedRight, "\\right 前缺少 \\left", 2},
        {"\\left x \\right)", ParseErrorKind::BadDelimiter, "\\left 后应是括号等分隔符", 6},
        {"a \\middle| b", ParseErrorKind::MisplacedMiddle, "\\middle 前缺少 \\left", 2},
        {"\\left( {a \\middle| b} \\right)", ParseErrorKind::MisplacedMiddle,
         "\\middle 前缺少 \\left", 10},
        {"x^\\middle|", ParseErrorKind::MisplacedMiddle, "\\middle 前缺少 \\left", 2},
        {"\\left( a \\middle b \\right)", ParseErrorKind::BadDelimiter,
         "\\middle 后应是括号等分隔符", 17},
        {"\\left( a \\middle| b", ParseErrorKind::MissingRight, "\\left 缺少对应的 \\right", 0},
        {"\\overset{a}", ParseErrorKind::MissingArgument, "\\overset 缺少参数", 0},
        {"\\underset", ParseErrorKind::MissingArgument, "\\underset 缺少参数", 0},
        {"\\boxed{x", ParseErrorKind::UnbalancedBraces, "{ 缺少对应的 }", 6},
        {"\\begin{foo}x\\end{foo}", ParseErrorKind::UnknownEnvironment, "未知环境 foo", 0},
        {"\\begin{matrix}x", ParseErrorKind::UnclosedEnvironment, "环境 matrix 缺少 \\end{matrix}",
         0},
        {"\\begin{matrix}x\\end{pmatrix}", ParseErrorKind::UnclosedEnvironment,
         "环境 matrix 缺少 \\end{matrix}", 15},
        {"\\frac{a}", ParseErrorKind::MissingArgument, "\\frac 缺少参数", 0},
        {"x^", ParseErrorKind::MissingArgument, "^ 缺少参数", 1},
        {"x^2^3", ParseErrorKind::DoubleScript, "重复的上标", 3},
        {"x_1_2", ParseErrorKind::DoubleScript, "重复的下标", 3},
        {"a & b", ParseErrorKind::MisplacedAlignment, "& 和 \\\\ 只能写在矩阵或对齐环境里", 2},
    };
    for (const ErrorCase& c : cases) {
        const ParsedMath parsed = parseMath(c.tex);
        // Must be an ASSERT, since the lines below dereference the error, which is empty when
        // parsing succeeded.
        ASSERT_TRUE(parsed.error) << c.tex;
        EXPECT_EQ(parsed.error->kind, c.kind) << c.tex;
        EXPECT_EQ(parsed.error->message, c.message) << c.tex;
        EXPECT_EQ(parsed.error->offset, c.offset) << c.tex;
    }
}

// A formula from outside (an answer) may nest without end; the parser refuses
// it before recursion runs out of stack, while real formulas stay well inside.
TEST(MathParser, RefusesNestingBeyondTheLimit) {
    const auto repeat = [](std::string_view piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += piece;
        return out;
    };
    // A thousand times the limit of 100 named in the message, so a construct that escaped the
    // depth count would recurse very far.
    const int deep = 100000;
    const std::vector<std::string> tooDeep = {
        repeat("{", deep) + "x" + repeat("}", deep),
        repeat("\\frac{", deep) + "x" + repeat("}{y}", deep),
        repeat("x^{", deep) + "x" + repeat("}", deep),
        repeat("\\left(", deep) + "x" + repeat("\\right)", deep),
        repeat("\\sqrt", deep) + "x",
        repeat("\\boxed{", deep) + "x" + repeat("}", deep),
        repeat("\\overset{a}{", deep) + "x" + repeat("}", deep),
        repeat("\\underset", deep) + "x",
        repeat("\\left(a\\middle|", deep) + "x" + repeat("\\right)", deep),
        repeat("\\begin{matrix}", deep) + "x" + repeat("\\end{matrix}", deep),
    };
    for (const std::string& tex : tooDeep) {
        const ParsedMath parsed = parseMath(tex);
        // Only the first 20 characters go into the failure message; the inputs run to hundreds of
        // thousands.
        ASSERT_TRUE(parsed.error) << tex.substr(0, 20);
        EXPECT_EQ(parsed.error->kind, ParseErrorKind::TooDeep) << tex.substr(0, 20);
        EXPECT_EQ(parsed.error->message, "公式嵌套过深（超过 100 层）");
    }
    // Forty fractions, each in the denominator of the one before, must still parse, so the limit
    // cannot be lowered carelessly.
    const std::string fortyFractions = repeat("\\frac{1}{1+", 40) + "x" + repeat("}", 40);
    EXPECT_FALSE(parseMath(fortyFractions).error);
    // Many \middle bars side by side are no nesting at all.
    EXPECT_FALSE(parseMath("\\left(" + repeat("a\\middle|", deep) + "b\\right)").error);
}

} // namespace
} // namespace zorvi::ui::markdown::math
