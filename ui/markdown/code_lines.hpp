#pragma once
// Which lines of a Markdown text are code blocks, fenced or indented, at any
// depth of quotes and lists: cmark's own block parse decides, so the formula
// finder agrees with the renderer about what is code.

#include <cstddef>
#include <string_view>
#include <vector>

namespace zorvi::ui::markdown {

// Where each line starts, split as cmark splits them: at "\n", "\r\n" and "\r".
std::vector<std::size_t> lineStarts(std::string_view text);

// One flag per line (as numbered by lineStarts): true inside a code block,
// its fences included.
std::vector<bool> codeBlockLines(std::string_view markdown, std::size_t lineCount);

} // namespace zorvi::ui::markdown
