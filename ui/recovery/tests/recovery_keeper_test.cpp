// The keeper against a real folder: an edit leaves a copy once the delay has
// passed, and saving, closing or a clean exit takes it away again.
#include "tests/support/store_fixture.hpp"
#include "ui/recovery/recovery_folder.hpp"
#include "ui/recovery/recovery_keeper.hpp"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

namespace zorvi::ui::testing {
namespace {

// Much shorter than the default of 3000 ms; the waits below are derived from it.
constexpr std::chrono::milliseconds kDelay{150};

class RecoveryKeeperTest : public StoreTest {
protected:
    QTemporaryDir dir;
    std::string folder = (dir.path() + "/recovery").toStdString();
    // Declared last so that it is destroyed first: its destructor waits for outstanding disk work
    // before dir deletes the directory underneath.
    RecoveryKeeper keeper{*store, clock, folder, kDelay};

    void SetUp() override {
        // The keeper is already connected to the store here, so it follows the document from its
        // opening.
        files.files["/p/A.zorvi"] = fileText({"T or X1", "X1 0.5"}, "A");
        open("/p/A.zorvi");
    }

    std::vector<std::string> copies() const {
        std::vector<std::string> names;
        for (const QString& name :
             QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden))
            names.push_back(name.toStdString());
        return names;
    }

    // Runs the event loop past the delay, then lets the disk thread finish.
    void settle() {
        // The timer fires only while the event loop runs, so a plain sleep would not do. The extra
        // 100 ms is slack, and the disk wait comes second because the write is queued only when
        // the timer fires.
        QTest::qWait(static_cast<int>(kDelay.count()) + 100);
        keeper.waitForDisk();
    }

    // None both when the file cannot be opened and when its text fails the check, so a passing
    // ASSERT_TRUE also shows the copy is readable.
    std::optional<RecoveredCopy> copyOf(const std::string& docId) const {
        QFile file(QString::fromStdString(recoveryCopyPath(folder, docId)));
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        return readRecoveryText(file.readAll().toStdString());
    }
};

TEST_F(RecoveryKeeperTest, EditLeavesACopyAfterTheDelayAndSavingRemovesIt) {
    const std::string id = store->activeId();
    store->rename("X1", "阀门失效");
    // The event loop has not run since the edit, so the timer cannot have fired; this wait would
    // bring out a write queued directly by the edit.
    keeper.waitForDisk();
    EXPECT_TRUE(copies().empty()) << "written before the delay";
    settle();
    auto copy = copyOf(id);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->record.filePath, "/p/A.zorvi");
    // The time comes from the clock handed to the keeper, which makes an exact comparison
    // possible.
    EXPECT_EQ(copy->record.writtenAtMs, kNowMs);
    EXPECT_EQ(copy->record.projectText, projectToJson(store->active()->project));

    // A later edit replaces the copy; an unchanged document is not written again.
    store->addChild("T", NodeKind::Basic);
    settle();
    copy = copyOf(id);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->record.projectText, projectToJson(store->active()->project));

    // Saving clears the dirty flag, and follow() queues the removal at once without the timer, so
    // waiting for the disk is enough.
    ASSERT_TRUE(wait(store->saveProject()).result().done());
    keeper.waitForDisk();
    EXPECT_TRUE(copies().empty());
}

// Two documents are followed at once, so each step also shows that the other one's copy is left
// alone.
TEST_F(RecoveryKeeperTest, ClosingADirtyTabRemovesItsCopyAndUntitledDocumentsAreKept) {
    const std::string fileId = store->activeId();
    store->rename("X1", "泵");
    store->newTab();
    const std::string untitledId = store->activeId();
    settle();
    // A blank new document has nothing to recover.
    EXPECT_EQ(copies(), std::vector<std::string>{recoveryFileName(fileId)});
    // This edit makes the untitled document dirty, and its copy is written with a null path in the
    // header.
    store->addChild(store->active()->project.topEventId, NodeKind::Basic);
    settle();
    ASSERT_TRUE(copyOf(fileId));
    const auto untitled = copyOf(untitledId);
    ASSERT_TRUE(untitled);
    EXPECT_FALSE(untitled->record.filePath);
    EXPECT_EQ(untitled->record.projectText, projectToJson(store->active()->project));

    // The store no longer knows the id, which follow() treats like a saved document: the entry is
    // dropped and its copy removed.
    store->closeTab(fileId); // the user declined to save
    keeper.waitForDisk();
    EXPECT_EQ(copies(), std::vector<std::string>{recoveryFileName(untitledId)});

    // The untitled document is still dirty, yet its copy goes too. removeAll() waits for the disk
    // itself, so no further wait is needed.
    keeper.removeAll(); // the window closed cleanly
    EXPECT_TRUE(copies().empty());
}

// Edits arrive about every 20 ms for 450 ms, three times the delay. A timer restarted by each edit
// would never fire in that time; one left running fires after about 150 ms.
TEST_F(RecoveryKeeperTest, SteadyEditingStillWritesWithinTheDelay) {
    const std::string id = store->activeId();
    QElapsedTimer editing;
    editing.start();
    int n = 0;
    while (editing.elapsed() < 3 * kDelay.count()) {
        // A new name each round keeps the project different from the one last written.
        store->rename("X1", "e" + std::to_string(++n));
        QTest::qWait(20);
    }
    // Not settle(): its quiet period would let even a postponed write happen, and the test would
    // pass wrongly.
    keeper.waitForDisk();
    EXPECT_TRUE(copyOf(id)) << "every edit postponed the copy";
}

TEST_F(RecoveryKeeperTest, AdoptedCopyIsRemovedWhenTheRecoveredDocumentIsSaved) {
    // The name deliberately differs from the one the document's id would give, so the listing
    // shows which path the keeper uses.
    const std::string copyPath = recoveryCopyPath(folder, "earlier-run");
    writeRecoveryCopy(copyPath, {"/p/A.zorvi", 1, fileText({"T or X1 X2", "X1", "X2"}, "A")});
    auto offer = readRecoveryText(
        recoveryText({"/p/A.zorvi", 1, fileText({"T or X1 X2", "X1", "X2"}, "A")}));
    ASSERT_TRUE(offer);
    const std::string id = store->openRecovered(offer->project, "/p/A.zorvi");
    // Records the recovered project as already written, so when the timer fires writeDue() finds
    // nothing new and makes no second copy under the document's own id.
    keeper.adopt(id, copyPath);
    EXPECT_EQ(store->order().size(), 1u) << "the file's tab takes the recovered contents";
    EXPECT_TRUE(store->active()->dirty);
    settle();
    EXPECT_EQ(copies(), std::vector<std::string>{"earlier-run.zorvi-recovery"});

    // The removal has to hit the adopted path; a keeper that derived the path from the id would
    // leave the earlier copy behind.
    ASSERT_TRUE(wait(store->saveProject()).result().done());
    keeper.waitForDisk();
    EXPECT_TRUE(copies().empty());
    EXPECT_EQ(files.files["/p/A.zorvi"], projectToJson(store->active()->project));
}

} // namespace
} // namespace zorvi::ui::testing
