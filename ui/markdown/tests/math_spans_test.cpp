// Which dollar signs of an answer open formulas, as a table of Markdown in
// and formulas out; and the HTML a formula leaves behind.
#include "ui/markdown/markdown_html.hpp"
#include "ui/markdown/math_spans.hpp"

#include <gtest/gtest.h>
#include <string>

namespace zorvi::ui::markdown {
namespace {

// Formulas written as $tex$ and $$tex$$, joined by " ".
std::string found(std::string_view markdown) {
    // Spans are written in the order findMathSpans gives them, with the TeX as stored; an empty
    // result means no formula was found.
    std::string out;
    for (const MathSpan& span : findMathSpans(markdown)) {
        if (!out.empty()) out += " ";
        out += span.display ? "$$" + span.tex + "$$" : "$" + span.tex + "$";
    }
    return out;
}

// An opening dollar needs a nonblank after it, a closing one a nonblank before it and no digit
// after it. In `pay $5 then $x$` the second dollar follows a blank, so it cannot close the first
// and opens `$x$` instead; in `costs $5 and $10 today` neither dollar finds a partner.
TEST(MathSpans, DollarRules) {
    struct Case {
        const char* name;
        const char* markdown;
        const char* formulas;
    };
    // C++ doubles the backslashes: `\\$` is the Markdown `\$`. Such a dollar neither opens nor
    // closes, and inside a formula it stays in the TeX with its backslash.
    const Case cases[] = {
        {"inline", "概率 $p_i$ 与 $q$", "$p_i$ $q$"},
        {"display", "$$P(T)=1-\\prod_i(1-p_i)$$", "$$P(T)=1-\\prod_i(1-p_i)$$"},
        {"display over lines, trimmed", "$$\n\\sum_i p_i\n$$", "$$\\sum_i p_i$$"},
        {"prices are prose", "¥5 and $5", ""},
        {"two prices", "costs $5 and $10 today", ""},
        {"blank after the opening", "$ x$", ""},
        {"blank before the closing", "$x $", ""},
        {"digit after the closing", "$x$5", ""},
        {"a price then a formula", "pay $5 then $x$", "$x$"},
        {"escaped dollar", "\\$x$ and \\$5", ""},
        {"escaped dollar inside", "$a\\$b$", "$a\\$b$"},
        {"code span", "`$x$` but $y$", "$y$"},
        {"double-backtick span", "``a ` $x$`` $y$", "$y$"},
        {"unclosed backtick is text", "`a $x$", "$x$"},
        {"fenced code block", "```\n$x$\n```\n$y$", "$y$"},
        {"tilde fence", "~~~tex\n$$x$$\n~~~\n", ""},
        {"blank line ends a formula", "$a\n\nb$", ""},
        {"line break inside", "$a\nb$", "$a\nb$"},
        {"empty", "$$ $$", ""},
        {"lone dollars", "$ and $$", ""},
        {"markdown inside stays TeX", "$a_1 * b_2 * c$", "$a_1 * b_2 * c$"},
        {"table cell bar", "| a |\n|---|\n| $|x|$ |", "$|x|$"},
        {"written-out address", "见 https://a.example/$x$y 与 $z$", "$z$"},
        {"address in parentheses", "(www.a.example/$x$) $z$", "$z$"},
        {"address ends at a blank", "https://a.example/$ $x$", "$x$"},
        {"not an address inside a word", "xhttps://$x$", "$x$"},
        {"address inside a formula is TeX", "$\\text{https://a}$", "$\\text{https://a}$"},
    };
    for (const Case& c : cases) EXPECT_EQ(found(c.markdown), c.formulas) << c.name;
}

// Whatever cmark reads as code keeps its dollars, wherever the block stands.
TEST(MathSpans, CodeKeepsItsDollars) {
    struct Case {
        const char* name;
        const char* markdown;
        const char* formulas;
    };
    // What counts as indented code depends on the container. Four blanks start code at the top
    // level, but the text of `- 项` begins two columns in, so inside that item it takes six; four
    // there are an ordinary paragraph. An indented line directly under paragraph text only
    // continues it.
    const Case cases[] = {
        {"indented code block", "文本\n\n    echo $HOME $x$\n\n$y$", "$y$"},
        {"indented block of several lines", "    $a$\n\n    $$b$$\n$y$", "$y$"},
        {"tab-indented code block", "\t$x$\n\n$y$", "$y$"},
        {"indented line continuing a paragraph is prose", "文本\n    $x$", "$x$"},
        {"indented code after a list is in the item", "- 项\n\n      $x$\n\n$y$", "$y$"},
        {"four spaces inside a list item are prose", "- 项\n\n    $x$", "$x$"},
        {"fence inside a quote", "> ```\n> $x$\n> ```\n\n$y$", "$y$"},
        {"fence inside a list item", "1. 步骤\n   ```sh\n   echo $x$\n   ```\n2. $y$", "$y$"},
        {"indented fence", "   ```\n$x$\n   ```\n$y$", "$y$"},
        {"unclosed fence runs to the end", "$y$\n```\n$x$", "$y$"},
        {"longer closing fence", "````\n$x$\n```\n$z$\n`````\n$y$", "$y$"},
        {"fence with carriage returns", "```\r\n$x$\r\n```\r\n$y$", "$y$"},
        {"fence after lone carriage returns", "a\r\r```\r$x$\r```\r$y$", "$y$"},
        {"inline formula cannot run into a fence", "$a\n```\nb$\n```", ""},
        {"display formula cannot run into a fence", "$$a\n```\n$$\n```", ""},
        {"code span in a list item", "- `$x$` 与 $y$", "$y$"},
        {"code span in a table cell", "| a |\n|---|\n| `$x$` $y$ |", "$y$"},
        {"code span does not cross a blank line", "`a\n\n$y$ `", "$y$"},
    };
    for (const Case& c : cases) EXPECT_EQ(found(c.markdown), c.formulas) << c.name;
}

TEST(MathSpans, TokensReplaceFormulas) {
    // A token carries the formula's index in `formulas` and whether it is a display one, so one
    // numbering runs through both kinds.
    const MathExtraction extraction = extractMath("a $x$ b $$y$$");
    EXPECT_EQ(extraction.markdown, "a " + mathToken(0, false) + " b " + mathToken(1, true));
    ASSERT_EQ(extraction.formulas.size(), 2u);
}

TEST(MarkdownMath, FormulasInTheHtml) {
    // The star in `p_*` could pair with the stars around the last word if Markdown saw it.
    // Replacing the formula with a token first leaves only the intended emphasis.
    const RenderedMarkdown inlined = renderMarkdown("若 $p_*=1$，则 *成立*");
    // ASSERT stops the test here, since the next lines read element 0.
    ASSERT_EQ(inlined.formulas.size(), 1u);
    EXPECT_EQ(inlined.formulas[0].tex, "p_*=1");
    EXPECT_FALSE(inlined.formulas[0].parsed.error);
    EXPECT_EQ(inlined.html, "<p>若 " + mathToken(0, false) + "，则 <em>成立</em></p>\n");

    // A display formula alone in its paragraph centres it; one beside text, as in the next check,
    // leaves the paragraph as it is.
    EXPECT_EQ(markdownToHtml("$$\\frac{a}{b}$$"),
              "<p align=\"center\">" + mathToken(0, true) + "</p>\n");
    EXPECT_EQ(markdownToHtml("见 $$x$$ 处"), "<p>见 " + mathToken(0, true) + " 处</p>\n");

    // A formula that does not parse shows its source in red, escaped.
    EXPECT_EQ(markdownToHtml("值 $\\foo<1$"),
              "<p>值 <span style=\"color: #cc0000\">\\foo&lt;1</span></p>\n");

    // A written-out address is a link whose text keeps its dollars.
    const std::string linked = markdownToHtml("见 https://a.example/$x$y");
    // Starting the search text with `>` ties it to the link's text, not to its href.
    EXPECT_NE(linked.find(">https://a.example/$x$y</a>"), std::string::npos) << linked;

    // A look-alike token typed by hand is text, not a formula.
    EXPECT_EQ(markdownToHtml(mathToken(3, false)), "<p>" + mathToken(3, false) + "</p>\n");
}

} // namespace
} // namespace zorvi::ui::markdown
