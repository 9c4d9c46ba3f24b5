/*
 * Pins down the exact text the SVG writer produces for numbers, escaped strings and elements.
 * Elements are compared as whole strings, so attribute order and the omission of defaults are part
 * of what is tested. Random numbers are also parsed back, to show that the short form loses
 * nothing.
 */
#include "ui/drawing/svg_writer.hpp"

#include <charconv>
#include <gtest/gtest.h>
#include <random>

namespace zorvi::ui::draw {
namespace {

TEST(SvgWriter, NumbersInShortestForm) {
    // Negative zero loses its sign. The sum 0.1 + 0.2 keeps all 17 digits because "0.3" would read
    // back as a different double.
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {196, "196"},
        {-48, "-48"},
        {1.5, "1.5"},
        {0.72, "0.72"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-5.44, "-5.44"},
        {1e21, "1e+21"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value), c.expected) << c.expected;
}

TEST(SvgWriter, NumbersReadBackExactly) {
    // A fixed seed repeats the same sequence, so a failure can be reproduced.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int i = 0; i < 2000; ++i) {
        const double value = any(random);
        const std::string text = formatNumber(value);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
    }
}

TEST(SvgWriter, Escapes) {
    // Input counts as plain text, so "&amp;" is escaped once more. The literal after \x08 is split
    // because the following "b" would otherwise be read as a further hex digit.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"a & b", "a &amp; b"},
        {"<g>", "&lt;g&gt;"},
        {R"("x" 'y')", "&quot;x&quot; &#x27;y&#x27;"},
        {"&amp;", "&amp;amp;"},
        {"泵<阀>", "泵&lt;阀&gt;"},
        {"a\x01\x08"
         "b\tc\n",
         "ab\tc\n"},
        {"\xEF\xBF\xBE"
         "x",
         "x"}, // U+FFFE is not an XML character
        {"\xFF"
         "y",
         "\xEF\xBF\xBD"
         "y"}, // a stray byte becomes U+FFFD
    };
    for (const auto& c : cases) EXPECT_EQ(escapeXml(c.text), c.expected) << c.text;
}

TEST(SvgWriter, TextWithSubscriptAndFonts) {
    // Weight 600 and the central baseline are written out, while the second text, with weight 400
    // and the alphabetic baseline, leaves both attributes out.
    Text text{1,  2,   {{"X", false}, {"12", true}}, Anchor::Middle, Baseline::Central,
              11, 600, FontFamily::Identifier};
    std::string out;
    appendSvg(out, {text, {"", "#111", 0}});
    EXPECT_EQ(
        out,
        R"(<text x="1" y="2" text-anchor="middle" dominant-baseline="central" font-size="11" font-weight="600" font-family="ui-monospace, Menlo, Consolas, monospace" xml:lang="zh-CN" fill="#111">X<tspan font-size="0.72em" dy="0.16em">12</tspan></text>)");
    Text label{0,  0,   {{"a<b", false}}, Anchor::Start, Baseline::Alphabetic,
               12, 400, FontFamily::Label};
    // `appendSvg` adds to the string, so the first element has to be removed.
    out.clear();
    appendSvg(out, {label, {"", "#111", 0}});
    EXPECT_EQ(
        out,
        R"(<text x="0" y="0" text-anchor="start" font-size="12" font-family="-apple-system, &quot;PingFang SC&quot;, &quot;Microsoft YaHei&quot;, &quot;Noto Sans CJK SC&quot;, sans-serif" xml:lang="zh-CN" fill="#111">a&lt;b</text>)");
}

TEST(SvgWriter, DashedStroke) {
    std::string out;
    // An empty fill is written as "none", since SVG would otherwise fill with black; the butt cap
    // is SVG's default and is left out.
    appendSvg(out,
              {Line{0, 1, 2, 3}, {"#C2338B", "", 1.8, LineJoin::Round, LineCap::Butt, {5, 4.5}}});
    EXPECT_EQ(
        out,
        R"(<line x1="0" y1="1" x2="2" y2="3" fill="none" stroke="#C2338B" stroke-width="1.8" stroke-linejoin="round" stroke-dasharray="5 4.5"/>)");
}

} // namespace
} // namespace zorvi::ui::draw
