// The layout against the font's own MATH constants: where bars, scripts,
// limits and grown delimiters land, measured on the placed glyphs and rules.
#include "ui/markdown/math/math_layout.hpp"
#include "ui/markdown/math/math_parser.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace zorvi::ui::markdown::math {
namespace {

// Pixel size for the whole suite. One mu is 20 / 18, about 1.11 pixels.
constexpr double size = 20;

// Coordinates in a box grow downward from the baseline at y = 0, so a raised glyph has a negative
// y. Font constants and glyph metrics are in em and need multiplying by a size before they compare
// with positions.
class MathLayout : public testing::Test {
protected:
    const MathFont& font = *MathFont::standard();

    MathBox layout(const char* tex, bool display = false) const {
        const ParsedMath parsed = parseMath(tex);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a box.
        EXPECT_FALSE(parsed.error) << tex;
        return layoutMath(parsed.list, font, {.pixelSize = size, .display = display});
    }
    // Turns a font constant from em into pixels at the base size. For a shift inside a script,
    // multiply by the script's size instead.
    double k(hb_ot_math_constant_t which) const { return font.constant(which) * size; }
    double scriptSize() const {
        return size * font.constant(HB_OT_MATH_CONSTANT_SCRIPT_PERCENT_SCALE_DOWN);
    }
    std::uint32_t glyphOf(char32_t cp) const { return font.glyph(cp); }
    // Finds the first glyph with the plain, ungrown form of `cp`, so a test formula should hold
    // the character once. Typed letters are set in math italic and must be looked up as such, 𝑎
    // and not a. The reference points into `box`: with a temporary box it may be read within the
    // same expression but not kept.
    const PlacedGlyph& find(const MathBox& box, char32_t cp) const {
        const auto it = std::find_if(box.glyphs.begin(), box.glyphs.end(),
                                     [&](const PlacedGlyph& g) { return g.glyph == glyphOf(cp); });
        EXPECT_NE(it, box.glyphs.end());
        return *it;
    }
    // The ink of the glyphs whose left edge lies at x = 0: a leading delimiter.
    std::pair<double, double> leadingInk(const MathBox& box) const {
        double top = 0;
        double bottom = 0;
        for (const PlacedGlyph& g : box.glyphs) {
            // Parts of an assembled delimiter share the left edge, so several glyphs may pass; the
            // maxima below then span the whole stack.
            if (g.x > 0.01) continue;
            const GlyphMetrics m = font.metrics(g.glyph);
            // Height above the baseline: a glyph with ascent 10 pixels lowered by 2 reaches 8 up,
            // and its descent grows by the same 2.
            top = std::max(top, m.ascent * g.size - g.y);
            bottom = std::max(bottom, m.descent * g.size + g.y);
        }
        return {top, bottom};
    }
};

TEST_F(MathLayout, FontCarriesMathTable) {
    // Loose bounds, enough to tell real constants from the zeros of a missing table.
    EXPECT_GT(font.constant(HB_OT_MATH_CONSTANT_AXIS_HEIGHT), 0.2);
    EXPECT_GT(font.constant(HB_OT_MATH_CONSTANT_SCRIPT_PERCENT_SCALE_DOWN), 0.5);
    EXPECT_TRUE(glyphOf(U'𝑥'));
    // A file that cannot be loaded gives a null pointer.
    EXPECT_EQ(MathFont::fromFile("/nonexistent.otf"), nullptr);
}

TEST_F(MathLayout, FractionBarCentresOnTheMathAxis) {
    for (const bool display : {false, true}) {
        const MathBox box = layout("\\frac{a}{b}", display);
        ASSERT_EQ(box.rules.size(), 1u);
        const PlacedRule& bar = box.rules.front();
        EXPECT_NEAR(bar.height, k(HB_OT_MATH_CONSTANT_FRACTION_RULE_THICKNESS), 1e-9);
        // y is the top edge of the bar. With an axis of 5 and a bar 1 thick, y is -5.5 and the
        // middle -5; the sign is negative because the axis lies above the baseline.
        EXPECT_NEAR(bar.y + bar.height / 2, -k(HB_OT_MATH_CONSTANT_AXIS_HEIGHT), 1e-9);
        const PlacedGlyph& num = find(box, U'𝑎');
        const PlacedGlyph& den = find(box, U'𝑏');
        // The numerator is checked for equality, as the shallow letter needs no more than the
        // font's standard shift.
        EXPECT_NEAR(-num.y,
                    k(display ? HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_DISPLAY_STYLE_SHIFT_UP
                              : HB_OT_MATH_CONSTANT_FRACTION_NUMERATOR_SHIFT_UP),
                    1e-9)
            << display;
        // Just a lower bound: the gap rule may push the denominator further down than the standard
        // shift.
        EXPECT_GE(den.y,
                  k(display ? HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_DISPLAY_STYLE_SHIFT_DOWN
                            : HB_OT_MATH_CONSTANT_FRACTION_DENOMINATOR_SHIFT_DOWN) -
                      1e-9);
        // Text-style fractions set their parts at script size.
        EXPECT_NEAR(num.size, display ? size : scriptSize(), 1e-9);
    }
}

TEST_F(MathLayout, TallNumeratorPushesAwayFromTheBarByTheGap) {
    const MathBox box = layout("\\frac{\\frac{a}{b}}{c}", true);
    ASSERT_EQ(box.rules.size(), 2u);
    // The inner fraction sits in the numerator, above the outer bar, so the rule with the largest
    // y is the outer one.
    const PlacedRule& outer =
        *std::max_element(box.rules.begin(), box.rules.end(),
                          [](const PlacedRule& l, const PlacedRule& r) { return l.y < r.y; });
    const PlacedGlyph& b = find(box, U'𝑏');
    // The inner denominator is the lowest part of the numerator, so its ink bottom is the edge
    // that the gap is measured from. It is set smaller than the base, hence b.size.
    const double bBottom = b.y + font.metrics(b.glyph).descent * b.size;
    EXPECT_NEAR(outer.y - bBottom, k(HB_OT_MATH_CONSTANT_FRACTION_NUM_DISPLAY_STYLE_GAP_MIN), 1e-6);
}

TEST_F(MathLayout, ScriptsShiftByTheFontsConstants) {
    const MathBox sup = layout("x^2");
    const PlacedGlyph& two = find(sup, U'2');
    EXPECT_NEAR(-two.y, k(HB_OT_MATH_CONSTANT_SUPERSCRIPT_SHIFT_UP), 1e-9);
    EXPECT_NEAR(two.size, scriptSize(), 1e-9);
    const GlyphMetrics x = font.metrics(glyphOf(U'𝑥'));
    // The superscript starts after the advance plus the italic correction, so that it clears the
    // slant of the letter.
    EXPECT_NEAR(two.x, (x.advance + x.italic) * size, 1e-9);

    const MathBox sub = layout("x_2");
    EXPECT_NEAR(find(sub, U'2').y, k(HB_OT_MATH_CONSTANT_SUBSCRIPT_SHIFT_DOWN), 1e-9);

    // In a denominator the style is cramped: superscripts rise less.
    const MathBox cramped = layout("\\frac{1}{x^2}");
    const PlacedGlyph& x2 = find(cramped, U'𝑥');
    // The lookup below takes the first match, so this makes sure that there is a single 2 to find.
    const auto sups = std::count_if(cramped.glyphs.begin(), cramped.glyphs.end(),
                                    [&](const PlacedGlyph& g) { return g.glyph == glyphOf(U'2'); });
    ASSERT_EQ(sups, 1);
    const PlacedGlyph& crampedTwo = find(cramped, U'2');
    // The scale applies to the base size, not to the script size once more.
    const double scriptscript =
        font.constant(HB_OT_MATH_CONSTANT_SCRIPT_SCRIPT_PERCENT_SCALE_DOWN) * size;
    // Measured from the baseline of x, as the whole denominator is shifted down. The shift scales
    // with the script size at which x itself is set.
    EXPECT_NEAR(x2.y - crampedTwo.y,
                font.constant(HB_OT_MATH_CONSTANT_SUPERSCRIPT_SHIFT_UP_CRAMPED) * scriptSize(),
                1e-9);
    EXPECT_NEAR(crampedTwo.size, scriptscript, 1e-9);

    // Both scripts keep at least the minimum gap between them.
    const MathBox both = layout("x_{\\frac{a}{b}}^{\\frac{c}{d}}");
    EXPECT_GT(both.ascent, k(HB_OT_MATH_CONSTANT_SUPERSCRIPT_SHIFT_UP));
    const PlacedGlyph& c = find(both, U'𝑐');
    const PlacedGlyph& d = find(both, U'𝑑');
    const PlacedGlyph& a = find(both, U'𝑎');
    // Confirms that d is the lower part of the superscript, since the gap below is taken from its
    // ink.
    ASSERT_LT(c.y, d.y);
    // The lowest ink of the superscript plus the minimum gap must still end above the highest ink
    // of the subscript, which is the a.
    EXPECT_LT(d.y + font.metrics(d.glyph).descent * d.size +
                  k(HB_OT_MATH_CONSTANT_SUB_SUPERSCRIPT_GAP_MIN) - 1e-6,
              a.y - font.metrics(a.glyph).ascent * a.size);
}

TEST_F(MathLayout, DisplayLimitsGoAboveAndBelowInlineToTheSide) {
    const MathBox display = layout("\\sum_{i}^{n}", true);
    // The operator is the first glyph of the box, ahead of its limits. The lookup by character
    // would miss it, as display style uses another glyph.
    const PlacedGlyph& sum = display.glyphs.front();
    const GlyphMetrics sumInk = font.metrics(sum.glyph);
    EXPECT_NE(sum.glyph, glyphOf(U'∑')) << "display style takes the larger variant";
    // Both sides are in em here, so no size is applied.
    EXPECT_GE(sumInk.ascent + sumInk.descent,
              font.constant(HB_OT_MATH_CONSTANT_DISPLAY_OPERATOR_MIN_HEIGHT));
    const PlacedGlyph& n = find(display, U'𝑛');
    const PlacedGlyph& i = find(display, U'𝑖');
    const double sumTop = sumInk.ascent * size - sum.y;
    const double sumBottom = sumInk.descent * size + sum.y;
    // With the operator's top 19 above the baseline and a gap of 2, the ink of n must end at y =
    // -21 or higher up. The lower limit mirrors this with the signs turned.
    EXPECT_LE(n.y + font.metrics(n.glyph).descent * n.size,
              -sumTop - k(HB_OT_MATH_CONSTANT_UPPER_LIMIT_GAP_MIN) + 1e-9);
    EXPECT_GE(i.y - font.metrics(i.glyph).ascent * i.size,
              sumBottom + k(HB_OT_MATH_CONSTANT_LOWER_LIMIT_GAP_MIN) - 1e-9);
    // Both limits are centred over the operator.
    const double middle = sum.x + sumInk.advance * size / 2;
    EXPECT_NEAR(n.x + font.metrics(n.glyph).advance * n.size / 2, middle, 0.5);
    EXPECT_NEAR(i.x + font.metrics(i.glyph).advance * i.size / 2, middle, 0.5);

    const MathBox inlined = layout("\\sum_{i}^{n}", false);
    const PlacedGlyph& small = inlined.glyphs.front();
    EXPECT_EQ(small.glyph, glyphOf(U'∑'));
    const double sumRight = font.metrics(small.glyph).advance * size;
    // At the side, both scripts start no earlier than the operator's right edge; the signs of y
    // below tell the upper from the lower.
    EXPECT_GE(find(inlined, U'𝑛').x, sumRight - 1e-9);
    EXPECT_GE(find(inlined, U'𝑖').x, sumRight - 1e-9);
    EXPECT_LT(find(inlined, U'𝑛').y, 0);
    EXPECT_GT(find(inlined, U'𝑖').y, 0);

    // \limits forces them above and below inline, and the integral keeps them aside.
    const MathBox forced = layout("\\sum\\limits_{i}^{n}", false);
    // A limit centred over the operator starts left of its right edge, which a script at the side
    // cannot do.
    EXPECT_LT(find(forced, U'𝑛').x, sumRight);
    const MathBox integral = layout("\\int_{0}^{1}", true);
    // The upper script starts further right than the lower one, along the slant of the integral.
    EXPECT_GT(find(integral, U'1').x, find(integral, U'0').x);
}

TEST_F(MathLayout, DelimitersGrowToTheirContent) {
    // A small body keeps the plain parenthesis.
    const MathBox small = layout("\\left(x\\right)");
    EXPECT_EQ(small.glyphs.front().glyph, glyphOf(U'('));

    const char* bodies[] = {"\\frac{\\frac{a}{b}}{\\frac{c}{d}}",
                            "\\begin{matrix}1\\\\2\\\\3\\\\4\\\\5\\\\6\\\\7\\end{matrix}"};
    for (const char* body : bodies) {
        // "\\right." closes the pair without drawing anything, so the delimiter under test is the
        // one at the left edge.
        const std::string tex = std::string("\\left(") + body + "\\right.";
        const MathBox content = layout(body, true);
        const MathBox grown = layout(tex.c_str(), true);
        const double axis = k(HB_OT_MATH_CONSTANT_AXIS_HEIGHT);
        // The delimiter must reach equally far to both sides of the axis, so the longer side
        // decides. With ascent 30, descent 10 and axis 5 the reaches are 25 and 15, so the full
        // height is 50, of which the check below asks 45.
        const double half = std::max(content.ascent - axis, content.descent + axis);
        const auto [top, bottom] = leadingInk(grown);
        EXPECT_GE(top + bottom, 2 * half * 0.9) << body;
        // Centred on the axis.
        EXPECT_NEAR((top - bottom) / 2, axis, 0.05 * size) << body;
    }
    // Seven rows outgrow every variant: the parenthesis is assembled from parts.
    const MathBox tall = layout("\\left(\\begin{matrix}1\\\\2\\\\3\\\\4\\\\5\\\\6\\\\7\\end{matrix}"
                                "\\right.",
                                true);
    // The content starts right of the parenthesis, so the glyphs at the left edge are its parts; a
    // single variant would count as one.
    const auto parts = std::count_if(tall.glyphs.begin(), tall.glyphs.end(),
                                     [](const PlacedGlyph& g) { return g.x < 0.01; });
    EXPECT_GE(parts, 3);
}

// The ink height and the middle of the glyphs drawn from one delimiter's variants.
TEST_F(MathLayout, MiddleGrowsWithTheOuterPairToEveryPart) {
    // A grown delimiter is a different glyph from the plain one, so a search by character must
    // accept the base glyph and its vertical variants alike.
    const auto variantsOf = [&](char32_t cp) {
        std::vector<std::uint32_t> glyphs{glyphOf(cp)};
        for (const GlyphVariant& v : font.variants(glyphOf(cp), Stretch::Vertical))
            glyphs.push_back(v.glyph);
        return glyphs;
    };
    const auto inkOf = [&](const MathBox& box, char32_t cp) {
        const std::vector<std::uint32_t> glyphs = variantsOf(cp);
        // Starts far below any real value, so a delimiter that is not found gives a huge negative
        // height and fails the checks instead of passing as zero.
        double top = -1e9;
        double bottom = -1e9;
        for (const PlacedGlyph& g : box.glyphs) {
            if (std::find(glyphs.begin(), glyphs.end(), g.glyph) == glyphs.end()) continue;
            const GlyphMetrics m = font.metrics(g.glyph);
            top = std::max(top, m.ascent * g.size - g.y);
            bottom = std::max(bottom, m.descent * g.size + g.y);
        }
        return std::pair{top, bottom};
    };
    const double axis = k(HB_OT_MATH_CONSTANT_AXIS_HEIGHT);
    // The tall part stands after the bar: the bar still grows to it.
    const char* tall = "\\frac{\\frac{a}{b}}{\\frac{c}{d}}";
    const MathBox content = layout(tall, true);
    const double half = std::max(content.ascent - axis, content.descent + axis);
    const MathBox box =
        layout((std::string("\\left( x \\middle| ") + tall + "\\right)").c_str(), true);
    const auto [barTop, barBottom] = inkOf(box, U'|');
    const auto [parenTop, parenBottom] = inkOf(box, U'(');
    EXPECT_GE(barTop + barBottom, 2 * half * 0.9);
    EXPECT_NEAR((barTop - barBottom) / 2, axis, 0.05 * size);
    // Bar and parenthesis each pick from their own set of sizes, so their heights agree only
    // roughly, here to 5 pixels.
    EXPECT_NEAR(barTop + barBottom, parenTop + parenBottom, 0.25 * size);
    // The same bar between plain letters must come out different; otherwise the checks above could
    // pass without any growth.
    EXPECT_NE(inkOf(layout("\\left( x \\middle| y \\right)"), U'|').first, barTop);

    // The bar sits right against the parts around it: no class spacing.
    const MathBox flat = layout("\\left. a \\middle| b \\right.");
    const PlacedGlyph& a = find(flat, U'𝑎');
    const PlacedGlyph& bar = find(flat, U'|');
    const GlyphMetrics am = font.metrics(a.glyph);
    // The bar starts exactly where the a ends, italic correction included. A relation would stand
    // 5 mu further off.
    EXPECT_NEAR(bar.x, a.x + (am.advance + am.italic) * size, 1e-9);
    EXPECT_NEAR(find(flat, U'𝑏').x, bar.x + font.metrics(bar.glyph).advance * size, 1e-9);
}

TEST_F(MathLayout, OversetAndUndersetPlaceLikeLimitsAtScriptSize) {
    // Inline too: above and below, centred, at the limits' gaps.
    const MathBox over = layout("x\\overset{a}{=}y");
    const PlacedGlyph& eq = find(over, U'=');
    const PlacedGlyph& a = find(over, U'𝑎');
    const GlyphMetrics eqm = font.metrics(eq.glyph);
    const GlyphMetrics am = font.metrics(a.glyph);
    EXPECT_NEAR(a.size, scriptSize(), 1e-9);
    // Ink bottom of the annotation against ink top of the base, less the gap; y is negative
    // upward, so "at or above" reads as less or equal.
    EXPECT_LE(a.y + am.descent * a.size,
              eq.y - eqm.ascent * size - k(HB_OT_MATH_CONSTANT_UPPER_LIMIT_GAP_MIN) + 1e-9);
    EXPECT_NEAR(a.x + am.advance * a.size / 2, eq.x + eqm.advance * size / 2, 0.5);
    // Still a relation: thick spaces on both sides of the stack.
    const GlyphMetrics xm = font.metrics(glyphOf(U'𝑥'));
    // The stack is as wide as the wider of its two parts, and the narrower one is centred in it.
    const double stack = std::max(eqm.advance * size, am.advance * a.size);
    // The thick space is 5 mu, 5 * 20 / 18 or about 5.56 pixels, and is measured from the stack's
    // edge, not from the sign's.
    const double stackLeft = (xm.advance + xm.italic) * size + 5 * size / 18;
    EXPECT_NEAR(eq.x, stackLeft + (stack - eqm.advance * size) / 2, 1e-9);
    EXPECT_NEAR(find(over, U'𝑦').x, stackLeft + stack + 5 * size / 18, 1e-9);

    const MathBox under = layout("\\underset{i}{x}", true);
    const PlacedGlyph& x = find(under, U'𝑥');
    const PlacedGlyph& i = find(under, U'𝑖');
    EXPECT_NEAR(i.size, scriptSize(), 1e-9);
    EXPECT_GE(i.y - font.metrics(i.glyph).ascent * i.size,
              x.y + xm.descent * size + k(HB_OT_MATH_CONSTANT_LOWER_LIMIT_GAP_MIN) - 1e-9);
    // Two minimums hold at once, the ink gap above and this drop between baselines; the larger one
    // decides.
    EXPECT_GE(i.y, k(HB_OT_MATH_CONSTANT_LOWER_LIMIT_BASELINE_DROP_MIN) - 1e-9);
}

TEST_F(MathLayout, BoxedFramesItsBodyInDisplayStyle) {
    const MathBox box = layout("\\boxed{\\frac{a}{b}}");
    ASSERT_EQ(box.rules.size(), 5u); // the fraction bar and four sides
    // The frame takes its line thickness from the font's overbar constant.
    const double rule = k(HB_OT_MATH_CONSTANT_OVERBAR_RULE_THICKNESS);
    // 0.3 em, 6 pixels, between the body and the inner edge of the frame.
    const double pad = 0.3 * size;
    // Rule 0 is the fraction bar, so the sides begin at 1. The shorter dimension is the thickness
    // for horizontal and vertical sides alike.
    for (std::size_t side = 1; side < 5; ++side)
        EXPECT_NEAR(std::min(box.rules[side].width, box.rules[side].height), rule, 1e-9);
    // The sides enclose the box's full extent.
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (std::size_t side = 1; side < 5; ++side) {
        const PlacedRule& r = box.rules[side];
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.width);
        top = std::min(top, r.y);
        bottom = std::max(bottom, r.y + r.height);
    }
    // The frame's outer edges must coincide with the box's own extents, so that neighbours keep
    // clear of it.
    EXPECT_NEAR(left, 0, 1e-9);
    EXPECT_NEAR(right, box.width, 1e-9);
    EXPECT_NEAR(top, -box.ascent, 1e-9);
    EXPECT_NEAR(bottom, box.descent, 1e-9);
    // Display style inside an inline formula: the numerator at full size,
    // padded off the frame.
    const PlacedGlyph& a = find(box, U'𝑎');
    EXPECT_NEAR(a.size, size, 1e-9);
    // From the top of the numerator's ink, padding and line thickness add up to the full ascent.
    EXPECT_NEAR(-a.y + font.metrics(a.glyph).ascent * size + pad + rule, box.ascent, 1e-9);
    EXPECT_GE(box.rules.front().x, rule + pad - 1e-9);
}

TEST_F(MathLayout, AtomsSpaceByClass) {
    const double mu = size / 18;
    const GlyphMetrics a = font.metrics(glyphOf(U'𝑎'));
    const double aRight = (a.advance + a.italic) * size;
    // The gap is taken from the right end of the a, italic correction included, so what remains is
    // class spacing alone: 5 mu is about 5.56 pixels.
    EXPECT_NEAR(find(layout("a=b"), U'=').x - aRight, 5 * mu, 1e-9); // thick around relations
    EXPECT_NEAR(find(layout("a+b"), U'+').x - aRight, 4 * mu, 1e-9); // medium around binaries
    EXPECT_NEAR(find(layout("-b"), U'𝑏').x,                          // a leading minus is unary
                font.metrics(glyphOf(U'−')).advance * size, 1e-9);
    // A quad is 18 mu, exactly one em, and no class spacing is added between the two letters.
    EXPECT_NEAR(find(layout("a\\quad b"), U'𝑏').x - aRight, size, 1e-9);
}

TEST_F(MathLayout, TextTheFontLacksIsMeasuredByTheCaller) {
    const ParsedMath parsed = parseMath("\\text{若 } x");
    const MathBox box =
        layoutMath(parsed.list, font,
                   {.pixelSize = size, .measureText = [](std::string_view utf8, double pixelSize) {
                        // A made-up measure with easy numbers: 若 takes three bytes in UTF-8, so
                        // its width is 3 * 20 = 60 pixels, with fixed ascent 15 and descent 4.
                        return TextExtent{static_cast<double>(utf8.size()) * pixelSize, 15, 4};
                    }});
    ASSERT_EQ(box.texts.size(), 1u);
    EXPECT_EQ(box.texts.front().utf8, "若");
    // The ascent comes straight from the measure above, as 15 is more than the x reaches.
    EXPECT_EQ(box.ascent, 15);
    // Strictly more than the 60 pixels of the text, because the space after it, no longer part of
    // the text run, still takes up room.
    EXPECT_GT(find(box, U'𝑥').x, 3 * size);
}

} // namespace
} // namespace zorvi::ui::markdown::math
