#pragma once
// The recent-files list, newest first, kept in the local store.

#include "ui/platform/key_value_store.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui {

inline constexpr std::string_view kRecentFilesKey = "zorvi.recent";
inline constexpr std::size_t kRecentFilesLimit = 9;

struct RecentEntry {
    std::string path;   // absolute
    double savedAt = 0; // milliseconds since the Unix epoch when last added
    friend bool operator==(const RecentEntry&, const RecentEntry&) = default;
};

// Bad stored data reads as an empty list; entries without a string path and
// a numeric savedAt are dropped.
std::vector<RecentEntry> loadRecentFiles(const KeyValueStore& store);
// A failed write is ignored: the list is a convenience.
void storeRecentFiles(KeyValueStore& store, const std::vector<RecentEntry>& list);
// `entry` first, then the old entries for other paths, at most `limit`.
std::vector<RecentEntry> pushRecent(const std::vector<RecentEntry>& list, RecentEntry entry,
                                    std::size_t limit = kRecentFilesLimit);

} // namespace zorvi::ui
