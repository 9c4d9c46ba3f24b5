/*
 * Judges names on both sides of the MEF border and rewrites text into an MEF identifier. Node ids
 * are checked byte by byte, since they are pure ASCII, while MEF names are walked one UTF-8
 * character at a time: decode yields a code point and advances the index, and fitsMefChar applies
 * the stricter rule to the first position. Nothing is kept between calls.
 */
#include "ui/interchange/mef_names.hpp"

#include <cstdint>

namespace zorvi::ui::mef {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// XML 1.0 (fifth edition) NameStartChar beyond ASCII.
bool isNameStart(char32_t c) {
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
           (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c) {
    return isNameStart(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
           (c >= 0x203F && c <= 0x2040);
}

// The next UTF-8 character at `i` (advanced past it); U+FFFF for a broken sequence.
char32_t decode(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // A sequence cut off by the end of the text uses up all that is left, so the callers' loops
    // end. U+FFFF lies outside every name range above, so it is refused or becomes "_".
    if (i + length > text.size()) {
        i = text.size();
        return 0xFFFF;
    }
    // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
    i += length;
    return c;
}

bool fitsMefChar(char32_t c, bool first) {
    if (c < 0x80) {
        const char a = static_cast<char>(c);
        return isAsciiLetter(a) || a == '_' || (!first && (isDigit(a) || a == '-'));
    }
    return first ? isNameStart(c) : isNameChar(c);
}

} // namespace

bool fitsNodeId(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    if (name == "__proto__" || name == "prototype" || name == "constructor") return false;
    if (name.ends_with("__base")) return false;
    for (char c : name)
        if (!isAsciiLetter(c) && !isDigit(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

bool isMefIdentifier(std::string_view name) {
    // fitsMefChar accepts a dash anywhere but first, so trailing and doubled dashes have to be
    // caught here.
    if (name.empty() || name.back() == '-' || name.find("--") != std::string_view::npos)
        return false;
    bool first = true;
    for (std::size_t i = 0; i < name.size();) {
        if (!fitsMefChar(decode(name, i), first)) return false;
        first = false;
    }
    return true;
}

// "1.a--b-" becomes "_1_a-_b_": the digit gets a prefix, the dot is replaced, and the second and
// the last dash turn into "_". Different texts can meet in one result, as "a.b" and "a b" both
// give "a_b", so uniqueness is left to the caller.
std::string toMefIdentifier(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t from = i;
        const char32_t c = decode(text, i);
        const std::string_view piece = text.substr(from, i - from);
        if (out.empty() && !fitsMefChar(c, true) && fitsMefChar(c, false)) out += '_';
        if (c == '-')
            out += out.empty() || out.back() == '-' ? '_' : '-';
        else
            out += fitsMefChar(c, out.empty()) ? piece : std::string_view("_");
    }
    if (out.empty()) return "_";
    if (out.back() == '-') out.back() = '_';
    return out;
}

} // namespace zorvi::ui::mef
