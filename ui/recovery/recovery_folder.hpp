#pragma once
// The folder of recovery copies on disk: where it lives, writing and removing
// one copy, and the copies found at start that are worth offering.

#include "ui/recovery/recovery_record.hpp"

#include <string>
#include <vector>

namespace zorvi::ui {

// $ZORVI_RECOVERY_DIR when set, else "recovery" beside the local store's file
// (on Linux $XDG_CONFIG_HOME/Zorvi/recovery, by default ~/.config/Zorvi/recovery).
std::string defaultRecoveryFolder();

// The copy's path in `folder`.
std::string recoveryCopyPath(const std::string& folder, const std::string& docId);

// Creates the folder when needed and replaces the copy through the host's
// atomic write (temporary file, flush, rename), so a reader finds the old copy
// or the new one, never a part. Throws host::FileError.
void writeRecoveryCopy(const std::string& copyPath, const RecoveryRecord& record);

// Nothing happens when it is gone already.
void removeRecoveryCopy(const std::string& copyPath);

struct RecoveryOffer {
    std::string copyPath;
    RecoveredCopy copy;
};

// Every copy in `folder` the verdict offers, oldest first. Copies that fail
// the check or are older than their file are removed, as are the temporary
// files of writes that never finished.
std::vector<RecoveryOffer> collectRecoveryOffers(const std::string& folder);

} // namespace zorvi::ui
