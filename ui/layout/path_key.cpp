#include "ui/layout/path_key.hpp"

#include "zorvi/engine/flat_map.hpp"

#include <algorithm>
#include <functional>

namespace zorvi::ui {

std::uint64_t extendPathHash(std::uint64_t hash, std::string_view id) {
    // The id's hash added to the path's, then mixed, so that the same ids in
    // another order hash differently.
    return engine::mix64(hash * 0x9E3779B97F4A7C15ULL + std::hash<std::string_view>{}(id));
}

std::uint64_t pathHash(const std::vector<std::string>& path) {
    std::uint64_t hash = 0;
    for (const std::string& id : path) hash = extendPathHash(hash, id);
    return hash;
}

bool isChildPath(const std::vector<std::string>& path, const std::vector<std::string>& parent,
                 std::string_view id) {
    return path.size() == parent.size() + 1 && path.back() == id &&
           std::equal(parent.begin(), parent.end(), path.begin());
}

} // namespace zorvi::ui
