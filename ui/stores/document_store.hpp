#pragma once
// The open documents: one editing state per tab, the tab order, the active
// document and the recent-files list, with every action that changes them.
// Widgets observe `changed` and read the state; nothing else keeps a copy.
//
// Actions that wait for a dialog, a file or an analysis return a future and
// never block: other actions may run meanwhile, so each outcome is applied to
// the document it was started for, if that is still open.

#include "host/command_table.hpp"
#include "ui/editing/break_operations.hpp"
#include "ui/editing/doc_state.hpp"
#include "ui/model/project_result.hpp"
#include "ui/model/recent_files.hpp"
#include "ui/platform/clock.hpp"
#include "ui/platform/file_dialogs.hpp"
#include "ui/platform/id_source.hpp"
#include "ui/platform/key_value_store.hpp"

#include <QFuture>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui {

// What reaches the outside world, each replaceable in tests.
struct StoreServices {
    const host::CommandTable& commands; // read_file, write_file
    FileDialogs& dialogs;
    KeyValueStore& storage;
    const Clock& clock;
    IdSource& ids;
};

// How opening or saving through a dialog ended. `Failed` carries the message of
// the file check, the JSON parser or the host; the documents are as before.
struct FileOutcome {
    enum class Status { Done, Cancelled, Failed };
    Status status = Status::Done;
    std::string message;

    bool done() const { return status == Status::Done; }
};

class DocumentStore : public QObject {
    Q_OBJECT

public:
    // Reads the recent-files list from the storage.
    explicit DocumentStore(StoreServices services, QObject* parent = nullptr);

    // ---- State ----
    const std::map<std::string, DocState>& docs() const { return docs_; }
    const std::vector<std::string>& order() const { return order_; }
    const std::string& activeId() const { return activeId_; }
    const std::vector<RecentEntry>& recentFiles() const { return recentFiles_; }
    // The files being read and checked, in the order asked for (a large file
    // takes longer than a frame; the tab bar shows them meanwhile).
    const std::vector<std::string>& openingPaths() const { return opening_; }
    // Null when not open.
    const DocState* doc(const std::string& docId) const;
    // The active document's state; null when no document is open.
    const DocState* active() const { return doc(activeId_); }

    // ---- Tabs ----
    void newTab();
    // False (and nothing opens) for an unknown key.
    bool newFromTemplate(const std::string& key);
    QFuture<FileOutcome> openTab();
    // Opens the file at `path` as openTab does once a file is chosen (or
    // switches to its tab when it is open already). A MEF file (.xml) is
    // imported as a new unsaved document that is not bound to the file, so
    // that saving asks for a .zorvi name and never writes over the XML.
    QFuture<FileOutcome> openPath(const std::string& path);
    // True when the document is open afterwards; a file that cannot be read is
    // dropped from the recent files instead of reported.
    QFuture<bool> openRecent(const std::string& path);
    // A document recovered after a crash: open, active and dirty, bound to
    // `filePath` when it had one (replacing that file's tab if it is open).
    // Returns its id.
    std::string openRecovered(Project project, std::optional<std::string> filePath);
    // Writes the active document back to its file, or asks for one. A document
    // the file check would refuse is not written: Failed with the reason.
    QFuture<FileOutcome> saveProject();
    // Does not ask about unsaved changes; the caller does. By value: callers
    // pass ids out of `order()`, which this changes.
    void closeTab(std::string docId);
    void switchTab(const std::string& docId);
    void reorderTabs(int from, int to);

    // ---- Session ----
    // From now on, 400 ms after the last change, the open files are remembered.
    void saveSession();
    // Writes a session change still waiting for its timer now (the window closes).
    void flushSession();
    // Reopens the remembered files, unless the user opened a document meanwhile.
    QFuture<void> restoreSession();

    // ---- Editing (the active document unless a document id is named) ----
    void selectPath(std::optional<std::vector<std::string>> path);
    void addChild(const std::string& parentId, NodeKind kind);
    void deleteNode(const std::string& id);
    void rename(const std::string& id, const std::string& label);
    void setProb(const std::string& id, std::optional<double> prob,
                 std::optional<Json> source = std::nullopt);
    void setGateType(const std::string& id, GateType type, std::optional<double> k = {});
    void unlinkAt(const std::vector<std::string>& path);
    void deleteEverywhere(const std::string& id);
    void link(const std::string& parentId, const std::string& childId);
    void moveAt(const std::vector<std::string>& path, const std::string& newParentId);
    void addCondition(const std::string& gateId);
    void removeCondition(const std::string& gateId);
    void toggleBreak(const std::string& id);
    void moveBreak(const std::string& id, double x, double y);
    void arrangeBreaks(const BlockPositions& positions);
    void applyAgentProject(const std::string& docId, const Project& project);
    void undo();
    void redo();
    void setDisplayMode(DisplayMode mode);
    void toggleDisplayMode();

    // ---- Analysis ----
    // Analyses the document on a worker thread. The outcome is dropped when the
    // document was closed meanwhile, or when a later compute or setAnalysis
    // superseded it. When the document changed meanwhile (edit, undo, redo) the
    // outcome describes a document no longer shown: it is discarded and
    // `computing` cleared, so the document reads as not yet analysed.
    QFuture<void> compute(std::optional<std::string> docId = std::nullopt);
    // Stops the document's running analysis: it ends with the message that
    // it was cancelled. Nothing happens when none runs.
    void cancelCompute(const std::string& docId);
    void setAnalysis(const std::string& docId, std::shared_ptr<const engine::AnalyzeResult> result,
                     std::optional<std::vector<std::string>> computeError);

signals:
    void changed();
    // Before a tab closes (also for an id that is not open): work running for
    // the document, such as the assistant's, stops.
    void closing(const std::string& docId);

private:
    void addDocument(Project project, std::optional<std::string> filePath);
    // Runs `then` with what `reading` gives, listing `path` among the files
    // being opened until then.
    template <class Then>
    void whileOpening(const std::string& path, const QFuture<ProjectResult>& reading, Then then);
    // The open document with that file, or none.
    std::optional<std::string> findByPath(const std::string& path) const;
    void pushRecent(const std::string& path);
    bool commitOn(const std::string& docId, const Operation& op);
    bool commitActive(const Operation& op) { return commitOn(activeId_, op); }
    void writeSession();
    struct Restore;
    void continueRestore(std::shared_ptr<Restore> restore);
    // Forgets the document's running analysis, which stops.
    void dropCompute(const std::string& docId);
    // Applies an analysis outcome if it is still wanted (see compute).
    void finishCompute(const std::string& docId, std::uint64_t ticket, const Project& analysed,
                       std::shared_ptr<const engine::AnalyzeResult> result,
                       std::optional<std::vector<std::string>> computeError);

    StoreServices services_;
    std::map<std::string, DocState> docs_;
    std::vector<std::string> order_;
    std::string activeId_;
    std::vector<RecentEntry> recentFiles_;
    std::vector<std::string> opening_;
    // The latest analysis asked for each open document; older ones are stale.
    // The analysis each document waits for, with the flag that stops it.
    struct RunningCompute {
        std::uint64_t ticket;
        std::shared_ptr<std::atomic<bool>> cancel;
    };
    std::map<std::string, RunningCompute> latestCompute_;
    std::uint64_t computeCount_ = 0;
    QTimer sessionTimer_;
};

} // namespace zorvi::ui
