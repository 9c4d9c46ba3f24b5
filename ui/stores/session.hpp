#pragma once
// The session record: which files were open, in tab order, and which was active.

#include "ui/editing/doc_state.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui {

inline constexpr std::string_view kSessionKey = "zorvi.session";

struct SessionRecord {
    std::vector<std::string> paths;
    double activeIndex = 0; // as stored; the restore clamps it to the documents it read
};

// Documents without a file are left out; the active index is 0 when the active
// document has no file or nothing is active.
SessionRecord sessionRecordOf(const std::map<std::string, DocState>& docs,
                              const std::vector<std::string>& order, const std::string& activeId);

// {"paths": [...], "activeIndex": n}
std::string sessionJson(const SessionRecord& record);

// None for a missing or unparsable value or one without a `paths` list, and when
// no element of `paths` is a string (the others are skipped).
std::optional<SessionRecord> parseSession(const std::optional<std::string>& text);

// `activeIndex` applied to `count` read documents: truncated, at most the last
// index, at least 0.
std::size_t restoredActiveIndex(double activeIndex, std::size_t count);

} // namespace zorvi::ui
