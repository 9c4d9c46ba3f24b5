#pragma once
// Telling an MEF file (XML) from JSON by its first character, without reading
// it: header-only, so that a reader without the MEF import can hand it on.

#include <string_view>

namespace zorvi::ui::mef {

// True when the text is XML rather than JSON: its first character other than
// a byte-order mark or white space is "<".
inline bool looksLikeXml(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const auto first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '<';
}

} // namespace zorvi::ui::mef
