/*
 * Turns a recovery record into text and back, and holds the rules for naming, judging and
 * describing a copy. Reading trusts nothing from disk: the header's shape is checked first, then
 * the project text goes through parseProject(), and a failure at either step gives no copy. The
 * functions share no state and touch no files, so the caller supplies the file's modification
 * time.
 */
#include "ui/recovery/recovery_record.hpp"

#include "ui/model/project_file.hpp"
#include "ui/model/templates.hpp"

namespace zorvi::ui {
namespace {

constexpr std::string_view kSuffix = ".zorvi-recovery";
// A header is a path and a number; anything longer is not one.
constexpr std::size_t kMaxHeader = 65536;

// Both separators count, whatever the platform; a path without one is returned whole.
std::string lastComponent(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string recoveryText(const RecoveryRecord& record) {
    Json header = Json::object();
    header["file"] = record.filePath ? Json(*record.filePath) : Json(nullptr);
    header["writtenAt"] = record.writtenAtMs;
    // dump() without an indent stays on one line and escapes line breaks inside strings, so the
    // first newline in the text always ends the header.
    return header.dump() + "\n" + record.projectText;
}

std::optional<RecoveredCopy> readRecoveryText(std::string_view text) {
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos || newline > kMaxHeader) return std::nullopt;
    // With exceptions turned off, bad JSON gives a discarded value, which the is_object() check
    // below refuses.
    const Json header = Json::parse(text.substr(0, newline), nullptr, false);
    if (!header.is_object()) return std::nullopt;
    const auto file = header.find("file");
    const auto written = header.find("writtenAt");
    if (file == header.end() || !(file->is_string() || file->is_null())) return std::nullopt;
    if (written == header.end() || !written->is_number_integer()) return std::nullopt;

    RecoveredCopy copy{};
    if (file->is_string()) copy.record.filePath = file->get<std::string>();
    copy.record.writtenAtMs = written->get<std::int64_t>();
    copy.record.projectText = std::string(text.substr(newline + 1));
    ProjectResult checked = parseProject(copy.record.projectText);
    if (!std::holds_alternative<Project>(checked)) return std::nullopt;
    copy.project = std::get<Project>(std::move(checked));
    return copy;
}

std::string recoveryFileName(std::string_view docId) {
    std::string name;
    for (const char c : docId) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        // The result has no separators or dots before the suffix, so an id cannot lead out of the
        // folder: "../x/y" becomes "___x_y".
        name.push_back(plain ? c : '_');
    }
    return name + std::string(kSuffix);
}

bool isRecoveryFileName(std::string_view name) {
    return name.size() > kSuffix.size() && name.ends_with(kSuffix) && !name.starts_with('.');
}

RecoveryVerdict recoveryVerdict(const RecoveryRecord& record,
                                std::optional<std::int64_t> fileModifiedMs) {
    if (!record.filePath || !fileModifiedMs) return RecoveryVerdict::Offer;
    // Strictly later: a copy written in the same millisecond as the file is Stale.
    return record.writtenAtMs > *fileModifiedMs ? RecoveryVerdict::Offer : RecoveryVerdict::Stale;
}

std::string recoveryMessage(const RecoveredCopy& copy) {
    const auto stored = copy.project.meta.find("name");
    // The file's name wins over the name stored in the project; kUntitledName is used when that is
    // absent or not a string.
    const std::string name = copy.record.filePath ? lastComponent(*copy.record.filePath)
                             : stored != copy.project.meta.end() && stored->is_string()
                                 ? stored->get<std::string>()
                                 : std::string(kUntitledName);
    return "上次退出时有未保存的更改：" + name;
}

} // namespace zorvi::ui
