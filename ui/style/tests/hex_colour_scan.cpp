/*
 * Scans C++ source in two steps: comments are overwritten with spaces in a copy, then that copy is
 * searched for '#' followed by hex digits. The copy keeps its length and line breaks, so line
 * numbers counted in it hold for the source too.
 */
#include "hex_colour_scan.hpp"

#include <cctype>

namespace zorvi::ui::style {

namespace {

// The hyphen counts because ids in style sheets may contain it: in #add-button the digits "add"
// would otherwise pass as a three-digit colour. The cast is needed since isalnum is undefined for
// negative char values.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// `source` with comments blanked out (line breaks kept, so lines still count),
// string and character literals kept as they are.
std::string withoutComments(std::string_view source) {
    std::string out(source);
    std::size_t i = 0;
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < source.size()) {
        const char c = source[i];
        if (source.substr(i, 2) == "//") {
            const std::size_t end = source.find('\n', i);
            blank(i, end == std::string_view::npos ? source.size() : end);
            i = end == std::string_view::npos ? source.size() : end;
        } else if (source.substr(i, 2) == "/*") {
            const std::size_t end = source.find("*/", i + 2);
            const std::size_t stop = end == std::string_view::npos ? source.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (c == 'R' && source.substr(i + 1, 1) == "\"" &&
                   (i == 0 || !isNameChar(source[i - 1]))) {
            // Raw string: R"delim( … )delim"
            const std::size_t open = source.find('(', i + 2);
            if (open == std::string_view::npos) break;
            // The closing mark repeats the delimiter: R"x( ends at )x", so a plain quote inside
            // the literal does not end it.
            const std::string close = ")" + std::string(source.substr(i + 2, open - i - 2)) + "\"";
            const std::size_t end = source.find(close, open);
            i = end == std::string_view::npos ? source.size() : end + close.size();
        } else if (c == '"' || c == '\'') {
            std::size_t k = i + 1;
            // Stops at a line break too, so an unpaired quote cannot swallow the following lines.
            // A backslash skips two characters, which keeps an escaped quote from ending the
            // literal.
            while (k < source.size() && source[k] != c && source[k] != '\n')
                k += source[k] == '\\' ? 2 : 1;
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

} // namespace

std::vector<HexColour> hexColours(std::string_view source) {
    const std::string code = withoutComments(source);
    std::vector<HexColour> found;
    int line = 1;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '\n') ++line;
        if (code[i] != '#' || (i > 0 && isNameChar(code[i - 1]))) continue;
        std::size_t end = i + 1;
        while (end < code.size() && std::isxdigit(static_cast<unsigned char>(code[end]))) ++end;
        const std::size_t digits = end - i - 1;
        // Rejects a run of digits that continues as a name, such as "#add" in #add-button.
        if (end < code.size() && isNameChar(code[end])) continue;
        if (digits == 3 || digits == 4 || digits == 6 || digits == 8)
            found.push_back({line, code.substr(i, end - i)});
    }
    return found;
}

} // namespace zorvi::ui::style
