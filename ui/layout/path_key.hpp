#pragma once
// An instance path as one string, for hash lookups: each id prefixed by its
// length, so no two paths share a key whatever characters the ids hold.

#include <string>
#include <vector>

namespace zorvi::ui {

// Extends the key of a path by one more id.
void appendPathStep(std::string& key, const std::string& id);
std::string pathKey(const std::vector<std::string>& path);

} // namespace zorvi::ui
