#pragma once
// A bound on how deeply a JSON text nests, checked before it is parsed, so that
// no text from outside can make building or freeing the value recurse deeply.

#include <cstddef>
#include <string_view>

namespace zorvi::host::ai {

inline constexpr std::size_t kMaxJsonDepth = 512;

// True when arrays and objects in `text` nest deeper than `limit` (brackets
// inside strings do not count). Linear, no allocation.
bool nests_deeper_than(std::string_view text, std::size_t limit = kMaxJsonDepth);

} // namespace zorvi::host::ai
