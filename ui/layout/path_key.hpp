#pragma once
// An instance path's hash, for lookups by path: each id's hash mixed into the
// hash of the path before it, so that a child's hash follows from its
// parent's without spelling out the path. Different paths can share a hash:
// callers compare the paths of what they find.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui {

// The hash of the path `hash` stands for, extended by one more id.
std::uint64_t extendPathHash(std::uint64_t hash, std::string_view id);
std::uint64_t pathHash(const std::vector<std::string>& path);

// Whether `path` is `parent` extended by `id`.
bool isChildPath(const std::vector<std::string>& path, const std::vector<std::string>& parent,
                 std::string_view id);

} // namespace zorvi::ui
