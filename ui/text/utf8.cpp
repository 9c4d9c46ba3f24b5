/*
 * Converts between UTF-8 bytes and code points. Decoding goes through a single-step function that
 * reports malformed input as length 0 and leaves the recovery to its caller. Encoding does no such
 * checking.
 */
#include "ui/text/utf8.hpp"

namespace zorvi::ui {

// The caller must pass `at` below text.size(), as the lead byte is read unchecked. The lead byte
// fixes the length, and each continuation byte adds six bits: E3 80 80 gives 3, then 0xC0, then
// 0x3000.
Utf8Step decodeUtf8At(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {1, lead};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07u, least = 0x10000;
    } else {
        // A continuation byte in lead position, or a byte from 0xF8 up, starts no sequence.
        return {0, 0};
    }
    if (at + length > text.size()) return {0, 0};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // `least` catches overlong forms: C0 AF decodes to 0x2F, which is below the 0x80 a two-byte
    // sequence must reach.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
    return {length, cp};
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Utf8Step step = decodeUtf8At(text, i);
        if (step.length == 0) {
            out.push_back(0xFFFD);
            // Moving on by one byte lets decoding resume at the next good lead byte; a cut E6 B3
            // therefore gives two U+FFFD.
            ++i;
        } else {
            out.push_back(step.cp);
            i += step.length;
        }
    }
    return out;
}

// Surrogates and values beyond U+10FFFF are not rejected here, so the caller must pass valid code
// points.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string encodeUtf8(const std::vector<char32_t>& cps) {
    std::string out;
    out.reserve(cps.size());
    for (const char32_t cp : cps) appendUtf8(out, cp);
    return out;
}

} // namespace zorvi::ui
