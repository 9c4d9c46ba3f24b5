/*
 * Picks a tab's title from the file's stem first and the project's name second; the untitled
 * default applies only to a document without a file.
 */
#include "ui/shell/tab_title.hpp"

#include "ui/model/templates.hpp"

namespace zorvi::ui {
namespace {

std::string projectName(const Json& meta) {
    if (!meta.is_object()) return "";
    const auto name = meta.find("name");
    if (name == meta.end() || !name->is_string()) return "";
    return name->get<std::string>();
}

std::string fileStem(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string segment = slash == std::string::npos ? path : path.substr(slash + 1);
    // Cuts at the last dot only: "plan.v2.zorvi" gives "plan.v2", and ".zorvi" gives an empty
    // stem.
    if (const std::size_t dot = segment.rfind('.'); dot != std::string::npos) segment.resize(dot);
    return segment;
}

} // namespace

std::string tabTitle(const std::optional<std::string>& filePath, const Json& meta) {
    if (filePath) {
        std::string stem = fileStem(*filePath);
        return stem.empty() ? projectName(meta) : stem;
    }
    std::string name = projectName(meta);
    return name.empty() ? std::string(kUntitledName) : name;
}

} // namespace zorvi::ui
