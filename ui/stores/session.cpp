/*
 * Turns the open tabs into a small JSON record and reads it back. Reading is lenient about single
 * entries but gives nothing when no path is left, and the active index stays unclamped until the
 * number of readable files is known.
 */
#include "ui/stores/session.hpp"

#include "ui/model/json_text.hpp"

#include <algorithm>
#include <cmath>

namespace zorvi::ui {

SessionRecord sessionRecordOf(const std::map<std::string, DocState>& docs,
                              const std::vector<std::string>& order, const std::string& activeId) {
    SessionRecord record;
    for (const std::string& id : order) {
        const auto doc = docs.find(id);
        if (doc == docs.end() || !doc->second.filePath) continue;
        // The index counts the paths kept so far, not the tabs: with A, an unsaved document and B
        // open and B active, it is 1, not 2.
        if (id == activeId) record.activeIndex = static_cast<double>(record.paths.size());
        record.paths.push_back(*doc->second.filePath);
    }
    return record;
}

std::string sessionJson(const SessionRecord& record) {
    Json paths = Json::array();
    for (const std::string& path : record.paths) paths.push_back(path);
    return toJsonText(Json{{"paths", std::move(paths)}, {"activeIndex", record.activeIndex}}, 0);
}

std::optional<SessionRecord> parseSession(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto parsed = parseJsonText(*text);
    const Json* value = std::get_if<Json>(&parsed);
    if (!value || !value->is_object()) return std::nullopt;
    const auto paths = value->find("paths");
    if (paths == value->end() || !paths->is_array()) return std::nullopt;
    SessionRecord record;
    for (const Json& path : *paths)
        if (path.is_string()) record.paths.push_back(path.get<std::string>());
    if (record.paths.empty()) return std::nullopt;
    const auto active = value->find("activeIndex");
    if (active != value->end() && active->is_number()) record.activeIndex = active->get<double>();
    return record;
}

std::size_t restoredActiveIndex(double activeIndex, std::size_t count) {
    // Written as a negation so that NaN gives 0 too. Clamping happens before the cast, since
    // converting a double too large for size_t is undefined.
    if (count == 0 || !(activeIndex > 0)) return 0;
    const double last = static_cast<double>(count - 1);
    return static_cast<std::size_t>(std::min(std::trunc(activeIndex), last));
}

} // namespace zorvi::ui
