/*
 * Turns a parsed math list into one box of glyphs, texts and rules at pixel offsets, following
 * TeX's layout rules with the font's MATH constants. layoutMath() starts Layouter::list(), which
 * sends each node through atom() to an atomOf() overload; those call list() again for their
 * contents, with a Context that tells the style and size. Atoms come back with a type, and list()
 * spaces them by it. Offsets grow to the right and downwards from the baseline, so raised parts
 * have a negative y, while ascent and descent are both measured outwards. A method that places
 * children also sets the resulting width, ascent and descent itself.
 */
#include "ui/markdown/math/math_layout.hpp"

#include "ui/markdown/math/math_alphabet.hpp"
#include "ui/text/utf8.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace zorvi::ui::markdown::math {
namespace {

// The order matters: list() casts a StyleSwitch's value straight to this enum.
enum class Style { Display, Text, Script, ScriptScript };

// Passed by value down the recursion, so a change made for an inner list does not reach its
// surroundings. Cramped lowers superscripts: sideScripts() then takes the font's cramped shift.
struct Context {
    Style style = Style::Text;
    bool cramped = false;
};

// Display and text both go to script, script goes to scriptscript, and scriptscript stays there,
// so deep nesting stops shrinking.
Context superscriptOf(Context c) {
    return {c.style == Style::Display || c.style == Style::Text ? Style::Script
                                                                : Style::ScriptScript,
            c.cramped};
}
// Subscripts take the superscript's size but are cramped whatever surrounds them.
Context subscriptOf(Context c) {
    return {superscriptOf(c).style, true};
}
// A fraction goes down one style at a time, so a numerator in display style is still set at full
// size, in text style, where a superscript would already shrink.
Context numeratorOf(Context c) {
    switch (c.style) {
    case Style::Display:
        return {Style::Text, c.cramped};
    case Style::Text:
        return {Style::Script, c.cramped};
    default:
        return {Style::ScriptScript, c.cramped};
    }
}
Context denominatorOf(Context c) {
    return {numeratorOf(c).style, true};
}
Context cramped(Context c) {
    return {c.style, true};
}

// TeX's spaces between neighbouring atoms (The TeXbook, chapter 18): 0 none,
// 1 thin, 2 medium, 3 thick; negative ones only in display and text style.
constexpr int X = 0; // a pair that cannot occur after binary atoms are resolved
// The row is the left atom and the column the right one, both indexed by the value of AtomType,
// whose order must match. Ord followed by Rel reads -3: a thick space in display and text style,
// none in scripts.
constexpr std::array<std::array<int, 8>, 8> spacing = {{
    //  Ord Op  Bin Rel Open Close Punct Inner
    {0, 1, -2, -3, 0, 0, 0, -1},     // Ord
    {1, 1, X, -3, 0, 0, 0, -1},      // Op
    {-2, -2, X, X, -2, X, X, -2},    // Bin
    {-3, -3, X, 0, -3, 0, 0, -3},    // Rel
    {0, 0, X, 0, 0, 0, 0, 0},        // Open
    {0, 1, -2, -3, 0, 0, 0, -1},     // Close
    {-1, -1, X, -1, -1, -1, -1, -1}, // Punct
    {-1, 1, -2, -3, -1, 0, -1, -1},  // Inner
}};

// Widths in mu, eighteenths of an em, indexed by the absolute value of a table entry.
constexpr std::array<double, 4> spaceMu = {0, 3, 4, 5};

// A box and how it spaces against its neighbours.
struct Atom {
    MathBox box;
    std::optional<AtomType> type; // none for explicit spaces
    bool addItalic = false;       // a glyph whose italic correction stays in the line
};

// Holds references to the font and the options, so both must outlive it.
class Layouter {
public:
    Layouter(const MathFont& font, const MathLayoutOptions& options)
        : font_(font)
        , options_(options) {}

    // Works in three steps: lay out the nodes, settle which binary operators really are binary,
    // then place the boxes from left to right. An empty list gives an empty box.
    MathBox list(const MathList& nodes, Context c) {
        std::vector<Atom> atoms;
        atoms.reserve(nodes.size());
        for (const Node& node : nodes) {
            if (const auto* change = std::get_if<StyleSwitch>(&node.value)) {
                // The switch holds for the nodes after it up to the end of this list; c is a copy,
                // so the caller's style is untouched.
                c.style = static_cast<Style>(change->style);
                continue;
            }
            atoms.push_back(atom(node, c));
        }
        // Must come before any spacing, since whether an operator is binary also depends on the
        // atom to its right.
        resolveBinaries(atoms);
        MathBox out;
        std::optional<AtomType> previous;
        for (const Atom& a : atoms) {
            // Explicit spaces have no type and leave previous alone, so the atoms on both sides of
            // one still get their usual gap in addition to it.
            if (previous && a.type) out.width += gap(*previous, *a.type, c);
            out.add(a.box, out.width, 0);
            out.width += a.box.width + (a.addItalic ? a.box.italic : 0);
            out.ascent = std::max(out.ascent, a.box.ascent);
            out.descent = std::max(out.descent, a.box.descent);
            // The last atom's correction is handed on for scripts or delimiters that follow. Where
            // it is already part of the width it is reported as 0, or it would be counted twice.
            out.italic = a.addItalic ? 0 : a.box.italic;
            if (a.type) previous = a.type;
        }
        return out;
    }

private:
    // The pixel size of an em in the given style. With a script factor of 0.7, a 20 px formula
    // sets its scripts at 14 px; cramping does not change the size.
    double em(Context c) const {
        switch (c.style) {
        case Style::Script:
            return options_.pixelSize *
                   font_.constant(HB_OT_MATH_CONSTANT_SCRIPT_PERCENT_SCALE_DOWN);
        case Style::ScriptScript:
            return options_.pixelSize *
                   font_.constant(HB_OT_MATH_CONSTANT_SCRIPT_SCRIPT_PERCENT_SCALE_DOWN);
        default:
            return options_.pixelSize;
        }
    }

    // A font length in pixels at the style's size. Percentage constants do not belong here; they
    // are read from the font directly.
    double k(hb_ot_math_constant_t which, Context c) const { return font_.constant(which) * em(c); }

    // At 18 px per em a thick space is 5 * 18 / 18 = 5 px, and a negative table entry gives 0 in
    // script styles.
    double gap(AtomType left, AtomType right, Context c) const {
        const int kind = spacing[static_cast<std::size_t>(left)][static_cast<std::size_t>(right)];
        const bool tight = c.style == Style::Script || c.style == Style::ScriptScript;
        if (kind < 0 && tight) return 0;
        return spaceMu[static_cast<std::size_t>(std::abs(kind))] * em(c) / 18;
    }

    // A binary operator with nothing to combine on one side is ordinary.
    static void resolveBinaries(std::vector<Atom>& atoms) {
        // In "-x" the minus has nothing on its left and becomes ordinary. In "a + - b" the plus
        // stays binary and the minus, coming after it, becomes ordinary. Untyped spaces are
        // skipped, so they do not hide a neighbour.
        std::optional<AtomType> previous;
        Atom* previousAtom = nullptr;
        for (Atom& a : atoms) {
            if (!a.type) continue;
            if (*a.type == AtomType::Bin &&
                (!previous || *previous == AtomType::Bin || *previous == AtomType::Op ||
                 *previous == AtomType::Rel || *previous == AtomType::Open ||
                 *previous == AtomType::Punct))
                a.type = AtomType::Ord;
            // The left neighbour was judged before its right side was known, so it is revisited
            // here once a relation, closing or punctuation atom turns up.
            if (previousAtom && *previousAtom->type == AtomType::Bin &&
                (*a.type == AtomType::Rel || *a.type == AtomType::Close ||
                 *a.type == AtomType::Punct))
                previousAtom->type = AtomType::Ord;
            // Remembers the type after the change above, so that a demoted operator counts as an
            // operand for the next one.
            previous = a.type;
            previousAtom = &a;
        }
        // An operator at the end of the list has no right operand.
        if (previousAtom && *previousAtom->type == AtomType::Bin)
            previousAtom->type = AtomType::Ord;
    }

    Atom atom(const Node& node, Context c) {
        return std::visit([&](const auto& value) { return atomOf(value, c); }, node.value);
    }

    Atom atomOf(const Symbol& s, Context c) {
        MathBox box = symbolBox(s, c);
        // Read before the box is moved from. For an ordinary letter the correction becomes part of
        // the line's width; for other types it stays in the box.
        const bool italicLetter = box.italic > 0 && s.type == AtomType::Ord;
        return {std::move(box), s.type, italicLetter};
    }

    Atom atomOf(const BigOperator& op, Context c) { return {operatorBox(op, c), AtomType::Op}; }

    // A list of its own: style switches inside do not leak out, and neighbours see one ordinary
    // atom whatever it contains.
    Atom atomOf(const Group& g, Context c) { return {list(g.body, c), AtomType::Ord}; }

    Atom atomOf(const Scripts& s, Context c);
    Atom atomOf(const Fraction& f, Context c);
    Atom atomOf(const Radical& r, Context c);
    Atom atomOf(const Delimited& d, Context c);
    Atom atomOf(const SizedDelimiter& d, Context c);
    Atom atomOf(const Accent& a, Context c);
    Atom atomOf(const UnderOver& u, Context c);
    Atom atomOf(const Boxed& b, Context c);
    Atom atomOf(const Matrix& m, Context c);

    Atom atomOf(const Text& t, Context c) { return {textBox(t.utf8, c), AtomType::Ord}; }

    Atom atomOf(const Space& s, Context c) {
        MathBox box;
        // 18 mu make one em of the current style, so the same space narrows inside scripts.
        box.width = s.mu * em(c) / 18;
        return {std::move(box), std::nullopt};
    }

    // list() handles switches before it gets to atom(); std::visit still needs an overload for
    // this alternative.
    Atom atomOf(const StyleSwitch&, Context) { return {}; }

    MathBox glyphBox(std::uint32_t glyph, double size) const {
        const GlyphMetrics m = font_.metrics(glyph);
        MathBox box;
        box.width = m.advance * size;
        box.ascent = m.ascent * size;
        box.descent = m.descent * size;
        box.italic = m.italic * size;
        box.glyphs.push_back({glyph, 0, 0, size});
        return box;
    }

    // Tries the styled letter first, then the plain code point, and last the fallback text, so a
    // missing alphabet costs the style but not the symbol. Glyph 0 means the font has none.
    MathBox symbolBox(const Symbol& s, Context c) {
        std::uint32_t glyph = font_.glyph(styledCodepoint(s.codepoint, s.alphabet));
        if (!glyph) glyph = font_.glyph(s.codepoint);
        if (!glyph) {
            std::string utf8;
            appendUtf8(utf8, s.codepoint);
            return fallbackText(utf8, em(c));
        }
        return glyphBox(glyph, em(c));
    }

    MathBox fallbackText(const std::string& utf8, double size) const {
        TextExtent extent;
        if (options_.measureText) {
            extent = options_.measureText(utf8, size);
        } else {
            // Without a measuring callback each code point counts as one em wide: three of them at
            // 20 px take 60 px, with 17.6 px above the baseline and 2.4 px below.
            extent = {size * static_cast<double>(decodeUtf8(utf8).size()), 0.88 * size,
                      0.12 * size};
        }
        MathBox box;
        box.width = extent.width;
        box.ascent = extent.ascent;
        box.descent = extent.descent;
        box.texts.push_back({utf8, 0, 0, size});
        return box;
    }

    // Upright text: the math font's glyphs where it has them, the interface
    // font for the rest (Chinese).
    MathBox textBox(std::string_view utf8, Context c) {
        const double size = em(c);
        MathBox out;
        // Gathers neighbouring code points without a math glyph so that they are measured and
        // placed as one run.
        std::string pending;
        auto flush = [&] {
            if (pending.empty()) return;
            const MathBox run = fallbackText(pending, size);
            out.add(run, out.width, 0);
            out.width += run.width;
            out.ascent = std::max(out.ascent, run.ascent);
            out.descent = std::max(out.descent, run.descent);
            pending.clear();
        };
        for (const char32_t cp : decodeUtf8(utf8)) {
            // From 0x2E80 up the math font is not asked, so such text goes to the fallback even
            // where the font has a glyph.
            const std::uint32_t glyph = cp < 0x2E80 ? font_.glyph(cp) : 0;
            if (!glyph) {
                appendUtf8(pending, cp);
                continue;
            }
            // The pending run stands to the left of this glyph, so it has to be placed before the
            // width moves on.
            flush();
            const MathBox g = glyphBox(glyph, size);
            out.add(g, out.width, 0);
            out.width += g.width;
            out.ascent = std::max(out.ascent, g.ascent);
            out.descent = std::max(out.descent, g.descent);
        }
        flush();
        return out;
    }

    MathBox operatorBox(const BigOperator& op, Context c) {
        // A named operator such as "lim" has no code point; it is set as upright text on the
        // baseline and is not centred on the axis.
        if (!op.codepoint) {
            MathBox box = textBox(op.name, c);
            box.italic = 0;
            return box;
        }
        std::uint32_t glyph = font_.glyph(op.codepoint);
        if (c.style == Style::Display) {
            const double minHeight =
                font_.constant(HB_OT_MATH_CONSTANT_DISPLAY_OPERATOR_MIN_HEIGHT);
            // Takes the first variant that reaches the font's minimum display height, or the last
            // one if none does. Both heights are in em, so no pixel size enters the comparison.
            for (const GlyphVariant& v : font_.variants(glyph, Stretch::Vertical)) {
                glyph = v.glyph;
                if (v.advance >= minHeight) break;
            }
        }
        return onAxis(glyphBox(glyph, em(c)), c);
    }

    // Moves a box up or down so that its middle lies on the math axis.
    MathBox onAxis(const MathBox& box, Context c) const {
        // A box with ascent 10 and descent 2 has its middle at 4; with the axis at 3 it moves down
        // by 1, giving ascent 9 and descent 3, whose middle is 3.
        const double shift = (box.ascent - box.descent) / 2 - k(HB_OT_MATH_CONSTANT_AXIS_HEIGHT, c);
        MathBox out;
        out.add(box, 0, shift);
        out.width = box.width;
        out.italic = box.italic;
        out.ascent = box.ascent - shift;
        out.descent = box.descent + shift;
        return out;
    }

    MathBox limits(const MathBox& base, const std::optional<MathList>& sub,
                   const std::optional<MathList>& sup, Context c);
    MathBox sideScripts(const MathBox& base, bool baseIsGlyph, bool isOperator,
                        const std::optional<MathList>& sub, const std::optional<MathList>& sup,
                        Context c);
    MathBox delimiter(char32_t cp, double height, Context c) const;
    double delimiterHeight(double ascent, double descent, Context c) const;
    MathBox delimitersAround(char32_t left, const MathBox& body, char32_t right, Context c) const;
    MathBox delimitersAround(char32_t left, const MathBox& body, char32_t right, double height,
                             Context c) const;
    MathBox stretched(char32_t cp, double height, Context c) const;
    MathBox assembled(const std::vector<GlyphPart>& parts, double height, double size) const;

    const MathFont& font_;
    const MathLayoutOptions& options_;
};

// Prefers a ready-made glyph: the first variant that is tall enough, then an assembly of parts,
// and failing that the last variant, which may be shorter than asked. variants() returns at least
// the glyph itself, so back() is valid.
MathBox Layouter::stretched(char32_t cp, double height, Context c) const {
    const double size = em(c);
    const std::uint32_t glyph = font_.glyph(cp);
    const std::vector<GlyphVariant> variants = font_.variants(glyph, Stretch::Vertical);
    for (const GlyphVariant& v : variants)
        if (v.advance * size >= height) return glyphBox(v.glyph, size);
    const std::vector<GlyphPart> parts = font_.assembly(glyph, Stretch::Vertical);
    if (!parts.empty()) return assembled(parts, height, size);
    return glyphBox(variants.back().glyph, size);
}

// Stacks the parts bottom to top, repeating the extenders as often as the
// height needs and sharing the overlap between connectors evenly.
MathBox Layouter::assembled(const std::vector<GlyphPart>& parts, double height, double size) const {
    const double minOverlap = font_.minConnectorOverlap(Stretch::Vertical);
    const double target = height / size;
    std::vector<GlyphPart> chain;
    // Tries 0, 1, 2 and more copies of each extender and stops at the first chain that is long
    // enough with the least overlap, which is its longest form. After 63 copies the chain is used
    // as it is, so a huge height cannot loop on.
    for (int repeats = 0; repeats < 64; ++repeats) {
        chain.clear();
        for (const GlyphPart& p : parts)
            for (int i = 0; i < (p.extender ? repeats : 1); ++i) chain.push_back(p);
        double full = 0;
        for (const GlyphPart& p : chain) full += p.fullAdvance;
        if (full - minOverlap * static_cast<double>(chain.size() - 1) >= target) break;
    }
    double full = 0;
    // No joint may overlap by more than the shorter of its two connectors, so the shortest
    // connector in the chain limits them all.
    double maxOverlap = 1e9;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        full += chain[i].fullAdvance;
        if (i + 1 < chain.size())
            maxOverlap = std::min({maxOverlap, chain[i].endConnector, chain[i + 1].startConnector});
    }
    // Counts at least one joint, which keeps the division below defined for a single part.
    const double joints = static_cast<double>(std::max<std::size_t>(chain.size(), 2) - 1);
    // Three parts of 1 em for a target of 2.6 em have 0.4 em to lose over two joints, so each
    // overlaps by 0.2 em. The upper bound is kept at or above minOverlap because std::clamp
    // requires ordered bounds.
    const double overlap =
        std::clamp((full - target) / joints, minOverlap, std::max(minOverlap, maxOverlap));
    MathBox box;
    double bottom = 0; // in em, upwards from the assembly's foot
    for (const GlyphPart& p : chain) {
        const GlyphMetrics m = font_.metrics(p.glyph);
        // The ink of a glyph begins its descent below the baseline, so the baseline is raised by
        // that much to rest the ink on the current bottom.
        box.glyphs.push_back({p.glyph, 0, -(bottom + m.descent) * size, size});
        box.width = std::max(box.width, m.advance * size);
        bottom += p.fullAdvance - overlap;
    }
    // The loop also took an overlap off after the last part, where there is no joint; it is added
    // back. In the example above, 2.4 + 0.2 gives the 2.6 em wanted. The assembly stands on the
    // baseline, and the callers move it into place.
    box.ascent = (bottom + overlap) * size;
    return box;
}

// A delimiter at least `height` tall, centred on the axis; 0 is the empty one.
MathBox Layouter::delimiter(char32_t cp, double height, Context c) const {
    // The empty delimiter still takes up 0.12 em of width, but adds no height.
    if (!cp) {
        MathBox space;
        space.width = 0.12 * em(c);
        return space;
    }
    return onAxis(stretched(cp, height, c), c);
}

// TeX's rule: cover the extent about the axis, up to a small shortfall.
double Layouter::delimiterHeight(double ascent, double descent, Context c) const {
    // The larger reach from the axis counts on both sides, because delimiters are centred there.
    // With 20 px per em and a reach of 20 px, the result is max(36.04, 30) = 36.04 px; with a
    // reach of 100 px it is max(180.2, 190) = 190 px. The shortfall is thus at most 9.9 percent
    // and at most half an em.
    const double axis = k(HB_OT_MATH_CONSTANT_AXIS_HEIGHT, c);
    const double half = std::max(ascent - axis, descent + axis);
    return std::max(2 * half * 0.901, 2 * half - 0.5 * em(c));
}

MathBox Layouter::delimitersAround(char32_t left, const MathBox& body, char32_t right,
                                   Context c) const {
    return delimitersAround(left, body, right, delimiterHeight(body.ascent, body.descent, c), c);
}

// Takes the height from the caller, so that delimiters inside the body can be given the same one
// as the outer pair.
MathBox Layouter::delimitersAround(char32_t left, const MathBox& body, char32_t right,
                                   double height, Context c) const {
    const MathBox open = delimiter(left, height, c);
    const MathBox close = delimiter(right, height, c);
    MathBox out;
    out.add(open, 0, 0);
    out.add(body, open.width, 0);
    // The body's italic correction goes before the closing delimiter, which would otherwise touch
    // a slanted last letter.
    out.add(close, open.width + body.width + body.italic, 0);
    out.width = open.width + body.width + body.italic + close.width;
    out.ascent = std::max({open.ascent, body.ascent, close.ascent});
    out.descent = std::max({open.descent, body.descent, close.descent});
    return out;
}

Atom Layouter::atomOf(const Scripts& s, Context c) {
    // Only a base of exactly one node can be recognised as an operator or a symbol, which are
    // placed by different rules.
    const Node* single = s.base.size() == 1 ? &s.base.front() : nullptr;
    const auto* op = single ? std::get_if<BigOperator>(&single->value) : nullptr;
    if (op) {
        const MathBox base = operatorBox(*op, c);
        // An explicit choice on the operator wins; otherwise limits go above and below in display
        // style alone, and only for operators that ask for it.
        const bool above = op->limits.value_or(op->limitsInDisplay && c.style == Style::Display);
        if (above) return {limits(base, s.sub, s.sup, c), AtomType::Op};
        return {sideScripts(base, false, true, s.sub, s.sup, c), AtomType::Op};
    }
    const auto* symbol = single ? std::get_if<Symbol>(&single->value) : nullptr;
    const Atom base = s.base.empty() ? Atom{{}, AtomType::Ord} : atom(s.base.front(), c);
    MathBox inner = base.box;
    // With several base nodes the box comes from the whole list, while the atom type remains that
    // of the first node.
    if (s.base.size() > 1) inner = list(s.base, c);
    return {sideScripts(inner, symbol != nullptr, false, s.sub, s.sup, c),
            s.base.empty() ? AtomType::Ord : base.type};
}

// Finds how far the superscript goes up and the subscript goes down, both as positive shifts, then
// pushes them apart if they come too close. A single symbol has no drop, so the font's standard
// shifts apply to it; for a larger base the drops tie the scripts to its top and bottom edges.
MathBox Layouter::sideScripts(const MathBox& base, bool baseIsGlyph, bool isOperator,
                              const std::optional<MathList>& sub,
                              const std::optional<MathList>& sup, Context c) {
    const Context supStyle = superscriptOf(c);
    const Context subStyle = subscriptOf(c);
    // Drops are measured in the script's size, as TeX does.
    const double supDrop =
        baseIsGlyph ? 0
                    : base.ascent - k(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BASELINE_DROP_MAX, supStyle);
    const double subDrop =
        baseIsGlyph ? 0
                    : base.descent + k(HB_OT_MATH_CONSTANT_SUBSCRIPT_BASELINE_DROP_MIN, subStyle);
    std::optional<MathBox> supBox;
    std::optional<MathBox> subBox;
    if (sup) supBox = list(*sup, supStyle);
    if (sub) subBox = list(*sub, subStyle);

    double supShift = 0;
    double subShift = 0;
    if (supBox) {
        // The largest of three demands: the font's standard shift, the height of a tall base, and
        // enough lift to keep the script's bottom the minimum distance above the baseline.
        supShift =
            std::max({k(c.cramped ? HB_OT_MATH_CONSTANT_SUPERSCRIPT_SHIFT_UP_CRAMPED
                                  : HB_OT_MATH_CONSTANT_SUPERSCRIPT_SHIFT_UP,
                        c),
                      supDrop, supBox->descent + k(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BOTTOM_MIN, c)});
    }
    if (subBox) {
        // The last term keeps the subscript's top from rising above the font's limit, so a tall
        // subscript is pushed further down.
        subShift = std::max({k(HB_OT_MATH_CONSTANT_SUBSCRIPT_SHIFT_DOWN, c), subDrop,
                             subBox->ascent - k(HB_OT_MATH_CONSTANT_SUBSCRIPT_TOP_MAX, c)});
    }
    if (supBox && subBox) {
        const double gapMin = k(HB_OT_MATH_CONSTANT_SUB_SUPERSCRIPT_GAP_MIN, c);
        // The gap runs from the superscript's bottom to the subscript's top. With shifts 8 and 3,
        // superscript descent 1 and subscript ascent 5 it is 7 - 2 = 5, so a minimum of 6 leaves 1
        // missing.
        double missing = gapMin - ((supShift - supBox->descent) - (subBox->ascent - subShift));
        if (missing > 0) {
            const double bottomMax =
                k(HB_OT_MATH_CONSTANT_SUPERSCRIPT_BOTTOM_MAX_WITH_SUBSCRIPT, c);
            // The superscript gives way first, but only until its bottom reaches bottomMax; the
            // subscript takes the rest. If bottomMax is 7.4 in the example, the superscript rises
            // by 0.4 and the subscript sinks by 0.6.
            const double raise = std::clamp(bottomMax - (supShift - supBox->descent), 0.0, missing);
            supShift += raise;
            missing -= raise;
            subShift += std::max(missing, 0.0);
        }
    }

    MathBox out;
    out.add(base, 0, 0);
    out.ascent = base.ascent;
    out.descent = base.descent;
    double right = base.width;
    if (supBox) {
        // A letter's superscript clears its slant; an operator's italic
        // correction moves only the subscript, in under the overhang.
        const double x = isOperator ? base.width : base.width + base.italic;
        out.add(*supBox, x, -supShift);
        right = std::max(right, x + supBox->width);
        out.ascent = std::max(out.ascent, supShift + supBox->ascent);
        out.descent = std::max(out.descent, supBox->descent - supShift);
    }
    if (subBox) {
        const double x = isOperator ? base.width - base.italic : base.width;
        out.add(*subBox, x, subShift);
        right = std::max(right, x + subBox->width);
        out.descent = std::max(out.descent, subShift + subBox->descent);
        out.ascent = std::max(out.ascent, subBox->ascent - subShift);
    }
    // Added once, after the script that reaches further right, so the next atom clears both.
    out.width = right + k(HB_OT_MATH_CONSTANT_SPACE_AFTER_SCRIPT, c);
    return out;
}

// Stacks the scripts over and under the base, centred on the widest of the three. Big operators
// and UnderOver both come here.
MathBox Layouter::limits(const MathBox& base, const std::optional<MathList>& sub,
                         const std::optional<MathList>& sup, Context c) {
    std::optional<MathBox> upper;
    std::optional<MathBox> lower;
    if (sup) upper = list(*sup, superscriptOf(c));
    if (sub) lower = list(*sub, subscriptOf(c));
    double width = base.width;
    if (upper) width = std::max(width, upper->width);
    if (lower) width = std::max(width, lower->width);

    MathBox out;
    out.width = width;
    out.add(base, (width - base.width) / 2, 0);
    out.ascent = base.ascent;
    out.descent = base.descent;
    // The italic correction slants the limits: the upper one right, the lower one left.
    const double slant = base.italic / 2;
    if (upper) {
        // Both minimums must hold: the clear gap above the base and the rise of the limit's
        // baseline. With gap 2 and rise 6, a limit of descent 3 sits 6 above the base's top, and
        // one of descent 5 sits 7 above.
        const double shift =
            std::max(base.ascent + k(HB_OT_MATH_CONSTANT_UPPER_LIMIT_GAP_MIN, c) + upper->descent,
                     base.ascent + k(HB_OT_MATH_CONSTANT_UPPER_LIMIT_BASELINE_RISE_MIN, c));
        out.add(*upper, (width - upper->width) / 2 + slant, -shift);
        out.ascent = shift + upper->ascent;
    }
    if (lower) {
        const double shift =
            std::max(base.descent + k(HB_OT_MATH_CONSTANT_LOWER_LIMIT_GAP_MIN, c) + lower->ascent,
                     base.descent + k(HB_OT_MATH_CONSTANT_LOWER_LIMIT_BASELINE_DROP_MIN, c));
        out.add(*lower, (width - lower->width) / 2 - slant, shift);
        out.descent = shift + lower->descent;
    }
    return out;
}

Atom Layouter::atomOf(const Fraction& f, Context c) {
    // A forced style governs the fraction's own parts and constants, while the surrounding list
    // keeps c.
    Context own = c;
    if (f.style == FractionStyle::Display) own.style = Style::Display;
    if (f.style == FractionStyle::Text) own.style = Style::Text;
    const bool display = own.style == Style::Display;
    const MathBox num = list(f.numerator, numeratorOf(own));
    const MathBox den = list(f.denominator, denominatorOf(own));
    const double axis = k(HB_OT_MATH_CONSTANT_AXIS_HEIGHT, own);

    double numShift = 0;
    double denShift = 0;
    double rule = 0;
    if (f.hasRule) {
        rule = k(HB_OT_MATH_CONSTANT_FRACTION_RULE_THICKNESS, own);
        // The second term keeps the numerator's ink off the rule: with axis 5, rule 1, gap 2 and
        // descent 3 the shift is at least 5 + 0.5 + 2 + 3 = 10.5.
        numShift =
            std::max(k(display ? HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_DISPLAY_STYLE_SHIFT_UP
                               : HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_SHIFT_UP,
                       own),
                     axis + rule / 2 +
                         k(display ? HB_OT_MATH_CONSTANT_FRACTION_NUM_DISPLAY_STYLE_GAP_MIN
                                   : HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_GAP_MIN,
                           own) +
                         num.descent);
        // The same below the rule. The axis is subtracted because the rule lies above the
        // baseline: with ascent 12 the shift is at least 12 - 5 + 0.5 + 2 = 9.5.
        denShift =
            std::max(k(display ? HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_DISPLAY_STYLE_SHIFT_DOWN
                               : HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_SHIFT_DOWN,
                       own),
                     den.ascent - axis + rule / 2 +
                         k(display ? HB_OT_MATH_CONSTANT_FRACTION_DENOM_DISPLAY_STYLE_GAP_MIN
                                   : HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_GAP_MIN,
                           own));
    } else {
        numShift = k(display ? HB_OT_MATH_CONSTANT_STACK_TOP_DISPLAY_STYLE_SHIFT_UP
                             : HB_OT_MATH_CONSTANT_STACK_TOP_SHIFT_UP,
                     own);
        denShift = k(display ? HB_OT_MATH_CONSTANT_STACK_BOTTOM_DISPLAY_STYLE_SHIFT_DOWN
                             : HB_OT_MATH_CONSTANT_STACK_BOTTOM_SHIFT_DOWN,
                     own);
        const double gapMin = k(display ? HB_OT_MATH_CONSTANT_STACK_DISPLAY_STYLE_GAP_MIN
                                        : HB_OT_MATH_CONSTANT_STACK_GAP_MIN,
                                own);
        // Without a rule the two parts need a clear gap between them; what is missing is shared
        // equally, so they move apart by the same amount.
        const double missing = gapMin - ((numShift - num.descent) - (den.ascent - denShift));
        if (missing > 0) {
            numShift += missing / 2;
            denShift += missing / 2;
        }
    }

    // TeX's null delimiter space keeps a bar off its neighbours.
    const double pad = f.left ? 0 : 0.12 * em(own);
    const double width = std::max(num.width, den.width);
    MathBox stack;
    stack.width = width + 2 * pad;
    stack.add(num, pad + (width - num.width) / 2, -numShift);
    stack.add(den, pad + (width - den.width) / 2, denShift);
    // The rule is given by its top edge, half its thickness above the axis, so the axis runs
    // through its middle.
    if (f.hasRule) stack.rules.push_back({pad, -(axis + rule / 2), width, rule});
    stack.ascent = numShift + num.ascent;
    stack.descent = denShift + den.descent;
    // With a delimiter on just one side, the other side gets the empty one from delimiter().
    if (!f.left && !f.right) return {std::move(stack), AtomType::Inner};
    return {delimitersAround(f.left, stack, f.right, own), AtomType::Inner};
}

Atom Layouter::atomOf(const Radical& r, Context c) {
    const bool display = c.style == Style::Display;
    const MathBox body = list(r.body, cramped(c));
    double gap = k(display ? HB_OT_MATH_CONSTANT_RADICAL_DISPLAY_STYLE_VERTICAL_GAP
                           : HB_OT_MATH_CONSTANT_RADICAL_VERTICAL_GAP,
                   c);
    const double rule = k(HB_OT_MATH_CONSTANT_RADICAL_RULE_THICKNESS, c);
    // Asks for a sign that covers the body, the gap and the rule; the glyph found is often taller.
    const MathBox sign = stretched(U'√', body.ascent + body.descent + gap + rule, c);
    const double signHeight = sign.ascent + sign.descent;
    const double surplus = signHeight - (body.ascent + body.descent + gap + rule);
    // Half the excess goes above the body and the rest hangs below it. For a body of 20, gap 2 and
    // rule 1, a sign of 27 has 4 to spare, so the gap grows to 4.
    if (surplus > 0) gap += surplus / 2;
    const double top = body.ascent + gap + rule; // the rule's top above the baseline

    MathBox radical;
    // Lines the top of the sign up with the top of the rule, so the two join.
    radical.add(sign, 0, -top + sign.ascent);
    radical.add(body, sign.width, 0);
    radical.rules.push_back({sign.width, -top, body.width, rule});
    radical.width = sign.width + body.width;
    radical.ascent = top + k(HB_OT_MATH_CONSTANT_RADICAL_EXTRA_ASCENDER, c);
    // The sign may reach deeper than the body: if that body has ascent 15, top is 20 and the sign
    // goes 27 - 20 = 7 below the baseline.
    radical.descent = std::max(body.descent, signHeight - top);
    if (r.index.empty()) return {std::move(radical), AtomType::Ord};

    // The index is set in scriptscript style whatever the style of the radical.
    const MathBox index = list(r.index, {Style::ScriptScript, false});
    const double before = k(HB_OT_MATH_CONSTANT_RADICAL_KERN_BEFORE_DEGREE, c);
    const double after = k(HB_OT_MATH_CONSTANT_RADICAL_KERN_AFTER_DEGREE, c);
    // The raise is a fraction of the sign's full height, measured up from the radical's bottom:
    // 0.6 of 27 is 16.2, which puts the index's baseline 9.2 above the main one when the descent
    // is 7.
    const double raise =
        font_.constant(HB_OT_MATH_CONSTANT_RADICAL_DEGREE_BOTTOM_RAISE_PERCENT) * signHeight;
    const double indexBaseline = radical.descent - raise; // below the baseline
    // The kern after the degree can be negative, which tucks the index into the sign; the bound at
    // 0 keeps the sign from starting left of the box.
    const double signX = std::max(0.0, before + index.width + after);
    MathBox out;
    out.add(index, before, indexBaseline);
    out.add(radical, signX, 0);
    out.width = signX + radical.width;
    out.ascent = std::max(radical.ascent, index.ascent - indexBaseline);
    out.descent = radical.descent;
    return {std::move(out), AtomType::Ord};
}

// Each \middle delimiter grows with the outer pair to the extent of all the
// parts, which are laid out as lists of their own with nothing spaced around it.
Atom Layouter::atomOf(const Delimited& d, Context c) {
    // Holds one part more than there are middles: parts[i + 1] follows middle i.
    std::vector<MathBox> parts{list(d.body, c)};
    for (const MiddlePart& middle : d.middles) parts.push_back(list(middle.body, c));
    double ascent = 0;
    double descent = 0;
    for (const MathBox& part : parts) {
        ascent = std::max(ascent, part.ascent);
        descent = std::max(descent, part.descent);
    }
    // Measured over all parts before any delimiter is made, so that they come out at one height.
    const double height = delimiterHeight(ascent, descent, c);
    MathBox body;
    auto append = [&body](const MathBox& box) {
        body.add(box, body.width, 0);
        // The italic correction goes into the width here and not into body.italic, so
        // delimitersAround() does not add it again.
        body.width += box.width + box.italic;
        body.ascent = std::max(body.ascent, box.ascent);
        body.descent = std::max(body.descent, box.descent);
    };
    append(parts.front());
    for (std::size_t i = 0; i < d.middles.size(); ++i) {
        append(delimiter(d.middles[i].delimiter, height, c));
        append(parts[i + 1]);
    }
    return {delimitersAround(d.left, body, d.right, height, c), AtomType::Inner};
}

Atom Layouter::atomOf(const SizedDelimiter& d, Context c) {
    constexpr std::array<double, 4> heights = {1.2, 1.8, 2.4, 3.0};
    // Sizes outside 1 to 4 are pulled to the nearest end. At 20 px per em, size 2 asks for 1.8 *
    // 20 = 36 px; the contents next to it play no part.
    const double height = heights[static_cast<std::size_t>(std::clamp(d.size, 1, 4) - 1)] * em(c);
    return {delimiter(d.codepoint, height, c), d.type};
}

// Lines are drawn as rules and return early; other accents are a glyph placed over the body. The
// body is cramped in each case.
Atom Layouter::atomOf(const Accent& a, Context c) {
    const MathBox body = list(a.body, cramped(c));
    MathBox out;
    out.add(body, 0, 0);
    out.width = body.width;
    out.ascent = body.ascent;
    out.descent = body.descent;
    if (a.kind == AccentKind::Overline) {
        const double rule = k(HB_OT_MATH_CONSTANT_OVERBAR_RULE_THICKNESS, c);
        const double top = body.ascent + k(HB_OT_MATH_CONSTANT_OVERBAR_VERTICAL_GAP, c) + rule;
        out.rules.push_back({0, -top, body.width, rule});
        out.ascent = top + k(HB_OT_MATH_CONSTANT_OVERBAR_EXTRA_ASCENDER, c);
        return {std::move(out), AtomType::Ord};
    }
    if (a.kind == AccentKind::Underline) {
        const double rule = k(HB_OT_MATH_CONSTANT_UNDERBAR_RULE_THICKNESS, c);
        const double top = body.descent + k(HB_OT_MATH_CONSTANT_UNDERBAR_VERTICAL_GAP, c);
        out.rules.push_back({0, top, body.width, rule});
        out.descent = top + rule + k(HB_OT_MATH_CONSTANT_UNDERBAR_EXTRA_DESCENDER, c);
        return {std::move(out), AtomType::Ord};
    }
    const double size = em(c);
    std::uint32_t glyph = font_.glyph(a.codepoint);
    if (a.stretchy) {
        // Keeps the last variant before one that is over 5 percent wider than the body: over 40
        // px, up to 42 px is accepted. If even the first is too wide, the plain glyph stays.
        for (const GlyphVariant& v : font_.variants(glyph, Stretch::Horizontal)) {
            if (v.advance * size > body.width * 1.05) break;
            glyph = v.glyph;
        }
    }
    const GlyphMetrics mark = font_.metrics(glyph);
    // Over a single glyph the accent centres on the glyph's own attachment point.
    const bool singleGlyph = body.glyphs.size() == 1 && body.texts.empty();
    // The attachment point is scaled by the size the body's glyph was set at, which differs from
    // the accent's if the body switched to a script style.
    const double anchor =
        singleGlyph ? font_.metrics(body.glyphs.front().glyph).topAccent * body.glyphs.front().size
                    : body.width / 2;
    // The accent glyph is drawn to fit over a base of the font's accent base height. A body of
    // ascent 14 against a base height of 9 lifts it by 5; a lower body leaves it where it is.
    const double lift = std::max(0.0, body.ascent - k(HB_OT_MATH_CONSTANT_ACCENT_BASE_HEIGHT, c));
    out.glyphs.push_back({glyph, anchor - mark.topAccent * size, -lift, size});
    out.ascent = std::max(body.ascent, lift + mark.ascent * size);
    // Passed on so that a superscript on the accented letter still clears its slant.
    out.italic = body.italic;
    return {std::move(out), AtomType::Ord};
}

// Placed as limits are, with the script at script size; the pair spaces as
// its base does when that is a relation or a binary operator (amsmath's rule),
// so "\overset{\text{def}}{=}" stays a relation.
Atom Layouter::atomOf(const UnderOver& u, Context c) {
    MathBox base = list(u.base, c);
    // limits() would otherwise shift the upper and lower scripts sideways by half the correction.
    base.italic = 0;
    AtomType type = AtomType::Ord;
    if (u.base.size() == 1)
        if (const auto* symbol = std::get_if<Symbol>(&u.base.front().value))
            if (symbol->type == AtomType::Rel || symbol->type == AtomType::Bin) type = symbol->type;
    return {limits(base, u.under, u.over, c), type};
}

// Framed as \fbox frames: a rule as thick as the font's overbar and TeX's
// 3 pt padding at the font's 10 pt design size, around the body set in
// display style at full size.
Atom Layouter::atomOf(const Boxed& b, Context c) {
    const Context inner{Style::Display, c.cramped};
    const MathBox body = list(b.body, inner);
    const double rule = k(HB_OT_MATH_CONSTANT_OVERBAR_RULE_THICKNESS, inner);
    const double frame = rule + 0.3 * em(inner);
    MathBox out;
    out.add(body, frame, 0);
    // The slant of the last letter is kept inside the frame.
    out.width = body.width + body.italic + 2 * frame;
    out.ascent = body.ascent + frame;
    out.descent = body.descent + frame;
    const double height = out.ascent + out.descent;
    // Top, bottom, left and right, each lying within the box's outer edge, so the frame adds
    // nothing beyond the extents set above.
    out.rules.push_back({0, -out.ascent, out.width, rule});
    out.rules.push_back({0, out.descent - rule, out.width, rule});
    out.rules.push_back({0, -out.ascent, rule, height});
    out.rules.push_back({out.width - rule, -out.ascent, rule, height});
    return {std::move(out), AtomType::Ord};
}

// Lays out all the cells first to learn the column widths, then places the rows downwards from y =
// 0, and finally shifts the grid onto the axis.
Atom Layouter::atomOf(const Matrix& m, Context c) {
    const bool aligned = m.kind == MatrixKind::Aligned;
    // Aligned cells are set in display style; other matrices go from display to text and keep a
    // smaller style as it is.
    const Context cell{
        aligned ? Style::Display : (c.style == Style::Display ? Style::Text : c.style), c.cramped};
    const double size = em(c);
    std::size_t columns = 0;
    // Rows may differ in length; the longest one sets the number of columns.
    for (const auto& row : m.rows) columns = std::max(columns, row.size());

    std::vector<std::vector<MathBox>> boxes;
    std::vector<double> widths(columns, 0);
    for (const auto& row : m.rows) {
        boxes.emplace_back();
        for (std::size_t j = 0; j < row.size(); ++j) {
            // A copy, since the line below may put an empty ordinary atom in front of the cell's
            // own nodes.
            MathList content = row[j];
            // "&=" spaces the relation as if something stood before it.
            if (aligned && j % 2 == 1) content.insert(content.begin(), Node{Group{}});
            boxes.back().push_back(list(content, cell));
            widths[j] = std::max(widths[j], boxes.back().back().width);
        }
    }

    const double columnGap = m.kind == MatrixKind::Cases ? size : (aligned ? 0 : size);
    // Aligned columns come in pairs that meet without a gap, with one em between pairs; in other
    // kinds the columns are one em apart.
    auto gapBefore = [&](std::size_t j) {
        if (j == 0) return 0.0;
        return aligned ? (j % 2 == 0 ? size : 0.0) : columnGap;
    };
    // Gives a row at least 0.85 + 0.35 = 1.2 em of height, so rows of low content stay evenly
    // spaced and an empty row keeps its place.
    const double strutAscent = 0.85 * size;
    const double strutDescent = 0.35 * size;
    const double rowGap = aligned ? 0.3 * size : (m.kind == MatrixKind::Cases ? 0.2 * size : 0);

    MathBox grid;
    double y = 0;
    for (const auto& row : boxes) {
        double ascent = strutAscent;
        double descent = strutDescent;
        for (const MathBox& b : row) {
            ascent = std::max(ascent, b.ascent);
            descent = std::max(descent, b.descent);
        }
        // Here y is the bottom of the previous row, which the struts make positive for every row
        // but the first.
        if (y > 0) y += rowGap;
        y += ascent;
        double x = 0;
        for (std::size_t j = 0; j < columns; ++j) {
            x += gapBefore(j);
            // A short row leaves its last columns blank, but x still moves on, so each row ends at
            // the same width.
            if (j < row.size()) {
                const double free = widths[j] - row[j].width;
                const bool left = m.kind == MatrixKind::Cases || (aligned && j % 2 == 1);
                const bool right = aligned && j % 2 == 0;
                // With 10 px to spare, a left-aligned cell moves by 0, a right-aligned one by 10
                // and a centred one by 5.
                grid.add(row[j], x + (left ? 0 : right ? free : free / 2), y);
            }
            x += widths[j];
        }
        grid.width = x;
        y += descent;
    }
    // The grid's middle sits on the axis.
    const double axis = k(HB_OT_MATH_CONSTANT_AXIS_HEIGHT, c);
    MathBox centred;
    // The grid hangs down from its own top, so it is raised by half its height plus the axis: at
    // height 60 and axis 5 it reaches 35 above the baseline and 25 below, with its middle at 5.
    centred.add(grid, 0, -(axis + y / 2));
    centred.width = grid.width;
    centred.ascent = axis + y / 2;
    centred.descent = y / 2 - axis;

    char32_t left = 0;
    char32_t right = 0;
    switch (m.kind) {
    case MatrixKind::Plain:
    case MatrixKind::Aligned:
        // Without delimiters the grid spaces as an ordinary atom; the kinds with delimiters return
        // an inner one.
        return {std::move(centred), AtomType::Ord};
    case MatrixKind::Parens:
        left = U'(', right = U')';
        break;
    case MatrixKind::Brackets:
        left = U'[', right = U']';
        break;
    case MatrixKind::Braces:
    case MatrixKind::Cases:
        // Cases open with a brace and close with 0, the empty delimiter.
        left = U'{', right = m.kind == MatrixKind::Cases ? 0 : U'}';
        break;
    case MatrixKind::Bars:
        left = right = U'|';
        break;
    case MatrixKind::DoubleBars:
        left = right = U'‖';
        break;
    }
    return {delimitersAround(left, centred, right, c), AtomType::Inner};
}

} // namespace

// The formula starts uncramped, in display or text style as the options say.
MathBox layoutMath(const MathList& list, const MathFont& font, const MathLayoutOptions& options) {
    Layouter layouter(font, options);
    return layouter.list(list, {options.display ? Style::Display : Style::Text, false});
}

} // namespace zorvi::ui::markdown::math
