#pragma once
// Code points of UTF-8 text: labels wrap and names are cut by characters,
// not bytes.

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui {

// Malformed bytes each decode to U+FFFD, so any input gives some text.
std::vector<char32_t> decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t cp);
std::string encodeUtf8(const std::vector<char32_t>& cps);

} // namespace zorvi::ui
