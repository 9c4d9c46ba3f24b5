#pragma once
// Trimming typed text the way users expect of a blank message: ASCII
// white space, and the Unicode spaces a Chinese input method produces (the
// full-width space U+3000, no-break spaces, the byte-order mark).

#include <string_view>

namespace zorvi::ui {

std::string_view trimSpace(std::string_view text);
bool isBlank(std::string_view text);

} // namespace zorvi::ui
