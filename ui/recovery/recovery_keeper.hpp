#pragma once
// Keeps a recovery copy of every document with unsaved edits: a few seconds
// after an edit the changed documents are written on a disk thread of their
// own, and a document that is saved or closed loses its copy.

#include "ui/platform/clock.hpp"
#include "ui/stores/document_store.hpp"

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <map>
#include <string>

namespace zorvi::ui {

inline constexpr std::chrono::milliseconds kRecoveryDelay{3000};

class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    // Copies go to `folder`, at most `delay` after the edit that made them due.
    RecoveryKeeper(DocumentStore& store, const Clock& clock, std::string folder,
                   std::chrono::milliseconds delay = kRecoveryDelay, QObject* parent = nullptr);
    // Waits for the disk work already asked for.
    ~RecoveryKeeper() override;

    // The document continues in the copy it was recovered from, which holds
    // its current project.
    void adopt(const std::string& docId, const std::string& copyPath);
    // The window closed with every document saved or its edits declined: no
    // copy is left behind.
    void removeAll();
    // Blocks until the disk thread has done what was asked of it so far.
    void waitForDisk();

private:
    struct Kept {
        std::string copyPath;
        Project written; // the project the copy holds
    };

    void follow();
    void writeDue();
    template <typename Work> void onDisk(Work work);

    DocumentStore& store_;
    const Clock& clock_;
    std::string folder_;
    std::map<std::string, Kept> kept_; // by document id
    QTimer timer_;
    QThreadPool disk_; // one thread, so writes and removals happen in the order asked
};

} // namespace zorvi::ui
