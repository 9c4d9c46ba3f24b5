#pragma once
// The order in which identifiers are listed everywhere: M2 before M10, X before
// X1, M10 before T.

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui {

// Negative when `a` comes first, zero when they rank equal, positive otherwise.
// Each id splits into a prefix and its trailing run of decimal digits. Equal
// prefixes order by the numbers as integers (no number first); different
// prefixes by Unicode code point order, which (unlike a locale's collation)
// gives the same order on every machine and in every process locale.
int naturalIdCompare(std::string_view a, std::string_view b);

// Stable: ids that rank equal (M1, M01) keep their order.
void naturalSort(std::vector<std::string>& ids);

} // namespace zorvi::ui
