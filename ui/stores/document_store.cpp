/*
 * Holds the open documents and carries out what the user does to them: tabs, files, session, edits
 * and analysis. docs_ maps an id to its state, order_ lists the same ids in tab order, and
 * activeId_ names the one in front, empty when no tab is open; the three must change together.
 * Changes are announced with changed(), which also drives the delayed session write once
 * saveSession has been called. File and analysis work ends in later callbacks, which look their
 * document up again by id or path, because tabs may have been closed, switched or replaced
 * meanwhile.
 */
#include "ui/stores/document_store.hpp"

#include "ui/analysis/analysis_messages.hpp"
#include "ui/editing/operations.hpp"
#include "ui/interchange/mef_import.hpp"
#include "ui/model/project_file.hpp"
#include "ui/model/templates.hpp"
#include "ui/platform/promise.hpp"
#include "ui/platform/when_ready.hpp"
#include "ui/stores/analysis_limits.hpp"
#include "ui/stores/document_io.hpp"
#include "ui/stores/project_analysis.hpp"
#include "ui/stores/session.hpp"
#include "zorvi/engine/json.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>

namespace zorvi::ui {
namespace {

// Each changed() restarts the timer, so a burst is written once: changes at 0, 100 and 300 ms give
// one write at about 700 ms.
constexpr int kSessionDelayMs = 400;

FileOutcome cancelled() {
    return {FileOutcome::Status::Cancelled, {}};
}
FileOutcome failed(std::string message) {
    return {FileOutcome::Status::Failed, std::move(message)};
}

// What the analysis reads: a result stays true while these are unchanged (a
// save renames the document without changing its tree).
bool sameTree(const Project& a, const Project& b) {
    return a.topEventId == b.topEventId && a.nodes == b.nodes;
}

} // namespace

// Recent files are loaded at once, but tabs are not: restoreSession brings those back. The timer
// is only prepared here; nothing starts it until saveSession connects it.
DocumentStore::DocumentStore(StoreServices services, QObject* parent)
    : QObject(parent)
    , services_(services)
    , recentFiles_(loadRecentFiles(services.storage)) {
    sessionTimer_.setSingleShot(true);
    sessionTimer_.setInterval(kSessionDelayMs);
    connect(&sessionTimer_, &QTimer::timeout, this, &DocumentStore::writeSession);
}

// Null for an unknown id. The pointer looks into docs_, so it must not be kept past the closing of
// that tab.
const DocState* DocumentStore::doc(const std::string& docId) const {
    const auto found = docs_.find(docId);
    return found == docs_.end() ? nullptr : &found->second;
}

// ---- Tabs ----

void DocumentStore::addDocument(Project project, std::optional<std::string> filePath) {
    const std::string id = services_.ids.newId();
    DocState state;
    state.project = std::move(project);
    state.filePath = std::move(filePath);
    docs_.insert_or_assign(id, std::move(state));
    order_.push_back(id);
    // A new document always comes to the front; openRecovered relies on this to find the one it
    // has just added.
    activeId_ = id;
    emit changed();
}

// Compares the path text as stored, so two spellings of one location count as different files.
// Documents without a path, such as new tabs and imports, never match.
std::optional<std::string> DocumentStore::findByPath(const std::string& path) const {
    for (const std::string& id : order_) {
        const DocState& state = docs_.at(id);
        if (state.filePath == path) return id;
    }
    return std::nullopt;
}

void DocumentStore::pushRecent(const std::string& path) {
    const auto since = services_.clock.now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    // A double holds whole milliseconds exactly up to 2^53, far beyond present-day times. The ui::
    // prefix is needed to reach the free function, since this member has the same name.
    recentFiles_ = ui::pushRecent(recentFiles_, {path, static_cast<double>(ms)});
    storeRecentFiles(services_.storage, recentFiles_);
    emit changed();
}

void DocumentStore::newTab() {
    addDocument(createBlankProject(kUntitledName, isoTimestamp(services_.clock.now())),
                std::nullopt);
}

// On failure the message in the result is dropped and no tab is added; the caller learns only that
// it did not work.
bool DocumentStore::newFromTemplate(const std::string& key) {
    ProjectResult created = createFromTemplate(key, isoTimestamp(services_.clock.now()));
    Project* project = std::get_if<Project>(&created);
    if (!project) return false;
    addDocument(std::move(*project), std::nullopt);
    return true;
}

QFuture<FileOutcome> DocumentStore::openTab() {
    auto promise = startedPromise<FileOutcome>();
    // The outer optional is empty when the dialog's future ended without an answer, the inner one
    // when the user cancelled. Both count as cancelled; a chosen path goes on to openPath, whose
    // outcome answers this promise.
    whenReady(chooseProjectToOpen(services_.dialogs), this,
              [this, promise](std::optional<std::optional<std::string>> chosen) {
                  if (!chosen || !*chosen) return answer(*promise, cancelled());
                  whenReady(openPath(**chosen), this,
                            [promise](std::optional<FileOutcome> outcome) {
                                answer(*promise, outcome.value_or(failed("no answer")));
                            });
              });
    return promise->future();
}

// Lists the path in opening_ for as long as the read runs, then hands the outcome to `then`. The
// path leaves the list, with its own changed(), before `then` adds a tab. Two reads of one path
// list it twice, and each end removes one entry, so it stays listed until both are done. The erase
// needs its entry to be present, so nothing else may remove it.
template <class Then>
void DocumentStore::whileOpening(const std::string& path, const QFuture<ProjectResult>& reading,
                                 Then then) {
    opening_.push_back(path);
    emit changed();
    whenReady(reading, this,
              [this, path, then = std::move(then)](std::optional<ProjectResult> read) mutable {
                  opening_.erase(std::find(opening_.begin(), opening_.end(), path));
                  emit changed();
                  then(std::move(read));
              });
}

QFuture<FileOutcome> DocumentStore::openPath(const std::string& path) {
    // Imports skip the search for an open tab: they carry no path to match, so importing one file
    // twice gives two tabs.
    if (mef::isMefPath(path)) {
        auto promise = startedPromise<FileOutcome>();
        whileOpening(path,
                     importProjectAt(services_.commands, path, isoTimestamp(services_.clock.now())),
                     [this, promise](std::optional<ProjectResult> read) {
                         if (!read) return answer(*promise, failed("no answer"));
                         if (auto* message = std::get_if<std::string>(&*read))
                             return answer(*promise, failed(*message));
                         // Without a path, the first save asks for a file instead of writing
                         // project text over the imported model. For the same reason the import is
                         // not added to the recent files.
                         addDocument(std::get<Project>(std::move(*read)), std::nullopt);
                         answer(*promise, FileOutcome{});
                     });
        return promise->future();
    }
    // A file that is already open is only brought to the front. It is not read again, so unsaved
    // edits in its tab stay.
    if (const auto open = findByPath(path)) {
        switchTab(*open);
        return readyFuture(FileOutcome{});
    }
    auto promise = startedPromise<FileOutcome>();
    whileOpening(path, readProjectAt(services_.commands, path),
                 [this, promise, path](std::optional<ProjectResult> read) {
                     if (!read) return answer(*promise, failed("no answer"));
                     if (auto* message = std::get_if<std::string>(&*read))
                         return answer(*promise, failed(*message));
                     // Another open of the same file may have finished first.
                     if (const auto open = findByPath(path)) {
                         switchTab(*open);
                     } else {
                         addDocument(std::get<Project>(std::move(*read)), path);
                         pushRecent(path);
                     }
                     answer(*promise, FileOutcome{});
                 });
    return promise->future();
}

// Like openPath for a project file, but the answer is a plain bool, and a file that cannot be read
// or checked leaves the recent list.
QFuture<bool> DocumentStore::openRecent(const std::string& path) {
    if (const auto open = findByPath(path)) {
        switchTab(*open);
        return readyFuture(true);
    }
    auto promise = startedPromise<bool>();
    whileOpening(path, readProjectAt(services_.commands, path),
                 [this, promise, path](std::optional<ProjectResult> read) {
                     if (!read || !std::holds_alternative<Project>(*read)) {
                         // The failure reason is not looked at: an empty answer, a host message
                         // and a refused text all remove the entry. The shorter list is stored at
                         // once, so the entry stays away after a restart.
                         std::erase_if(recentFiles_, [&path](const RecentEntry& entry) {
                             return entry.path == path;
                         });
                         storeRecentFiles(services_.storage, recentFiles_);
                         emit changed();
                         return answer(*promise, false);
                     }
                     // Another open of the same file may have finished first.
                     if (const auto open = findByPath(path)) {
                         switchTab(*open);
                     } else {
                         addDocument(std::get<Project>(std::move(*read)), path);
                         pushRecent(path);
                     }
                     answer(*promise, true);
                 });
    return promise->future();
}

std::string DocumentStore::openRecovered(Project project, std::optional<std::string> filePath) {
    const std::optional<std::string> open = filePath ? findByPath(*filePath) : std::nullopt;
    // project and filePath are moved from only when no tab has this path; otherwise they are still
    // whole for the replacement below.
    if (!open) addDocument(std::move(project), std::move(filePath));
    DocState& state = docs_.at(open.value_or(activeId_));
    if (open) {
        dropCompute(*open); // an analysis of the replaced contents is dropped
        // Starting from a fresh state also clears the old contents' result, selection, undo steps
        // and computing flag, none of which fit the recovered tree.
        state = DocState{};
        state.project = std::move(project);
        state.filePath = std::move(filePath);
        activeId_ = *open;
    }
    // Recovered contents count as unsaved even when they have a path. addDocument has already
    // signalled by now, so the flag needs a changed() of its own.
    state.dirty = true;
    emit changed();
    return activeId_;
}

QFuture<FileOutcome> DocumentStore::saveProject() {
    const DocState* state = active();
    if (!state) return readyFuture(cancelled());
    // A file the check refuses could never be opened again.
    if (auto refusal = checkSavable(state->project)) return readyFuture(failed(*refusal));
    // Copied, because the user may switch tabs while the dialog is open or the write runs; the
    // callback must update this document and not the active one.
    const std::string docId = activeId_;
    auto promise = startedPromise<FileOutcome>();
    whenReady(
        saveProjectFile(services_.dialogs, services_.commands, state->project, state->filePath),
        this, [this, promise, docId](std::optional<SaveOutcome> outcome) {
            if (!outcome) return answer(*promise, failed("no answer"));
            if (std::holds_alternative<SaveCancelled>(*outcome))
                return answer(*promise, cancelled());
            if (const auto* failure = std::get_if<SaveFailed>(&*outcome))
                return answer(*promise, failed(failure->message));
            const std::string path = std::get<SavedTo>(*outcome).path;
            // The saved document, wherever the user is now; not an edit.
            const auto saved = docs_.find(docId);
            // The tab may have been closed meanwhile. The file was written all the same, so it
            // still enters the recent files and the outcome is a success.
            if (saved != docs_.end()) {
                DocState& doc = saved->second;
                doc.filePath = path;
                doc.dirty = false;
                // The same name that was written into the file, so the open document and its file
                // agree.
                doc.project.meta["name"] = displayNameOf(path);
            }
            pushRecent(path);
            answer(*promise, FileOutcome{});
        });
    return promise->future();
}

// The id is taken by value: a caller may pass a reference to an element of order_, which the erase
// below would invalidate.
void DocumentStore::closeTab(std::string docId) {
    // Sent before anything is removed, so that listeners can still look the document up.
    emit closing(docId);
    const auto position = std::find(order_.begin(), order_.end(), docId);
    if (position == order_.end()) return;
    const auto index = static_cast<std::size_t>(position - order_.begin());
    order_.erase(position);
    docs_.erase(docId);
    dropCompute(docId);
    if (order_.empty())
        activeId_.clear();
    else if (activeId_ == docId)
        activeId_ = order_[std::min(index, order_.size() - 1)];
    emit changed();
}

void DocumentStore::switchTab(const std::string& docId) {
    if (!docs_.contains(docId) || activeId_ == docId) return;
    activeId_ = docId;
    emit changed();
}

// `to` is the tab's final index, counted after it has been taken out: in A, B, C, D, moving 0 to 2
// gives B, C, A, D. Indexes out of range are ignored.
void DocumentStore::reorderTabs(int from, int to) {
    const int count = static_cast<int>(order_.size());
    if (from == to || from < 0 || to < 0 || from >= count || to >= count) return;
    std::string moved = std::move(order_[static_cast<std::size_t>(from)]);
    order_.erase(order_.begin() + from);
    order_.insert(order_.begin() + to, std::move(moved));
    emit changed();
}

// ---- Session ----

void DocumentStore::saveSession() {
    // From here on changes are stored; the unique connection keeps repeated calls from adding
    // more. restoreSession signals changed() while it reads, so calling this before it finishes
    // lets the timer store the tabs open at that moment.
    connect(this, &DocumentStore::changed, &sessionTimer_, qOverload<>(&QTimer::start),
            Qt::UniqueConnection);
}

void DocumentStore::flushSession() {
    // An active timer means a change is waiting to be written. Otherwise there is nothing new to
    // store.
    if (!sessionTimer_.isActive()) return;
    sessionTimer_.stop();
    writeSession();
}

void DocumentStore::writeSession() {
    // Nothing to do about a failed write: the session is a convenience.
    services_.storage.set(kSessionKey, sessionJson(sessionRecordOf(docs_, order_, activeId_)));
}

// The progress of one restore, shared from each read's callback to the next and freed when the
// last one lets go. Files that could be read gather here, and the tabs are replaced in one step at
// the end.
struct DocumentStore::Restore {
    std::set<std::string> noted; // the documents open when the restore began
    SessionRecord record;
    std::size_t next = 0;
    std::vector<std::pair<Project, std::string>> read;
    QPromise<void> promise;
};

QFuture<void> DocumentStore::restoreSession() {
    auto record = parseSession(services_.storage.get(kSessionKey));
    // With no usable record the open tabs stay as they are and the future is already finished.
    if (!record) return readyFuture();
    auto restore = std::make_shared<Restore>();
    restore->noted = {order_.begin(), order_.end()};
    restore->record = std::move(*record);
    restore->promise.start();
    QFuture<void> future = restore->promise.future();
    continueRestore(std::move(restore));
    return future;
}

void DocumentStore::continueRestore(std::shared_ptr<Restore> restore) {
    // One file after another, skipping those that cannot be read.
    if (restore->next < restore->record.paths.size()) {
        // The index advances before the read starts, so a file that fails is passed over and not
        // tried again.
        const std::string path = restore->record.paths[restore->next++];
        whileOpening(path, readProjectAt(services_.commands, path),
                     [this, restore, path](std::optional<ProjectResult> read) {
                         if (read && std::holds_alternative<Project>(*read))
                             restore->read.emplace_back(std::get<Project>(std::move(*read)), path);
                         continueRestore(restore);
                     });
        return;
    }
    // A tab opened while the files were being read has an id that was not noted. Its presence
    // makes the restore give up what it has read, since replacing the tabs would discard the
    // user's document.
    const bool userOpened = std::any_of(
        order_.begin(), order_.end(), [&](const auto& id) { return !restore->noted.contains(id); });
    if (!restore->read.empty() && !userOpened) {
        // Listeners hear of each old tab while its state still exists. Only then are the maps
        // cleared and running analyses dropped, so that no late outcome is taken for a restored
        // document.
        for (const std::string& id : order_) emit closing(id);
        docs_.clear();
        order_.clear();
        while (!latestCompute_.empty()) dropCompute(latestCompute_.begin()->first);
        for (auto& [project, path] : restore->read) {
            const std::string id = services_.ids.newId();
            DocState state;
            state.project = std::move(project);
            state.filePath = path;
            docs_.insert_or_assign(id, std::move(state));
            order_.push_back(id);
        }
        // Files may have been skipped, so the recorded index is resolved against the number of
        // tabs that came back. The check above guarantees at least one.
        activeId_ = order_[restoredActiveIndex(restore->record.activeIndex, order_.size())];
        emit changed();
    }
    // Reached whether or not the tabs were replaced, so a waiting caller always gets an end.
    restore->promise.finish();
}

// ---- Editing ----

bool DocumentStore::commitOn(const std::string& docId, const Operation& op) {
    const auto found = docs_.find(docId);
    if (found == docs_.end()) return false;
    // commit gives the whole next state, or nothing when the operation does not apply. In that
    // case the document stays as it was and no signal is sent.
    auto next = commit(found->second, op);
    if (!next) return false;
    found->second = std::move(*next);
    emit changed();
    return true;
}

void DocumentStore::selectPath(std::optional<std::vector<std::string>> path) {
    const auto found = docs_.find(activeId_);
    if (found == docs_.end()) return;
    // Set on the state directly, as the display mode is, because a selection is not an operation
    // on the project.
    found->second.selectedPath = std::move(path);
    emit changed();
}

void DocumentStore::addChild(const std::string& parentId, NodeKind kind) {
    // The lambda copies its arguments, so the operation does not depend on the caller's strings.
    // ui:: names the free function, which this member's name would otherwise hide; the edits below
    // follow the same pattern.
    commitActive([=](const Project& p) { return ui::addChild(p, parentId, kind); });
}

void DocumentStore::deleteNode(const std::string& id) {
    commitActive(actions::deleteNode(id));
}

void DocumentStore::rename(const std::string& id, const std::string& label) {
    commitActive([=](const Project& p) { return ui::rename(p, id, label); });
}

void DocumentStore::setProb(const std::string& id, std::optional<double> prob,
                            std::optional<Json> source) {
    commitActive([=](const Project& p) { return ui::setProb(p, id, prob, source); });
}

void DocumentStore::setGateType(const std::string& id, GateType type, std::optional<double> k) {
    commitActive([=](const Project& p) { return ui::setGateType(p, id, type, k); });
}

void DocumentStore::unlinkAt(const std::vector<std::string>& path) {
    // Not every path yields an operation; without one nothing is committed.
    if (auto op = actions::unlinkAt(path)) commitActive(*op);
}

void DocumentStore::deleteEverywhere(const std::string& id) {
    commitActive(actions::deleteEverywhere(id));
}

void DocumentStore::link(const std::string& parentId, const std::string& childId) {
    commitActive([=](const Project& p) { return ui::link(p, parentId, childId); });
}

void DocumentStore::moveAt(const std::vector<std::string>& path, const std::string& newParentId) {
    if (auto op = actions::moveAt(path, newParentId)) commitActive(*op);
}

void DocumentStore::addCondition(const std::string& gateId) {
    commitActive([=](const Project& p) { return ui::addCondition(p, gateId); });
}

void DocumentStore::removeCondition(const std::string& gateId) {
    commitActive([=](const Project& p) { return ui::removeCondition(p, gateId); });
}

void DocumentStore::toggleBreak(const std::string& id) {
    const DocState* state = active();
    if (!state) return;
    // An operation sees only the project, while the display mode belongs to the document's state,
    // so it is read here and captured.
    const DisplayMode mode = state->displayMode;
    commitActive([=](const Project& p) { return ui::toggleBreak(p, id, mode); });
}

void DocumentStore::moveBreak(const std::string& id, double x, double y) {
    commitActive([=](const Project& p) { return ui::moveBreak(p, id, x, y); });
}

void DocumentStore::arrangeBreaks(const BlockPositions& positions) {
    commitActive([=](const Project& p) { return ui::arrangeBreaks(p, positions); });
}

void DocumentStore::applyAgentProject(const std::string& docId, const Project& project) {
    // Goes to the document named by the caller, which need not be the active one: the user may
    // have moved to another tab.
    commitOn(docId, actions::applyAgentProject(project));
}

void DocumentStore::undo() {
    const auto found = docs_.find(activeId_);
    if (found == docs_.end()) return;
    // As with a commit, the whole state is replaced, or left alone without a signal when there is
    // no step to take back.
    auto next = ui::undo(found->second);
    if (!next) return;
    found->second = std::move(*next);
    emit changed();
}

void DocumentStore::redo() {
    const auto found = docs_.find(activeId_);
    if (found == docs_.end()) return;
    auto next = ui::redo(found->second);
    if (!next) return;
    found->second = std::move(*next);
    emit changed();
}

void DocumentStore::setDisplayMode(DisplayMode mode) {
    const auto found = docs_.find(activeId_);
    if (found == docs_.end() || found->second.displayMode == mode) return;
    found->second.displayMode = mode;
    emit changed();
}

void DocumentStore::toggleDisplayMode() {
    const DocState* state = active();
    if (!state) return;
    setDisplayMode(state->displayMode == DisplayMode::Full ? DisplayMode::Transfer
                                                           : DisplayMode::Full);
}

// ---- Analysis ----

QFuture<void> DocumentStore::compute(std::optional<std::string> docId) {
    const std::string id = docId.value_or(activeId_);
    const auto found = docs_.find(id);
    if (found == docs_.end()) return readyFuture();
    // The ticket tells runs of the same document apart: finishCompute accepts an outcome only if
    // its ticket is still the one in latestCompute_.
    const std::uint64_t ticket = ++computeCount_;
    dropCompute(id); // an earlier analysis still running is superseded
    engine::AnalyzeOptions options;
    options.memory_limit = analysisMemoryLimit(services_.storage);
    // One flag with two holders: the options carry it into the analysis, and the entry in
    // latestCompute_ lets cancelCompute set it later.
    const auto cancel = std::make_shared<std::atomic<bool>>(false);
    options.cancel = cancel;
    latestCompute_[id] = RunningCompute{ticket, cancel};
    DocState& state = found->second;
    state.computing = true;
    state.computeError.reset();
    emit changed();

    // A snapshot of what is analysed. The user can go on editing, and finishCompute compares this
    // copy with the tree as it is then.
    const Project analysed = state.project;
    auto promise = startedPromise<void>();
    whenReady(analyzeProject(analysed, std::move(options)), this,
              [this, id, ticket, analysed, promise](std::optional<ProjectAnalysis> outcome) {
                  if (!outcome)
                      finishCompute(id, ticket, analysed, nullptr,
                                    analysisMessages(Json("no answer")));
                  else if (outcome->result)
                      finishCompute(id, ticket, analysed, std::move(outcome->result), std::nullopt);
                  else if (const DocState* now = doc(id); outcome->cancelled && now && now->result)
                      // A stopped run leaves the last result of the tree in place.
                      finishCompute(id, ticket, analysed, now->result, std::nullopt);
                  else
                      finishCompute(id, ticket, analysed, nullptr, std::move(outcome->errors));
                  // Finished even if the outcome was stale or an error: the future says only that
                  // the run is over, and the outcome itself is in the document's state.
                  promise->finish();
              });
    return promise->future();
}

// Only asks the run to stop. The entry stays, so the outcome is still accepted and finishCompute
// clears the computing flag.
void DocumentStore::cancelCompute(const std::string& docId) {
    if (const auto running = latestCompute_.find(docId); running != latestCompute_.end())
        running->second.cancel->store(true);
}

// Also forgets the run, so whatever it still delivers is ignored and will not clear the computing
// flag. The caller must settle that flag: compute sets it for the new run, setAnalysis clears it,
// and the others replace or remove the state.
void DocumentStore::dropCompute(const std::string& docId) {
    cancelCompute(docId);
    latestCompute_.erase(docId);
}

void DocumentStore::finishCompute(const std::string& docId, std::uint64_t ticket,
                                  const Project& analysed,
                                  std::shared_ptr<const engine::AnalyzeResult> result,
                                  std::optional<std::vector<std::string>> computeError) {
    const auto found = docs_.find(docId);
    const auto latest = latestCompute_.find(docId);
    // Say run 1 is replaced by run 2: when 1 reports, the entry holds ticket 2, so the outcome is
    // ignored and the document keeps computing for run 2. A closed document or a dropped run ends
    // here too.
    if (found == docs_.end() || latest == latestCompute_.end() || latest->second.ticket != ticket)
        return;
    latestCompute_.erase(latest);
    DocState& state = found->second;
    state.computing = false;
    // If the tree was edited during the run, neither result nor error describes it any more, so
    // both are discarded. The run is over all the same, which is why the flag is cleared before
    // this test.
    if (sameTree(state.project, analysed)) {
        state.result = std::move(result);
        state.computeError = std::move(computeError);
    }
    emit changed();
}

// Takes a result produced elsewhere. Unlike finishCompute it does not compare trees, so the caller
// must pass one that belongs to the document's current tree.
void DocumentStore::setAnalysis(const std::string& docId,
                                std::shared_ptr<const engine::AnalyzeResult> result,
                                std::optional<std::vector<std::string>> computeError) {
    const auto found = docs_.find(docId);
    if (found == docs_.end()) return;
    dropCompute(docId); // a compute still running is superseded
    DocState& state = found->second;
    state.result = std::move(result);
    state.computeError = std::move(computeError);
    state.computing = false;
    emit changed();
}

} // namespace zorvi::ui
