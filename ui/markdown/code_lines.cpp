/*
 * Turns text into line start offsets, and cmark's parse of the same text into one code flag per
 * line. Flag i describes the line that begins at start i, so the two results can be read side by
 * side.
 */
#include "ui/markdown/code_lines.hpp"

#include "ui/markdown/gfm_parser.hpp"

#include <algorithm>

namespace zorvi::ui::markdown {

std::vector<std::size_t> lineStarts(std::string_view text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Steps onto the "\n" of a pair so that it ends one line, not two: "a\r\nb" gives 0 and 3.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        if (text[at] == '\n' || text[at] == '\r') starts.push_back(at + 1);
    }
    return starts;
}

std::vector<bool> codeBlockLines(std::string_view markdown, std::size_t lineCount) {
    std::vector<bool> code(lineCount, false);
    const CmarkDocument document = parseGfm(markdown);
    cmark_iter* iter = cmark_iter_new(document.get());
    cmark_event_type event;
    while ((event = cmark_iter_next(iter)) != CMARK_EVENT_DONE) {
        cmark_node* node = cmark_iter_get_node(iter);
        if (event != CMARK_EVENT_ENTER || cmark_node_get_type(node) != CMARK_NODE_CODE_BLOCK)
            continue;
        // cmark numbers lines from 1.
        const auto first = static_cast<std::size_t>(std::max(cmark_node_get_start_line(node), 1));
        const auto last = static_cast<std::size_t>(std::max(cmark_node_get_end_line(node), 1));
        // Clipped to lineCount, the size of the flags.
        for (std::size_t line = first; line <= std::min(last, lineCount); ++line)
            code[line - 1] = true;
    }
    cmark_iter_free(iter);
    return code;
}

} // namespace zorvi::ui::markdown
