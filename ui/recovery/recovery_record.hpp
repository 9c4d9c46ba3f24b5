#pragma once
// The recovery copy of a document with unsaved edits: which file it belongs
// to, when it was written and the whole project text, as one file whose first
// line is a small JSON header and whose rest is the project file itself; and
// the rules that decide whether a copy found at start is worth offering.

#include "ui/model/project.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvi::ui {

struct RecoveryRecord {
    std::optional<std::string> filePath{}; // none for a document never saved
    std::int64_t writtenAtMs = 0;          // milliseconds since the epoch
    std::string projectText{};             // as a save would write it
};

// `{"file": path|null, "writtenAt": ms}`, a newline, then the project text.
std::string recoveryText(const RecoveryRecord& record);

struct RecoveredCopy {
    RecoveryRecord record;
    Project project; // the project text after the file check
};

// None when the header is unreadable or the project text fails the file check.
std::optional<RecoveredCopy> readRecoveryText(std::string_view text);

// The copy's file name for a document id: the id's letters, digits, "-" and
// "_" (others become "_") and ".zorvi-recovery".
std::string recoveryFileName(std::string_view docId);
bool isRecoveryFileName(std::string_view name);

enum class RecoveryVerdict {
    Offer, // edits the file does not have
    Stale, // the file was written after the copy: the copy is dropped
};

// A copy of a document without a file, or whose file is gone
// (`fileModifiedMs` none), is offered; otherwise only when it was written
// after the file was last modified.
RecoveryVerdict recoveryVerdict(const RecoveryRecord& record,
                                std::optional<std::int64_t> fileModifiedMs);

// The offer's line: "上次退出时有未保存的更改：" and the file's name, or the
// document's own name when it had no file.
std::string recoveryMessage(const RecoveredCopy& copy);

} // namespace zorvi::ui
