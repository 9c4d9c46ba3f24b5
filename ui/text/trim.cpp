/*
 * Trims white space from both ends of UTF-8 text by decoding it one code point at a time, so
 * multi-byte spaces are recognised whole. A text is blank when nothing is left after trimming.
 */
#include "ui/text/trim.hpp"

#include "ui/text/utf8.hpp"

namespace zorvi::ui {
namespace {

bool isSpace(char32_t cp) {
    switch (cp) {
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U' ':
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        // Covers the block of typographic spaces; the zero-width space U+200B lies just outside
        // and counts as text.
        return cp >= 0x2000 && cp <= 0x200A;
    }
}

} // namespace

std::string_view trimSpace(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const Utf8Step step = decodeUtf8At(text, start);
        if (step.length == 0 || !isSpace(step.cp)) break;
        start += step.length;
    }
    // Scan forward once more to find where the trailing run of spaces begins.
    std::size_t end = start;
    for (std::size_t at = start; at < text.size();) {
        const Utf8Step step = decodeUtf8At(text, at);
        // A malformed byte has length 0, so it is stepped over as one byte of text; without this
        // the loop would never advance.
        const std::size_t length = step.length == 0 ? 1 : step.length;
        at += length;
        if (step.length == 0 || !isSpace(step.cp)) end = at;
    }
    // The result is a view into the caller's text and lives no longer than it. For text made of
    // spaces, start and end meet and the view is empty.
    return text.substr(start, end - start);
}

bool isBlank(std::string_view text) {
    return trimSpace(text).empty();
}

} // namespace zorvi::ui
