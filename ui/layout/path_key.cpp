#include "ui/layout/path_key.hpp"

#include <algorithm>
#include <functional>

namespace zorvi::ui {

std::uint64_t extendPathHash(std::uint64_t hash, std::string_view id) {
    // The id's hash added to the path's, then mixed (SplitMix64's finaliser),
    // so that the same ids in another order hash differently.
    std::uint64_t x = hash * 0x9E3779B97F4A7C15ULL + std::hash<std::string_view>{}(id);
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    x ^= x >> 31;
    return x;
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
