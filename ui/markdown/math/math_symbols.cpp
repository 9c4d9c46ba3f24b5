/*
 * Turns TeX command names and typed characters into code points, atom classes and widths by
 * looking them up in constant tables. The four command lookups take the name without its backslash
 * and return an empty optional when they do not know it, so a caller can ask one after another; no
 * name stands in two of their tables, so the order does not change the answer. characterSymbol has
 * an answer for any character. delimiterCodepoint compares whole tokens, backslash included, and
 * does not use the tables. Nothing here keeps state between calls.
 */
#include "ui/markdown/math/math_symbols.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace zorvi::ui::markdown::math {
namespace {

struct SymbolEntry {
    std::string_view command;
    char32_t codepoint;
    // One glyph may stand under several names with different classes: "perp" and "bot" both give
    // ⊥, the first as a relation, the second as an ordinary symbol.
    AtomType type;
};

using enum AtomType;

// Names match exactly and by case, so "gamma" and "Gamma" are separate rows. If a name were
// entered twice, the first row would win. Mind the pairs that are easily swapped: "epsilon" is
// U+03F5 and "varepsilon" U+03B5, "phi" is U+03D5 and "varphi" U+03C6.
constexpr std::array symbols = std::to_array<SymbolEntry>({
    // Greek: lower case is italic by the layout, upper case upright as in TeX.
    {"alpha", U'α', Ord},
    {"beta", U'β', Ord},
    {"gamma", U'γ', Ord},
    {"delta", U'δ', Ord},
    {"epsilon", U'ϵ', Ord},
    {"varepsilon", U'ε', Ord},
    {"zeta", U'ζ', Ord},
    {"eta", U'η', Ord},
    {"theta", U'θ', Ord},
    {"vartheta", U'ϑ', Ord},
    {"iota", U'ι', Ord},
    {"kappa", U'κ', Ord},
    {"lambda", U'λ', Ord},
    {"mu", U'μ', Ord},
    {"nu", U'ν', Ord},
    {"xi", U'ξ', Ord},
    {"pi", U'π', Ord},
    {"varpi", U'ϖ', Ord},
    {"rho", U'ρ', Ord},
    {"varrho", U'ϱ', Ord},
    {"sigma", U'σ', Ord},
    {"varsigma", U'ς', Ord},
    {"tau", U'τ', Ord},
    {"upsilon", U'υ', Ord},
    {"phi", U'ϕ', Ord},
    {"varphi", U'φ', Ord},
    {"chi", U'χ', Ord},
    {"psi", U'ψ', Ord},
    {"omega", U'ω', Ord},
    {"Gamma", U'Γ', Ord},
    {"Delta", U'Δ', Ord},
    {"Theta", U'Θ', Ord},
    {"Lambda", U'Λ', Ord},
    {"Xi", U'Ξ', Ord},
    {"Pi", U'Π', Ord},
    {"Sigma", U'Σ', Ord},
    {"Upsilon", U'Υ', Ord},
    {"Phi", U'Φ', Ord},
    {"Psi", U'Ψ', Ord},
    {"Omega", U'Ω', Ord},
    // Ordinary symbols.
    {"infty", U'∞', Ord},
    {"partial", U'∂', Ord},
    {"nabla", U'∇', Ord},
    {"forall", U'∀', Ord},
    {"exists", U'∃', Ord},
    {"emptyset", U'∅', Ord},
    {"varnothing", U'∅', Ord},
    {"neg", U'¬', Ord},
    {"lnot", U'¬', Ord},
    {"ell", U'ℓ', Ord},
    {"hbar", U'ℏ', Ord},
    {"prime", U'′', Ord},
    {"angle", U'∠', Ord},
    {"triangle", U'△', Ord},
    {"top", U'⊤', Ord},
    {"bot", U'⊥', Ord},
    {"ldots", U'…', Inner},
    {"dots", U'…', Inner},
    {"cdots", U'⋯', Inner},
    {"vdots", U'⋮', Ord},
    {"ddots", U'⋱', Inner},
    {"%", U'%', Ord},
    {"#", U'#', Ord},
    {"&", U'&', Ord},
    {"$", U'$', Ord},
    {"_", U'_', Ord},
    {"checkmark", U'✓', Ord},
    {"degree", U'°', Ord},
    {"circ", U'∘', Bin},
    // Binary operators.
    {"times", U'×', Bin},
    {"cdot", U'⋅', Bin},
    {"pm", U'±', Bin},
    {"mp", U'∓', Bin},
    {"div", U'÷', Bin},
    {"cup", U'∪', Bin},
    {"cap", U'∩', Bin},
    {"setminus", U'∖', Bin},
    {"wedge", U'∧', Bin},
    {"land", U'∧', Bin},
    {"vee", U'∨', Bin},
    {"lor", U'∨', Bin},
    {"oplus", U'⊕', Bin},
    {"ominus", U'⊖', Bin},
    {"otimes", U'⊗', Bin},
    {"ast", U'∗', Bin},
    {"star", U'⋆', Bin},
    {"bullet", U'∙', Bin},
    {"odot", U'⊙', Bin},
    // Relations.
    {"le", U'≤', Rel},
    {"leq", U'≤', Rel},
    {"ge", U'≥', Rel},
    {"geq", U'≥', Rel},
    {"leqslant", U'⩽', Rel},
    {"geqslant", U'⩾', Rel},
    {"ne", U'≠', Rel},
    {"neq", U'≠', Rel},
    {"approx", U'≈', Rel},
    {"sim", U'∼', Rel},
    {"simeq", U'≃', Rel},
    {"cong", U'≅', Rel},
    {"equiv", U'≡', Rel},
    {"propto", U'∝', Rel},
    {"ll", U'≪', Rel},
    {"gg", U'≫', Rel},
    {"in", U'∈', Rel},
    {"notin", U'∉', Rel},
    {"ni", U'∋', Rel},
    {"subset", U'⊂', Rel},
    {"subseteq", U'⊆', Rel},
    {"supset", U'⊃', Rel},
    {"supseteq", U'⊇', Rel},
    {"to", U'→', Rel},
    {"rightarrow", U'→', Rel},
    {"leftarrow", U'←', Rel},
    {"gets", U'←', Rel},
    {"leftrightarrow", U'↔', Rel},
    {"Rightarrow", U'⇒', Rel},
    {"Leftarrow", U'⇐', Rel},
    {"Leftrightarrow", U'⇔', Rel},
    {"implies", U'⟹', Rel},
    {"iff", U'⟺', Rel},
    {"mapsto", U'↦', Rel},
    {"longrightarrow", U'⟶', Rel},
    {"perp", U'⊥', Rel},
    {"mid", U'∣', Rel},
    {"parallel", U'∥', Rel},
    {"coloneqq", U'≔', Rel},
    // Delimiters typed as commands.
    {"{", U'{', Open},
    {"}", U'}', Close},
    {"lbrace", U'{', Open},
    {"rbrace", U'}', Close},
    {"langle", U'⟨', Open},
    {"rangle", U'⟩', Close},
    {"lfloor", U'⌊', Open},
    {"rfloor", U'⌋', Close},
    {"lceil", U'⌈', Open},
    {"rceil", U'⌉', Close},
    {"lvert", U'|', Open},
    {"rvert", U'|', Close},
    {"lVert", U'‖', Open},
    {"rVert", U'‖', Close},
    {"vert", U'|', Ord},
    {"|", U'‖', Ord},
    {"Vert", U'‖', Ord},
});

struct OperatorEntry {
    std::string_view command;
    char32_t codepoint;
    // True lets the scripts go above and below in display style; false, as for the integrals,
    // keeps them at the side there too.
    bool limitsInDisplay;
};

constexpr std::array operators = std::to_array<OperatorEntry>({
    {"sum", U'∑', true},
    {"prod", U'∏', true},
    {"coprod", U'∐', true},
    {"bigcup", U'⋃', true},
    {"bigcap", U'⋂', true},
    {"bigvee", U'⋁', true},
    {"bigwedge", U'⋀', true},
    {"bigoplus", U'⨁', true},
    {"bigotimes", U'⨂', true},
    {"int", U'∫', false},
    {"iint", U'∬', false},
    {"iiint", U'∭', false},
    {"oint", U'∮', false},
});

// Named operators; those that take limits in display style say so.
constexpr std::array namedOperators = std::to_array<std::pair<std::string_view, bool>>({
    {"log", false},    {"ln", false},     {"lg", false},     {"exp", false},  {"sin", false},
    {"cos", false},    {"tan", false},    {"cot", false},    {"sec", false},  {"csc", false},
    {"arcsin", false}, {"arccos", false}, {"arctan", false}, {"sinh", false}, {"cosh", false},
    {"tanh", false},   {"arg", false},    {"deg", false},    {"dim", false},  {"ker", false},
    {"hom", false},    {"det", true},     {"gcd", true},     {"lim", true},   {"liminf", true},
    {"limsup", true},  {"max", true},     {"min", true},     {"sup", true},   {"inf", true},
    {"Pr", true},      {"argmax", true},  {"argmin", true},
});

struct AccentEntry {
    std::string_view command;
    AccentKind kind;
    // Zero for Overline and Underline, whose kind alone says what to draw.
    char32_t codepoint;
    // "hat" and "widehat" share U+0302 and differ in this flag alone, as do "tilde" and
    // "widetilde" with U+0303.
    bool stretchy;
};

constexpr std::array accents = std::to_array<AccentEntry>({
    {"hat", AccentKind::Glyph, U'\u0302', false},
    {"widehat", AccentKind::Glyph, U'\u0302', true},
    {"tilde", AccentKind::Glyph, U'\u0303', false},
    {"widetilde", AccentKind::Glyph, U'\u0303', true},
    {"bar", AccentKind::Glyph, U'\u0304', false},
    {"vec", AccentKind::Glyph, U'\u20D7', false},
    {"dot", AccentKind::Glyph, U'\u0307', false},
    {"ddot", AccentKind::Glyph, U'\u0308', false},
    {"check", AccentKind::Glyph, U'\u030C', false},
    {"breve", AccentKind::Glyph, U'\u0306', false},
    {"acute", AccentKind::Glyph, U'\u0301', false},
    {"grave", AccentKind::Glyph, U'\u0300', false},
    {"overline", AccentKind::Overline, 0, false},
    {"underline", AccentKind::Underline, 0, false},
});

// Widths are in mu, 18 to the em, so "quad" is one em and "enspace" half of one. A negative width
// pulls back what follows: "!" cancels a ",".
constexpr std::array spaces = std::to_array<std::pair<std::string_view, double>>({
    {",", 3},
    {"thinspace", 3},
    {":", 4},
    {">", 4},
    {"medspace", 4},
    {";", 5},
    {"thickspace", 5},
    {"!", -3},
    {"negthinspace", -3},
    {" ", 6},
    {"quad", 18},
    {"qquad", 36},
    {"enspace", 9},
});

// Scans from the front and returns the table's end iterator when no row matches, so callers
// compare with end() before they read. The tables are constants of this namespace, so the iterator
// stays valid after the call.
template <typename Table> auto find(const Table& table, std::string_view command) {
    return std::find_if(table.begin(), table.end(),
                        [&](const auto& entry) { return entry.command == command; });
}

// The same scan for tables of std::pair, which hold the name in `first` and have no `command`
// member.
template <typename Table> auto findPair(const Table& table, std::string_view command) {
    return std::find_if(table.begin(), table.end(),
                        [&](const auto& entry) { return entry.first == command; });
}

} // namespace

std::optional<Symbol> commandSymbol(std::string_view command) {
    const auto it = find(symbols, command);
    if (it == symbols.end()) return std::nullopt;
    return Symbol{.codepoint = it->codepoint, .type = it->type};
}

// Tries the operators drawn as one glyph, then those spelled as a word. A result has either its
// code point or its name filled in; the other member keeps its default.
std::optional<BigOperator> commandOperator(std::string_view command) {
    if (const auto it = find(operators, command); it != operators.end())
        return BigOperator{.codepoint = it->codepoint, .limitsInDisplay = it->limitsInDisplay};
    if (const auto it = findPair(namedOperators, command); it != namedOperators.end()) {
        std::string name(command);
        // "arg" and "lim" are both three letters long, so offset 3 is the word break: "argmax"
        // becomes "arg", a thin space, "max". The table lookup has to come first, as it knows the
        // names without the space.
        if (name == "argmax" || name == "argmin") name.insert(3, "\u2009");
        if (name == "liminf" || name == "limsup") name.insert(3, "\u2009");
        return BigOperator{.name = std::move(name), .limitsInDisplay = it->second};
    }
    return std::nullopt;
}

std::optional<Accent> commandAccent(std::string_view command) {
    const auto it = find(accents, command);
    if (it == accents.end()) return std::nullopt;
    // The body stays empty because the lookup sees just the command; the accented formula is for
    // the caller to fill in.
    return Accent{
        .kind = it->kind, .codepoint = it->codepoint, .stretchy = it->stretchy, .body = {}};
}

// An unknown command gives the empty optional and not some special number, since a width may be
// negative: "!" gives -3.
std::optional<double> commandSpace(std::string_view command) {
    const auto it = findPair(spaces, command);
    if (it == spaces.end()) return std::nullopt;
    return it->second;
}

Symbol characterSymbol(char32_t c) {
    switch (c) {
    case U'+':
    case U'*':
    case U'×':
    case U'±':
    case U'·':
        // A typed middle dot becomes U+22C5, the code point of \cdot; the other signs of this
        // group stay as typed.
        return {c == U'·' ? U'⋅' : c, Bin};
    case U'-':
    case U'−':
        // The keyboard hyphen and the true minus both become U+2212, so "a-b" typesets the same
        // whichever was typed.
        return {U'−', Bin};
    case U'=':
    case U'<':
    case U'>':
    case U':':
    case U'≤':
    case U'≥':
    case U'≠':
    case U'≈':
    case U'∈':
    case U'→':
        // "<" and ">" count as relations here, and delimiterCodepoint does not take them, so angle
        // brackets have to be written \langle and \rangle.
        return {c, Rel};
    case U'(':
    case U'[':
        return {c, Open};
    case U')':
    case U']':
        return {c, Close};
    case U',':
    case U';':
        return {c, Punct};
    default:
        // Besides letters and digits, "|", "/" and "!" end up here. A bar typed alone does not
        // tell whether it opens or closes, so it gets neither class.
        return {c, Ord};
    }
}

std::optional<char32_t> delimiterCodepoint(std::string_view token) {
    // Zero is a valid answer and differs from the empty optional: "." is accepted and draws
    // nothing, while an unknown token is refused. Callers must test the optional itself, not the
    // value in it.
    if (token == ".") return char32_t{0};
    // The size test comes first, so token[0] is not read from an empty token. The accepted
    // characters are ASCII, so the cast keeps their value even where char is signed.
    if (token.size() == 1 && std::string_view("()[]|/").find(token[0]) != std::string_view::npos)
        return static_cast<char32_t>(token[0]);
    if (token == "\\{" || token == "\\lbrace") return U'{';
    if (token == "\\}" || token == "\\rbrace") return U'}';
    // The left and right names give the same bar, and no branch here checks on which side the
    // token stands.
    if (token == "\\|" || token == "\\Vert" || token == "\\lVert" || token == "\\rVert")
        return U'‖';
    if (token == "\\vert" || token == "\\lvert" || token == "\\rvert") return U'|';
    if (token == "\\langle") return U'⟨';
    if (token == "\\rangle") return U'⟩';
    if (token == "\\lfloor") return U'⌊';
    if (token == "\\rfloor") return U'⌋';
    if (token == "\\lceil") return U'⌈';
    if (token == "\\rceil") return U'⌉';
    // Reached by an empty token, by a letter such as "x", and by commands that are symbols but not
    // delimiters, such as "\\alpha".
    return std::nullopt;
}

} // namespace zorvi::ui::markdown::math
