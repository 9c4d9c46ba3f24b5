#include "ui/recovery/recovery_keeper.hpp"

#include "host/files.hpp"
#include "ui/model/project_file.hpp"
#include "ui/recovery/recovery_folder.hpp"

#include <utility>

namespace zorvi::ui {

RecoveryKeeper::RecoveryKeeper(DocumentStore& store, const Clock& clock, std::string folder,
                               std::chrono::milliseconds delay, QObject* parent)
    : QObject(parent)
    , store_(store)
    , clock_(clock)
    , folder_(std::move(folder)) {
    disk_.setMaxThreadCount(1);
    timer_.setSingleShot(true);
    timer_.setInterval(delay);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::writeDue);
    connect(&store_, &DocumentStore::changed, this, &RecoveryKeeper::follow);
}

RecoveryKeeper::~RecoveryKeeper() {
    disk_.waitForDone();
}

template <typename Work> void RecoveryKeeper::onDisk(Work work) {
    disk_.start(std::move(work));
}

void RecoveryKeeper::adopt(const std::string& docId, const std::string& copyPath) {
    const DocState* state = store_.doc(docId);
    if (!state) return;
    const auto kept = kept_.find(docId);
    if (kept != kept_.end() && kept->second.copyPath != copyPath)
        onDisk([path = kept->second.copyPath] { removeRecoveryCopy(path); });
    kept_.insert_or_assign(docId, Kept{copyPath, state->project});
}

void RecoveryKeeper::removeAll() {
    timer_.stop();
    for (const auto& [id, kept] : kept_)
        onDisk([path = kept.copyPath] { removeRecoveryCopy(path); });
    kept_.clear();
    waitForDisk();
}

void RecoveryKeeper::waitForDisk() {
    disk_.waitForDone();
}

void RecoveryKeeper::follow() {
    // Saved or closed: the file, or the user's choice, stands for the edits now.
    for (auto it = kept_.begin(); it != kept_.end();) {
        const DocState* state = store_.doc(it->first);
        if (state && state->dirty) {
            ++it;
            continue;
        }
        onDisk([path = it->second.copyPath] { removeRecoveryCopy(path); });
        it = kept_.erase(it);
    }
    // Throttled rather than postponed by every edit, so that steady editing
    // still leaves a copy at most one delay old.
    if (timer_.isActive()) return;
    for (const auto& [id, state] : store_.docs()) {
        const auto kept = kept_.find(id);
        if (state.dirty && (kept == kept_.end() || !(kept->second.written == state.project))) {
            timer_.start();
            return;
        }
    }
}

void RecoveryKeeper::writeDue() {
    const auto since = clock_.now().time_since_epoch();
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    for (const auto& [id, state] : store_.docs()) {
        if (!state.dirty) continue;
        auto kept = kept_.find(id);
        if (kept != kept_.end() && kept->second.written == state.project) continue;
        if (kept == kept_.end())
            kept = kept_.emplace(id, Kept{recoveryCopyPath(folder_, id), state.project}).first;
        else
            kept->second.written = state.project;
        // The text is made on the disk thread too: a large tree takes a while.
        onDisk([path = kept->second.copyPath, file = state.filePath, now, project = state.project] {
            try {
                writeRecoveryCopy(path, RecoveryRecord{file, now, projectToJson(project)});
            } catch (const host::FileError&) {
                // A copy that cannot be written is a lost convenience, not an error to show.
            }
        });
    }
}

} // namespace zorvi::ui
