// Markdown in, rich-text HTML out: the elements the documents use, and input
// that tries to smuggle markup, scripts or unbounded nesting through.
#include "ui/markdown/markdown_html.hpp"

#include <gtest/gtest.h>
#include <string>

namespace zorvi::ui::markdown {
namespace {

// The html is compared byte for byte, so the newlines the renderer puts after blocks have to be
// written out too.
struct Case {
    const char* name;
    std::string markdown;
    std::string html;
};

// EXPECT rather than ASSERT: a failing row does not hide the ones after it, and the streamed name
// identifies it.
void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(markdownToHtml(c.markdown), c.html) << c.name;
}

// Two list rules are easy to break here. A blank line between items makes the list loose, so the
// items keep their paragraphs, while tight items hold bare text. The start attribute appears for a
// list beginning at 3 and is left out for one beginning at 1.
TEST(MarkdownHtml, BlocksAndInlines) {
    expectCases({
        {"empty", "", ""},
        {"paragraph", "plain text", "<p>plain text</p>\n"},
        {"soft break", "a\nb", "<p>a\nb</p>\n"},
        {"hard break", "a  \nb", "<p>a<br/>b</p>\n"},
        {"headings", "# 一\n## 二\n### 三", "<h1>一</h1>\n<h2>二</h2>\n<h3>三</h3>\n"},
        {"emphasis", "**粗** *斜* ~~删~~", "<p><strong>粗</strong> <em>斜</em> <s>删</s></p>\n"},
        {"inline code escapes", "`a<b>&c`", "<p><code>a&lt;b&gt;&amp;c</code></p>\n"},
        {"code block", "```cpp\nif (a < b) {}\n```", "<pre>if (a &lt; b) {}\n</pre>\n"},
        {"rule", "a\n\n---\n\nb", "<p>a</p>\n<hr/>\n<p>b</p>\n"},
        {"tight bullets", "- a\n- b", "<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n"},
        {"loose list keeps paragraphs", "1. a\n\n2. b",
         "<ol>\n<li><p>a</p>\n</li>\n<li><p>b</p>\n</li>\n</ol>\n"},
        {"ordered start", "3. c\n4. d", "<ol start=\"3\">\n<li>c</li>\n<li>d</li>\n</ol>\n"},
        {"quote as a one-cell table", "> 注意 **这里**",
         "<table class=\"quote\" width=\"100%\" cellspacing=\"0\"><tr><td><p>注意 "
         "<strong>这里</strong></p>\n"
         "</td></tr></table>\n"},
        {"text entities", "a & b < c \"q\"", "<p>a &amp; b &lt; c &quot;q&quot;</p>\n"},
    });
}

// Bars make a table only when a delimiter row follows the header; without one they stay text in a
// paragraph. An escaped bar does not split its cell: `x \| y` fills one cell with `x | y`.
TEST(MarkdownHtml, Tables) {
    expectCases({
        {"header and rows", "| 快捷键 | 作用 |\n|---|---|\n| Ctrl + N | 新建 |\n| `F` | 适应 |",
         "<table class=\"grid\" width=\"100%\" cellspacing=\"0\">\n"
         "<tr><th>快捷键</th><th>作用</th></tr>\n"
         "<tr><td>Ctrl + N</td><td>新建</td></tr>\n"
         "<tr><td><code>F</code></td><td>适应</td></tr>\n"
         "</table>\n"},
        {"no delimiter row is a paragraph", "| a | b |", "<p>| a | b |</p>\n"},
        {"escaped pipe in a cell", "| a |\n|---|\n| x \\| y |",
         "<table class=\"grid\" width=\"100%\" cellspacing=\"0\">\n<tr><th>a</th></tr>\n"
         "<tr><td>x | y</td></tr>\n</table>\n"},
    });
}

// The order matters: entities are decoded, the scheme is judged, and what passes is escaped for
// the attribute. `&#58;` is therefore already a colon when the scheme is read, and the `&` of an
// accepted address comes out as `&amp;`. A refused link keeps its anchor and its text; only the
// href is emptied.
TEST(MarkdownHtml, LinksKeepOnlyTheAllowedSchemesAndRelativeTargets) {
    expectCases({
        {"https", "[站点](https://zorvi.cn/a?b=1&c=2)",
         "<p><a href=\"https://zorvi.cn/a?b=1&amp;c=2\">站点</a></p>\n"},
        {"mailto", "[信](mailto:support@zorvi.cn)",
         "<p><a href=\"mailto:support@zorvi.cn\">信</a></p>\n"},
        {"relative", "[x](../guide.md#top)", "<p><a href=\"../guide.md#top\">x</a></p>\n"},
        {"refused target is emptied", "[点我](javascript:alert(1))",
         "<p><a href=\"\">点我</a></p>\n"},
        {"entity-encoded colon is decoded first", "[x](javascript&#58;alert(1))",
         "<p><a href=\"\">x</a></p>\n"},
        {"tab entity inside the scheme", "[x](java&#x09;script:alert(1))",
         "<p><a href=\"\">x</a></p>\n"},
        {"quote in the target cannot leave the attribute", "[x](https://a.cn/\"onclick=\"y)",
         "<p><a href=\"https://a.cn/&quot;onclick=&quot;y\">x</a></p>\n"},
        {"autolink", "<https://zorvi.cn>",
         "<p><a href=\"https://zorvi.cn\">https://zorvi.cn</a></p>\n"},
        {"autolink with a refused scheme", "<file:///etc/passwd>",
         "<p><a href=\"\">file:///etc/passwd</a></p>\n"},
        {"bare web address", "见 https://zorvi.cn/help",
         "<p>见 <a href=\"https://zorvi.cn/help\">https://zorvi.cn/help</a></p>\n"},
        {"dollars in a target stay in the address", "[报价](https://a.cn/q?p=$a$b)",
         "<p><a href=\"https://a.cn/q?p=$a$b\">报价</a></p>\n"},
        {"bare mail address", "写信给 a@zorvi.cn",
         "<p>写信给 <a href=\"mailto:a@zorvi.cn\">a@zorvi.cn</a></p>\n"},
        {"image is its description, never fetched", "![图](https://a.cn/x.png)", "<p>图</p>\n"},
    });
}

// The decoded target as cmark hands it over: kept or emptied.
TEST(MarkdownHtml, SchemeFilterReadsTargetsAsABrowserDoes) {
    struct Target {
        std::string url;
        bool allowed;
    };
    // A colon before any slash makes what precedes it a scheme, which must be one of the six
    // accepted ones in any letter case. Percent codes are not decoded, so `%6Aavascript` is just
    // an unknown scheme. In new rows mind C++ hex escapes: `\x7fj` ends at the j, but a letter
    // from a to f would be read as part of the number.
    const Target targets[] = {
        {"http://a.cn", true},
        {"https://a.cn", true},
        {"irc://irc.libera.chat/zorvi", true},
        {"ircs://irc.libera.chat:6697/zorvi", true},
        {"mailto:a@zorvi.cn", true},
        {"xmpp:support@zorvi.cn", true},
        {"HTTPS://A.CN", true},
        {"MailTo:a@b.cn", true},
        {"XMPP:a@b.cn", true},
        {"../secret", true},
        {"/help/usage", true},
        {"#fn-1", true},
        {"?page=2", true},
        {"docs/a:b", true}, // the colon comes after the first "/": a path
        {"//cdn.zorvi.cn/x", true},
        {"", true},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"JAVASCRIPT:alert(1)", false},
        {" javascript:alert(1)", false},
        {"\x01\x02javascript:alert(1)", false},
        {"\x7fjavascript:alert(1)", false},
        {"java\tscript:alert(1)", false},
        {"java\nscript:alert(1)", false},
        {"java\rscript:alert(1)", false},
        {"vbscript:msgbox(1)", false},
        {"file:///etc/passwd", false},
        {"data:text/html;base64,PHNjcmlwdD4=", false},
        {"ftp://a.cn/x", false},
        {"tel:110", false},
        {"httpx://a.cn", false},
        {"http s://a.cn", false},
        {"c:\\windows", false},
        {"%6Aavascript:alert(1)", false},
        {"ｊavascript:alert(1)", false},
    };
    for (const Target& t : targets) EXPECT_EQ(isAllowedLink(t.url), t.allowed) << t.url;
}

// The marker leaves the text and becomes a class on the item, in numbered lists as well as
// bulleted ones. An item without a marker in the same list carries no class.
TEST(MarkdownHtml, TaskListsShowTheirCheckBoxes) {
    expectCases({
        {"open and done", "- [ ] 补全概率\n- [x] 计算割集",
         "<ul>\n<li class=\"unchecked\">补全概率</li>\n<li class=\"checked\">计算割集</li>\n"
         "</ul>\n"},
        {"capital X and a plain item beside", "1. [X] 已核对\n2. 普通",
         "<ol>\n<li class=\"checked\">已核对</li>\n<li>普通</li>\n</ol>\n"},
        {"brackets mid-text are text", "- a [ ] b", "<ul>\n<li>a [ ] b</li>\n</ul>\n"},
    });
}

// Numbers follow the first reference, not the definitions: `rare` is cited first and gets 1
// although `b` is defined first, and citing `rare` again repeats 1. A note nobody cites is
// dropped, and a citation with no note stays as typed.
TEST(MarkdownHtml, FootnotesGatherAtTheEndInReferenceOrder) {
    expectCases({
        {"two notes, referred to out of order",
         "稀有事件近似[^rare]偏保守[^b]，见前[^rare]。\n\n[^b]: 独立假设。\n[^rare]: 概率 **很小** "
         "时。\n[^unused]: 不显示。",
         "<p>稀有事件近似<sup class=\"fnref\">1</sup>偏保守<sup class=\"fnref\">2</sup>，见前"
         "<sup class=\"fnref\">1</sup>。</p>\n"
         "<hr/>\n<ol class=\"footnotes\">\n"
         "<li><p>概率 <strong>很小</strong> 时。</p>\n</li>\n"
         "<li><p>独立假设。</p>\n</li>\n"
         "</ol>\n"},
        {"reference without a note is text", "见[^none]", "<p>见[^none]</p>\n"},
    });
}

// Tags are escaped rather than removed, so the reader sees what was typed. Raw blocks such as
// `<script>` come out inside an ordinary paragraph.
TEST(MarkdownHtml, RawHtmlIsShownAsText) {
    expectCases({
        {"inline tag", "a <b>b</b>", "<p>a &lt;b&gt;b&lt;/b&gt;</p>\n"},
        {"script block", "<script>alert(1)</script>",
         "<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>\n"},
        {"image with handler", "<img src=x onerror=alert(1)>",
         "<p>&lt;img src=x onerror=alert(1)&gt;</p>\n"},
        {"comment", "x <!-- hidden -->", "<p>x &lt;!-- hidden --&gt;</p>\n"},
        {"broken formula inside raw html is red source, not a token", "<div>$\\bad$</div>",
         "<p>&lt;div&gt;<span style=\"color: #cc0000\">\\bad</span>&lt;/div&gt;</p>\n"},
        {"html inside a table cell", "| a |\n|---|\n| <i>b</i> |",
         "<table class=\"grid\" width=\"100%\" cellspacing=\"0\">\n<tr><th>a</th></tr>\n"
         "<tr><td>&lt;i&gt;b&lt;/i&gt;</td></tr>\n</table>\n"},
    });
}

TEST(MarkdownHtml, DeepNestingStopsAddingFrames) {
    // Each `>` asks for one more quote level, 5000 in all, yet only 12 table frames may appear.
    // The text below the limit must still come out, which the search for the paragraph checks.
    const std::string quotes(5000, '>');
    const std::string html = markdownToHtml(quotes + " deep");
    std::size_t frames = 0;
    for (std::size_t at = html.find("<table"); at != std::string::npos;
         at = html.find("<table", at + 1))
        ++frames;
    EXPECT_EQ(frames, 12u);
    EXPECT_NE(html.find("<p>deep</p>"), std::string::npos);

    // Item i is indented by 2 * i blanks, the width of `- ` per level, so each item nests in the
    // one before: 200 levels.
    std::string lists;
    for (int i = 0; i < 200; ++i)
        lists += std::string(static_cast<std::size_t>(i) * 2, ' ') + "- x\n";
    const std::string listHtml = markdownToHtml(lists);
    std::size_t opened = 0, closed = 0;
    for (std::size_t at = listHtml.find("<ul>"); at != std::string::npos;
         at = listHtml.find("<ul>", at + 1))
        ++opened;
    // Closing tags are counted apart from opening ones: a level past the limit has to skip both,
    // or the HTML would be unbalanced.
    for (std::size_t at = listHtml.find("</ul>"); at != std::string::npos;
         at = listHtml.find("</ul>", at + 1))
        ++closed;
    EXPECT_EQ(opened, 12u);
    EXPECT_EQ(closed, 12u);
}

TEST(MarkdownHtml, InvalidUtf8IsReplacedNotPassedOn) {
    // The blank after `\xfe` also ends the hex escape; a `b` directly behind it would be taken as
    // another digit. Neither byte can occur in UTF-8, and each becomes its own U+FFFD, written EF
    // BF BD.
    const std::string html = markdownToHtml("a\xff\xfe b");
    EXPECT_EQ(html, "<p>a\xEF\xBF\xBD\xEF\xBF\xBD b</p>\n");
}

} // namespace
} // namespace zorvi::ui::markdown
