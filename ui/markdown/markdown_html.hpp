#pragma once
// Markdown (CommonMark with the GitHub tables, strikethrough, task lists,
// autolinks and footnotes) as the HTML a QTextDocument understands. Raw HTML
// in the source is shown as text, link targets other than relative ones and
// http, https, irc, ircs, mailto and xmpp are emptied, footnotes gather in a
// numbered list at the end, and block quotes become one-cell
// tables because a text document paints neither padding nor a background
// around a plain quoted block. TeX formulas between dollar signs stand in the
// HTML as tokens that the text document replaces with typeset formulas; one
// that does not parse shows its source in the error colour instead, and a
// paragraph holding only a display formula is centred.

#include "ui/markdown/math/math_parser.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui::markdown {

struct MarkdownFormula {
    std::string tex;
    bool display = false;
    math::ParsedMath parsed;
};

struct RenderedMarkdown {
    std::string html;
    std::vector<MarkdownFormula> formulas; // by the index of their token
};

RenderedMarkdown renderMarkdown(std::string_view markdown);
std::string markdownToHtml(std::string_view markdown);

// True for the link targets a rendered document may open: relative ones and
// those of the schemes above, read as a browser reads them.
bool isAllowedLink(std::string_view url);

} // namespace zorvi::ui::markdown
