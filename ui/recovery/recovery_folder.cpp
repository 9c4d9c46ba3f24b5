/*
 * Keeps recovery copies of documents as files in one folder and later gathers those worth
 * offering. Collecting also cleans up: it deletes stale, corrupt and leftover files as it goes, so
 * it is more than a query. Each offer carries the path of its copy along with the contents.
 */
#include "ui/recovery/recovery_folder.hpp"

#include "host/files.hpp"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace zorvi::ui {
namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The modification time of the file at `path`; none when there is no file.
std::optional<std::int64_t> modifiedMs(const std::string& path) {
    const QFileInfo info(qt(path));
    if (!info.exists()) return std::nullopt;
    return info.lastModified().toMSecsSinceEpoch();
}

} // namespace

std::string defaultRecoveryFolder() {
    const QString chosen = qEnvironmentVariable("ZORVI_RECOVERY_DIR");
    // The environment variable wins when it is set and not empty. Otherwise the folder is
    // "recovery" in the directory part of the settings store's file name.
    if (!chosen.isEmpty()) return chosen.toStdString();
    const QSettings store(QStringLiteral("Zorvi"), QStringLiteral("Zorvi"));
    return (QFileInfo(store.fileName()).absolutePath() + QStringLiteral("/recovery")).toStdString();
}

std::string recoveryCopyPath(const std::string& folder, const std::string& docId) {
    return folder + "/" + recoveryFileName(docId);
}

void writeRecoveryCopy(const std::string& copyPath, const RecoveryRecord& record) {
    // Creates missing parent folders too, and does nothing when the folder exists.
    QDir().mkpath(QFileInfo(qt(copyPath)).absolutePath());
    host::write_file(copyPath, recoveryText(record));
}

void removeRecoveryCopy(const std::string& copyPath) {
    // The result is ignored, so removing a copy that is already gone is no error.
    QFile::remove(qt(copyPath));
}

std::vector<RecoveryOffer> collectRecoveryOffers(const std::string& folder) {
    const QDir dir(qt(folder));
    std::vector<RecoveryOffer> offers;
    // Names with a leading dot are hidden on Unix and would be missed without the Hidden flag. The
    // list is complete before the loop starts, so deleting files inside it does not disturb the
    // walk.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        const std::string name = entry.fileName().toStdString();
        const std::string path = entry.absoluteFilePath().toStdString();
        if (name.starts_with(".zorvi-save-")) {
            removeRecoveryCopy(path);
            continue;
        }
        // Files with other names are left alone, neither offered nor deleted.
        if (!isRecoveryFileName(name)) continue;
        std::optional<RecoveredCopy> copy;
        try {
            copy = readRecoveryText(host::read_file(path));
        } catch (const host::FileError&) {
            // Unreadable: as good as corrupt.
        }
        // The empty copy is tested first, since the rest dereferences it. The verdict gets no
        // modification time when the record names no file or that file no longer exists.
        if (!copy || recoveryVerdict(copy->record, copy->record.filePath
                                                       ? modifiedMs(*copy->record.filePath)
                                                       : std::nullopt) == RecoveryVerdict::Stale) {
            removeRecoveryCopy(path);
            continue;
        }
        offers.push_back({path, std::move(*copy)});
    }
    // Oldest copy first. The stable sort leaves copies with equal times in the name order of the
    // listing.
    std::stable_sort(offers.begin(), offers.end(), [](const auto& a, const auto& b) {
        return a.copy.record.writtenAtMs < b.copy.record.writtenAtMs;
    });
    return offers;
}

} // namespace zorvi::ui
