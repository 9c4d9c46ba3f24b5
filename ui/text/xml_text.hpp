#pragma once
// Text and attribute values escaped for XML 1.0, shared by the SVG, the
// workbook and the MEF writers. Characters XML 1.0 forbids (control characters other
// than tab, line feed and carriage return; U+FFFE, U+FFFF) are dropped.

#include <string>
#include <string_view>

namespace zorvi::ui {

struct XmlEscapes {
    // ' as "&#x27;" (the SVG export's spelling) instead of itself.
    bool apostrophe = false;
    // A carriage return as "&#13;": a literal one reads back as a line feed.
    bool carriageReturn = false;
    // Bytes that are not UTF-8 as U+FFFD each, instead of dropping them.
    bool replaceMalformed = false;
    // Tab and line feed as "&#9;" and "&#10;": a reader turns literal ones in
    // an attribute value into spaces.
    bool lineBreaks = false;
};

// Whether XML 1.0 can carry `cp`; what it cannot is dropped below.
bool allowedInXml(char32_t cp);

// &, <, > and " always become "&amp;", "&lt;", "&gt;" and "&quot;".
void appendXmlText(std::string& out, std::string_view text, const XmlEscapes& escapes);

} // namespace zorvi::ui
