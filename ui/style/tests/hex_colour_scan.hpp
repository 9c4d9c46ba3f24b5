#pragma once
// Finds colours written as hex literals in C++ source, so that a test can keep
// them inside the style module.

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui::style {

struct HexColour {
    int line = 0; // from 1
    std::string text;
    bool operator==(const HexColour&) const = default;
};

// '#' with 3, 4, 6 or 8 hex digits that stands alone (not glued to a name
// before it or continued by a name character after it), in code and string
// literals; comments are skipped.
std::vector<HexColour> hexColours(std::string_view source);

} // namespace zorvi::ui::style
