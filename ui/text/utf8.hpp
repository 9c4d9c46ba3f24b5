#pragma once
// Code points of UTF-8 text: labels wrap and names are cut by characters,
// not bytes, and XML writers drop what XML cannot carry.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui {

// The code point of the sequence starting at `text[at]` and its length in
// bytes; length 0 when the bytes there are not well-formed UTF-8 (overlong,
// surrogate, beyond U+10FFFF, cut short).
struct Utf8Step {
    std::size_t length;
    char32_t cp;
};
Utf8Step decodeUtf8At(std::string_view text, std::size_t at);

// Malformed bytes each decode to U+FFFD, so any input gives some text.
std::vector<char32_t> decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t cp);
std::string encodeUtf8(const std::vector<char32_t>& cps);

} // namespace zorvi::ui
