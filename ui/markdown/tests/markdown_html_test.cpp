// Markdown in, rich-text HTML out: the elements the documents use, and input
// that tries to smuggle markup, scripts or unbounded nesting through.
#include "ui/markdown/markdown_html.hpp"

#include <gtest/gtest.h>
#include <string>

namespace zorvi::ui::markdown {
namespace {

struct Case {
    const char* name;
    std::string markdown;
    std::string html;
};

void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(markdownToHtml(c.markdown), c.html) << c.name;
}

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

TEST(MarkdownHtml, LinksKeepOnlyWebAndMailTargets) {
    expectCases({
        {"https", "[站点](https://zorvi.cn/a?b=1&c=2)",
         "<p><a href=\"https://zorvi.cn/a?b=1&amp;c=2\">站点</a></p>\n"},
        {"http", "[x](http://a.cn)", "<p><a href=\"http://a.cn\">x</a></p>\n"},
        {"mailto", "[信](mailto:support@zorvi.cn)",
         "<p><a href=\"mailto:support@zorvi.cn\">信</a></p>\n"},
        {"scheme in upper case", "[x](HTTPS://a.cn)", "<p><a href=\"HTTPS://a.cn\">x</a></p>\n"},
        {"javascript", "[点我](javascript:alert(1))", "<p>点我</p>\n"},
        {"javascript in mixed case", "[x](JavaScript:alert(1))", "<p>x</p>\n"},
        {"file", "[x](file:///etc/passwd)", "<p>x</p>\n"},
        {"data", "[x](data:text/html;base64,PHNjcmlwdD4=)", "<p>x</p>\n"},
        {"relative", "[x](../secret)", "<p>x</p>\n"},
        {"quote in the target cannot leave the attribute", "[x](https://a.cn/\"onclick=\"y)",
         "<p><a href=\"https://a.cn/&quot;onclick=&quot;y\">x</a></p>\n"},
        {"autolink", "<https://zorvi.cn>",
         "<p><a href=\"https://zorvi.cn\">https://zorvi.cn</a></p>\n"},
        {"bare web address", "见 https://zorvi.cn/help",
         "<p>见 <a href=\"https://zorvi.cn/help\">https://zorvi.cn/help</a></p>\n"},
        {"image is its description, never fetched", "![图](https://a.cn/x.png)", "<p>图</p>\n"},
    });
}

TEST(MarkdownHtml, RawHtmlIsShownAsText) {
    expectCases({
        {"inline tag", "a <b>b</b>", "<p>a &lt;b&gt;b&lt;/b&gt;</p>\n"},
        {"script block", "<script>alert(1)</script>",
         "<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>\n"},
        {"image with handler", "<img src=x onerror=alert(1)>",
         "<p>&lt;img src=x onerror=alert(1)&gt;</p>\n"},
        {"comment", "x <!-- hidden -->", "<p>x &lt;!-- hidden --&gt;</p>\n"},
        {"html inside a table cell", "| a |\n|---|\n| <i>b</i> |",
         "<table class=\"grid\" width=\"100%\" cellspacing=\"0\">\n<tr><th>a</th></tr>\n"
         "<tr><td>&lt;i&gt;b&lt;/i&gt;</td></tr>\n</table>\n"},
    });
}

TEST(MarkdownHtml, DeepNestingStopsAddingFrames) {
    const std::string quotes(5000, '>');
    const std::string html = markdownToHtml(quotes + " deep");
    std::size_t frames = 0;
    for (std::size_t at = html.find("<table"); at != std::string::npos;
         at = html.find("<table", at + 1))
        ++frames;
    EXPECT_EQ(frames, 12u);
    EXPECT_NE(html.find("<p>deep</p>"), std::string::npos);

    std::string lists;
    for (int i = 0; i < 200; ++i)
        lists += std::string(static_cast<std::size_t>(i) * 2, ' ') + "- x\n";
    const std::string listHtml = markdownToHtml(lists);
    std::size_t opened = 0, closed = 0;
    for (std::size_t at = listHtml.find("<ul>"); at != std::string::npos;
         at = listHtml.find("<ul>", at + 1))
        ++opened;
    for (std::size_t at = listHtml.find("</ul>"); at != std::string::npos;
         at = listHtml.find("</ul>", at + 1))
        ++closed;
    EXPECT_EQ(opened, 12u);
    EXPECT_EQ(closed, 12u);
}

TEST(MarkdownHtml, InvalidUtf8IsReplacedNotPassedOn) {
    const std::string html = markdownToHtml("a\xff\xfe b");
    EXPECT_EQ(html, "<p>a\xEF\xBF\xBD\xEF\xBF\xBD b</p>\n");
}

} // namespace
} // namespace zorvi::ui::markdown
