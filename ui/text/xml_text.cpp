/*
 * Appends text to an XML string in one pass, handling ASCII byte by byte and longer sequences
 * through the UTF-8 decoder. Forbidden characters vanish without a trace, while the flags decide
 * how malformed bytes, apostrophes and white space are written.
 */
#include "ui/text/xml_text.hpp"

#include "ui/text/utf8.hpp"

namespace zorvi::ui {

// Surrogates are not tested here; appendXmlText never passes one, because the decoder already
// reports them as malformed.
bool allowedInXml(char32_t cp) {
    if (cp < 0x20) return cp == '\t' || cp == '\n' || cp == '\r';
    return cp != 0xFFFE && cp != 0xFFFF;
}

void appendXmlText(std::string& out, std::string_view text, const XmlEscapes& escapes) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            const Utf8Step step = decodeUtf8At(text, i);
            if (step.length == 0) {
                if (escapes.replaceMalformed) appendUtf8(out, 0xFFFD);
                // Skips a single byte, so a valid character right after a broken one is kept.
                ++i;
                continue;
            }
            // A valid sequence is copied as its original bytes, with no need to encode it again.
            if (allowedInXml(step.cp)) out.append(text.substr(i, step.length));
            i += step.length;
            continue;
        }
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += escapes.apostrophe ? "&#x27;" : "'";
            break;
        case '\r':
            out += escapes.carriageReturn ? "&#13;" : "\r";
            break;
        case '\t':
            out += escapes.lineBreaks ? "&#9;" : "\t";
            break;
        case '\n':
            out += escapes.lineBreaks ? "&#10;" : "\n";
            break;
        default:
            // Drops the remaining control characters, such as 0x01, but keeps 0x7F, which XML 1.0
            // permits.
            if (allowedInXml(static_cast<unsigned char>(c))) out += c;
        }
        ++i;
    }
}

} // namespace zorvi::ui
