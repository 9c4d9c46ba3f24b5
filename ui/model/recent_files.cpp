/*
 * Keeps the recent-files list as a JSON array under one store key. loadRecentFiles and
 * storeRecentFiles are the two ends of the store, while pushRecent only works on lists, so a new
 * entry lasts only once the returned list is stored.
 */
#include "ui/model/recent_files.hpp"

#include "ui/model/json_text.hpp"

namespace zorvi::ui {

std::vector<RecentEntry> loadRecentFiles(const KeyValueStore& store) {
    std::vector<RecentEntry> list;
    auto text = store.get(kRecentFilesKey);
    if (!text) return list;
    auto parsed = parseJsonText(*text);
    // Null when parsing gave an error message instead of a value.
    const Json* value = std::get_if<Json>(&parsed);
    if (!value || !value->is_array()) return list;
    for (const auto& item : *value) {
        if (!item.is_object()) continue;
        auto path = item.find("path");
        auto savedAt = item.find("savedAt");
        if (path == item.end() || !path->is_string() || savedAt == item.end() ||
            !savedAt->is_number())
            continue;
        list.push_back({path->get<std::string>(), savedAt->get<double>()});
    }
    return list;
}

void storeRecentFiles(KeyValueStore& store, const std::vector<RecentEntry>& list) {
    Json array = Json::array();
    for (const auto& entry : list)
        array.push_back({{"path", entry.path}, {"savedAt", entry.savedAt}});
    (void)store.set(kRecentFilesKey, toJsonText(array, 0));
}

std::vector<RecentEntry> pushRecent(const std::vector<RecentEntry>& list, RecentEntry entry,
                                    std::size_t limit) {
    std::vector<RecentEntry> result;
    result.push_back(std::move(entry));
    for (const auto& old : list) {
        if (result.size() >= limit) break;
        // Compares with the front of the result because `entry` has been moved from.
        if (old.path != result.front().path) result.push_back(old);
    }
    // Matters for a limit of 0, where the first entry has to go as well.
    if (result.size() > limit) result.resize(limit);
    return result;
}

} // namespace zorvi::ui
