#pragma once
// Markdown (CommonMark with GitHub tables and strikethrough) as the HTML a
// QTextDocument understands. Raw HTML in the source is shown as text, links
// keep only http, https and mailto targets, and block quotes become one-cell
// tables because a text document paints neither padding nor a background
// around a plain quoted block.

#include <string>
#include <string_view>

namespace zorvi::ui::markdown {

std::string markdownToHtml(std::string_view markdown);

// True for the link targets a rendered document may open.
bool isAllowedLink(std::string_view url);

} // namespace zorvi::ui::markdown
