/*
 * Works out the layer order from the build listing and finds includes that point to a later layer,
 * working on text alone without touching the disk. upwardIncludes ties the parts together:
 * quotedIncludes extracts the paths, folderOf maps each one and the file itself to a layer, and
 * positions in the order are compared. A path outside the known layers is never reported.
 */
#include "layer_order.hpp"

#include <algorithm>
#include <regex>

namespace zorvi::layers {
namespace {

// Returns the first capture group of each match. The iterators point into `copy`, which therefore
// has to outlive the loop.
std::vector<std::string> matches(std::string_view text, const std::regex& pattern) {
    std::vector<std::string> found;
    const std::string copy(text);
    for (auto it = std::sregex_iterator(copy.begin(), copy.end(), pattern);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

// The slash after the prefix is required, so "ui/canvasx/b.hpp" does not lie in "ui/canvas". The
// size test comes first and keeps the index in range.
bool liesIn(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

} // namespace

std::vector<std::string> folderOrder(std::string_view cmakeLists) {
    static const std::regex pattern(R"(add_subdirectory\(\s*([A-Za-z0-9_/.-]+)\s*\))");
    std::vector<std::string> order;
    for (std::string& folder : matches(cmakeLists, pattern))
        if (std::find(order.begin(), order.end(), folder) == order.end())
            order.push_back(std::move(folder));
    return order;
}

std::vector<std::string> quotedIncludes(std::string_view source) {
    static const std::regex pattern(R"re(^[ \t]*#[ \t]*include[ \t]*"([^"]+)")re");
    std::vector<std::string> found;
    std::size_t start = 0;
    // Going line by line makes ^ mean the start of a line, so an include behind // does not match.
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        const std::string line(source.substr(start, end - start));
        std::smatch match;
        if (std::regex_search(line, match, pattern)) found.push_back(match[1].str());
        // On a last line without a newline this is one past the size, which ends the loop.
        start = end + 1;
    }
    return found;
}

std::string folderOf(std::string_view path, const std::vector<std::string>& order) {
    if (liesIn(path, "zorvi/engine")) return "engine";
    // The longest match wins whatever the order: with both "ui" and "ui/model" listed,
    // ui/model/a.hpp belongs to "ui/model".
    std::string best;
    for (const std::string& folder : order)
        if (liesIn(path, folder) && folder.size() > best.size()) best = folder;
    return best;
}

std::vector<std::string> upwardIncludes(std::string_view path, std::string_view source,
                                        const std::vector<std::string>& order) {
    const auto rank = [&](const std::string& folder) {
        // A folder missing from the order ranks as order.size(), above every listed one.
        return std::find(order.begin(), order.end(), folder) - order.begin();
    };
    const std::string own = folderOf(path, order);
    std::vector<std::string> upward;
    for (const std::string& include : quotedIncludes(source)) {
        const std::string folder = folderOf(include, order);
        if (!folder.empty() && !own.empty() && rank(folder) > rank(own))
            upward.push_back(include);
    }
    return upward;
}

} // namespace zorvi::layers
