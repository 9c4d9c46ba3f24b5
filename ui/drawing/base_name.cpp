/*
 * Turns text into a file base name by working on decoded code points and encoding the result back
 * to UTF-8. The steps in sanitizeBaseName depend on their order: forbidden characters go before
 * dot runs are sought, since their removal can bring dots together, and the length is cut near the
 * end, before the test for an empty result.
 */
#include "ui/drawing/base_name.hpp"

#include "ui/text/utf8.hpp"

#include <algorithm>
#include <vector>

namespace zorvi::ui {
namespace {

using Text = std::vector<char32_t>;

bool isSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

void trim(Text& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    text.erase(text.begin(), first);
    while (!text.empty() && isSpace(text.back())) text.pop_back();
}

bool isForbidden(char32_t c) {
    return c < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
           c == '<' || c == '>' || c == '|';
}

// A single dot stays (it may separate words or end the name); runs would
// read as parent-directory steps on some systems.
Text withoutDotRuns(const Text& text) {
    Text out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = i;
        while (j < text.size() && text[j] == '.') ++j;
        // A run vanishes whole rather than shrinking to one dot: "v1.2..3" becomes "v1.23".
        if (j - i >= 2) {
            i = j;
        } else if (j > i) {
            out.push_back('.');
            i = j;
        } else {
            out.push_back(text[i++]);
        }
    }
    const auto first = std::find_if(out.begin(), out.end(), [](char32_t c) { return c != '.'; });
    out.erase(out.begin(), first);
    return out;
}

} // namespace

std::string sanitizeBaseName(std::string_view name, std::string_view fallback) {
    Text text = decodeUtf8(name);
    trim(text);
    std::erase_if(text, isForbidden);
    // A name given as "a./.b" is "a..b" by now and becomes "ab".
    text = withoutDotRuns(text);
    // Removing characters can bare new spaces at the ends, as in "a /".
    trim(text);
    // Cut at 100 UTF-16 units, never between the halves of a surrogate pair.
    std::size_t units = 0;
    std::size_t keep = 0;
    for (; keep < text.size(); ++keep) {
        const std::size_t width = text[keep] >= 0x10000 ? 2 : 1;
        // With 99 units kept, a character of two units would make 101, so the name ends at 99.
        if (units + width > 100) break;
        units += width;
    }
    text.resize(keep);
    // The fallback is returned as given, without passing through the steps above.
    if (text.empty()) return std::string(fallback);
    return encodeUtf8(text);
}

} // namespace zorvi::ui
