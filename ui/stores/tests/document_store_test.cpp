/*
 * Drives a DocumentStore against in-memory files and storage, queued dialog answers and a settable
 * clock, then checks the tabs, undo history, recent files and stored session. Actions that return
 * futures are either waited for at once or overtaken by another action first, to see where a late
 * outcome lands. A dialog's answer is queued before the action that asks for it starts. Files and
 * storage belong to the fixture, so a store from makeStore() behaves like a restarted application
 * on the same data, and several table-driven tests begin each case with one.
 */
#include "tests/support/store_fixture.hpp"
#include "ui/model/templates.hpp"
#include "ui/stores/session.hpp"

#include <QSignalSpy>
#include <QTest>

namespace zorvi::ui::testing {
namespace {

using Status = FileOutcome::Status;

// T is an or gate over M1 and X1, M1 an and gate over X2 and X3. X3 has no probability.
const std::vector<std::string> kSmall{"T or M1 X1", "M1 and X2 X3", "X1 0.1", "X2 0.2", "X3"};

class DocumentStoreTest : public StoreTest {
protected:
    // Puts the files in place without opening them, so each test begins with no tabs and chooses
    // what to open.
    void SetUp() override {
        files.files["/p/A.zorvi"] = fileText(kSmall, "A");
        files.files["/p/B.zorvi"] = fileText({"T or X1", "X1 0.5"}, "B");
        files.files["/p/C.zorvi"] = fileText({"T and X1", "X1"}, "C");
    }

    // Tab order as file names, "-" for a document without a file.
    std::vector<std::string> tabs() const {
        // The state is dereferenced unchecked: this relies on each id in order() having an entry
        // in docs().
        std::vector<std::string> names;
        for (const std::string& id : store->order()) {
            const DocState* state = store->doc(id);
            names.push_back(state->filePath ? displayNameOf(*state->filePath) : "-");
        }
        return names;
    }

    // An empty string means that no document is open, which keeps it apart from "-", an open
    // document without a file.
    std::string activeTab() const {
        const DocState* state = store->active();
        if (!state) return "";
        return state->filePath ? displayNameOf(*state->filePath) : "-";
    }
};

// ---- Opening ----

TEST_F(DocumentStoreTest, OpenAddsATabAndHeadsTheRecentFiles) {
    open("/p/A.zorvi");
    open("/p/B.zorvi");
    EXPECT_EQ(tabs(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(activeTab(), "B");
    const DocState& b = activeDoc();
    EXPECT_FALSE(b.dirty);
    EXPECT_TRUE(b.past.empty());
    EXPECT_EQ(describe(b.project), (std::vector<std::string>{"T or X1", "X1 0.5"}));
    EXPECT_EQ(recentPaths(), (std::vector<std::string>{"/p/B.zorvi", "/p/A.zorvi"}));
    // The stamp comes from the injected clock, so it can be compared exactly.
    EXPECT_EQ(store->recentFiles().front().savedAt, static_cast<double>(kNowMs));
    // Stored as well: a new store reads the same list.
    EXPECT_EQ(makeStore()->recentFiles(), store->recentFiles());
    ASSERT_EQ(dialogs.openCalls.size(), 2u);
    EXPECT_EQ(dialogs.openCalls[0].front().name, "Zorvi 事故树");
    EXPECT_EQ(dialogs.openCalls[0].front().extensions, std::vector<std::string>{"zorvi"});
}

TEST_F(DocumentStoreTest, OpeningAnOpenFileSwitchesToItWithoutReading) {
    open("/p/A.zorvi");
    open("/p/B.zorvi");
    // Moves the clock so that a new stamp would show. Switching to an open file must leave the
    // recent list alone: B stays first although A was chosen last, and its stamp is still kNowMs.
    clock.time += std::chrono::hours(1);
    open("/p/A.zorvi");
    EXPECT_EQ(tabs(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(activeTab(), "A");
    EXPECT_EQ(files.reads, (std::vector<std::string>{"/p/A.zorvi", "/p/B.zorvi"}));
    EXPECT_EQ(recentPaths(), (std::vector<std::string>{"/p/B.zorvi", "/p/A.zorvi"}));
    EXPECT_EQ(store->recentFiles().front().savedAt, static_cast<double>(kNowMs));
}

TEST_F(DocumentStoreTest, CancelledOrFailedOpenLeavesTheStoreAsItWas) {
    files.files["/p/bad.zorvi"] = "{not json";
    files.files["/p/old.zorvi"] = R"({"schemaVersion": 2})";
    struct Case {
        std::optional<std::string> chosen;
        Status status;
        std::string message; // a part of it
    };
    // An empty message matches any text, because find("") succeeds at position 0. That is why
    // failed cases also have to show that their message is not empty.
    const Case cases[] = {
        {std::nullopt, Status::Cancelled, ""},
        {"/p/missing.zorvi", Status::Failed, "No such file or directory (os error 2)"},
        {"/p/bad.zorvi", Status::Failed, ""}, // the parser's message
        {"/p/old.zorvi", Status::Failed, "不支持的文件版本"},
    };
    open("/p/A.zorvi");
    // Makes A dirty first, so that a failed open which reloaded or replaced the document would
    // show in the dirty flag.
    store->rename("X1", "改过");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.value_or("cancel"));
        // The spy is made anew for each case, so it counts only this open: one signal as the path
        // is listed and one as it is removed, none when the dialog is cancelled.
        QSignalSpy changed(store.get(), &DocumentStore::changed);
        dialogs.answers.push_back(c.chosen);
        const FileOutcome outcome = wait(store->openTab()).result();
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
        if (c.status == Status::Failed) {
            EXPECT_FALSE(outcome.message.empty());
        }
        // A file read is listed while it is read, and no longer.
        EXPECT_EQ(changed.count(), c.chosen ? 2 : 0);
        EXPECT_TRUE(store->openingPaths().empty());
        EXPECT_EQ(tabs(), std::vector<std::string>{"A"});
        EXPECT_TRUE(activeDoc().dirty);
        EXPECT_EQ(recentPaths(), std::vector<std::string>{"/p/A.zorvi"});
    }
}

// Each way of opening lists the file while it is read and checked, in the
// order asked for, and drops it once the open has ended, however it ended.
TEST_F(DocumentStoreTest, FilesBeingReadAreListedUntilTheirOpenEnds) {
    files.files["/p/A.zorvi"] = testing::fileText({"T or X1", "X1"}, "A");
    files.files["/p/bad.zorvi"] = "{";
    using Paths = std::vector<std::string>;
    // Turned on before the opens, so that the tab they add is remembered for the restore further
    // down.
    store->saveSession();
    // The three opens start without a wait between them, so all are still pending when the list is
    // compared. They end differently: one opens, one fails the check and one has no file.
    QFuture<FileOutcome> a = store->openPath("/p/A.zorvi");
    QFuture<bool> bad = store->openRecent("/p/bad.zorvi");
    QFuture<FileOutcome> gone = store->openPath("/p/gone.xml");
    EXPECT_EQ(store->openingPaths(), (Paths{"/p/A.zorvi", "/p/bad.zorvi", "/p/gone.xml"}));
    wait(a);
    wait(bad);
    wait(gone);
    EXPECT_TRUE(store->openingPaths().empty());
    EXPECT_EQ(tabs(), Paths{"A"});

    // Writes the record now instead of after the 400 ms timer; the next store has to find it in
    // the storage.
    store->flushSession();
    store = makeStore();
    QFuture<void> restoring = store->restoreSession();
    // Checked before waiting: restoring lists its files in the same way as an open does.
    EXPECT_EQ(store->openingPaths(), Paths{"/p/A.zorvi"});
    wait(restoring);
    EXPECT_TRUE(store->openingPaths().empty());
    EXPECT_EQ(tabs(), Paths{"A"});
}

TEST_F(DocumentStoreTest, OpenRecent) {
    open("/p/A.zorvi");
    open("/p/B.zorvi");
    // Closes B, the tab opened last, while its entry in the recent files remains.
    store->closeTab(store->order().back());
    files.files.erase("/p/A.zorvi");
    storage.set(kRecentFilesKey, "[]"); // only what the store keeps is written back

    // Open: switches without reading (the file is gone by now).
    store->newTab();
    EXPECT_TRUE(wait(store->openRecent("/p/A.zorvi")).result());
    EXPECT_EQ(activeTab(), "A");
    // Still the two reads of the opens at the top, so switching to A touched no file.
    EXPECT_EQ(files.reads.size(), 2u);

    // Closed and readable: opened again and moved to the top.
    EXPECT_TRUE(wait(store->openRecent("/p/B.zorvi")).result());
    EXPECT_EQ(tabs(), (std::vector<std::string>{"A", "-", "B"}));
    EXPECT_EQ(recentPaths(), (std::vector<std::string>{"/p/B.zorvi", "/p/A.zorvi"}));

    // Closed and deleted: dropped from the list, nothing opens, no message.
    store->closeTab(store->order().front());
    EXPECT_FALSE(wait(store->openRecent("/p/A.zorvi")).result());
    EXPECT_EQ(tabs(), (std::vector<std::string>{"-", "B"}));
    EXPECT_EQ(recentPaths(), std::vector<std::string>{"/p/B.zorvi"});
    // The dropped entry must be gone from the storage as well, or it would return at the next
    // start.
    EXPECT_EQ(loadRecentFiles(storage), store->recentFiles());
}

// ---- New documents ----

TEST_F(DocumentStoreTest, NewTabsAreBlankOrFromATemplate) {
    store->newTab();
    EXPECT_EQ(activeName(), "未命名");
    EXPECT_FALSE(activeDoc().filePath);
    // The creation time is taken from the fixture's clock, which makes the text predictable.
    EXPECT_EQ(activeDoc().project.meta.value("createdAt", ""), "2024-05-01T08:30:00.000Z");
    ASSERT_FALSE(templateList().empty());
    const std::string key(templateList().front().key);
    EXPECT_TRUE(store->newFromTemplate(key));
    EXPECT_EQ(store->order().size(), 2u);
    EXPECT_EQ(store->activeId(), store->order().back());
    EXPECT_FALSE(activeDoc().project.nodes.empty());
    // An unknown key is reported by the return value alone; the tab count stays at 2.
    EXPECT_FALSE(store->newFromTemplate("no-such-template"));
    EXPECT_EQ(store->order().size(), 2u);
}

// ---- Saving ----

TEST_F(DocumentStoreTest, FirstSaveAsksSecondWritesToTheSamePath) {
    // A blank document already has the top event T, and the first basic event added to it gets the
    // id X1, which the rename below uses.
    store->newTab();
    store->addChild("T", NodeKind::Basic);
    ASSERT_TRUE(activeDoc().dirty);
    // The upper-case extension is deliberate: it is kept in the path as chosen, yet still removed
    // for the document's name, which becomes 报告.
    dialogs.answers.push_back("/q/报告.ZORVI");
    const FileOutcome first = wait(store->saveProject()).result();
    EXPECT_TRUE(first.done()) << first.message;
    ASSERT_EQ(dialogs.saveCalls.size(), 1u);
    EXPECT_EQ(dialogs.saveCalls[0].suggestedName, "未命名.zorvi");
    EXPECT_EQ(dialogs.saveCalls[0].filter.name, "Zorvi 事故树");
    EXPECT_EQ(activeDoc().filePath, "/q/报告.ZORVI");
    EXPECT_FALSE(activeDoc().dirty);
    EXPECT_EQ(activeName(), "报告");
    EXPECT_EQ(activeDoc().past.size(), 1u); // the renaming is no undo step
    EXPECT_EQ(recentPaths(), std::vector<std::string>{"/q/报告.ZORVI"});
    // What was written opens as the document now in the tab.
    ProjectResult written = parseProject(files.files.at("/q/报告.ZORVI"));
    ASSERT_TRUE(std::holds_alternative<Project>(written));
    // The document takes its name from the chosen file. Comparing whole projects shows that the
    // name is in the written text too, not just in the tab.
    EXPECT_EQ(std::get<Project>(written), activeDoc().project);

    store->rename("X1", "泵");
    // No dialog answer is queued this time; the save has to use the path kept from the first one.
    EXPECT_TRUE(wait(store->saveProject()).result().done());
    EXPECT_EQ(dialogs.saveCalls.size(), 1u);
    EXPECT_EQ(files.writes, (std::vector<std::string>{"/q/报告.ZORVI", "/q/报告.ZORVI"}));
    EXPECT_FALSE(activeDoc().dirty);
}

TEST_F(DocumentStoreTest, FailedSaveLeavesTheDocumentDirtyAndWithoutAPath) {
    struct Case {
        const char* label;
        std::optional<double> prob; // set on X1 before saving
        std::optional<std::string> chosen;
        bool failWrites;
        Status status;
        std::string message;
        bool asked;
    };
    // The third case never reaches the dialog: a probability of 1.5 is refused by the file check
    // before a name is asked for, and the message names the event. The other two fail only after
    // the dialog.
    const Case cases[] = {
        {"cancelled", 0.5, std::nullopt, false, Status::Cancelled, "", true},
        {"write refused", 0.5, "/ro/x.zorvi", true, Status::Failed,
         "Permission denied (os error 13)", true},
        {"unsavable probability", 1.5, "/q/x.zorvi", false, Status::Failed, "X1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Only the store is new in each case. The dialogs are shared, so their recorded calls and
        // any answer left unused are cleared by hand, lest they leak into the next case.
        store = makeStore();
        dialogs.saveCalls.clear();
        dialogs.answers.clear();
        files.failWrites = c.failWrites;
        store->newTab();
        store->addChild("T", NodeKind::Basic);
        // The edit itself accepts 1.5; the range is enforced when saving.
        store->setProb("X1", c.prob);
        dialogs.answers.push_back(c.chosen);
        const FileOutcome outcome = wait(store->saveProject()).result();
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
        EXPECT_EQ(dialogs.saveCalls.size(), c.asked ? 1u : 0u);
        EXPECT_TRUE(activeDoc().dirty);
        EXPECT_FALSE(activeDoc().filePath);
        EXPECT_EQ(activeName(), "未命名");
        // Expected for the refused write as well: an attempt that fails is not recorded among the
        // writes.
        EXPECT_TRUE(files.writes.empty());
        EXPECT_TRUE(store->recentFiles().empty());
    }
}

TEST_F(DocumentStoreTest, SaveAppliesToTheSavedDocumentEvenAfterSwitching) {
    open("/p/A.zorvi");
    store->newTab();
    // Keeps the id, because the active document changes before the save ends.
    const std::string unsaved = store->activeId();
    dialogs.answers.push_back("/q/N.zorvi");
    auto saving = store->saveProject();
    store->switchTab(store->order().front()); // before the dialog answers
    EXPECT_TRUE(wait(saving).result().done());
    EXPECT_EQ(activeTab(), "A");
    // Path and name went to the document the save was started for, not to A, which was active when
    // the dialog answered.
    EXPECT_EQ(store->doc(unsaved)->filePath, "/q/N.zorvi");
    EXPECT_EQ(store->doc(unsaved)->project.meta.value("name", ""), "N");

    // Closed before the write answers: the file is written, the store unaffected.
    store->switchTab(unsaved);
    store->rename("T", "x");
    // The document has a path by now, so no dialog comes first and the close overtakes the write
    // itself.
    auto closedMeanwhile = store->saveProject();
    store->closeTab(unsaved);
    EXPECT_TRUE(wait(closedMeanwhile).result().done());
    EXPECT_EQ(tabs(), std::vector<std::string>{"A"});
    // One write from the first save and one from the save whose tab was closed; closing does not
    // call the write back.
    EXPECT_EQ(files.writes.size(), 2u);
}

// With nothing open, saving ends as Cancelled rather than Failed, so there is no message to show.
TEST_F(DocumentStoreTest, SaveWithoutDocumentDoesNothing) {
    const FileOutcome outcome = wait(store->saveProject()).result();
    EXPECT_EQ(outcome.status, Status::Cancelled);
    EXPECT_TRUE(dialogs.saveCalls.empty());
}

// ---- Tabs ----

TEST_F(DocumentStoreTest, ClosingPicksTheTabThatTakesItsPlace) {
    struct Case {
        const char* label;
        int active; // index of the active tab before closing
        int closed;
        std::vector<std::string> tabs;
        std::string activeAfter;
    };
    // When the active tab closes, the tab now at its index takes over, or the last one if that
    // index is gone. Closing B at index 1 of A, B, C leaves C at index 1; closing C at index 2
    // leaves B. Closing another tab keeps the active document even though its index may shift.
    const Case cases[] = {
        {"active middle: the former third", 1, 1, {"A", "C"}, "C"},
        {"active last: the new last", 2, 2, {"A", "B"}, "B"},
        {"inactive: active kept", 0, 2, {"A", "B"}, "A"},
        {"inactive before the active one", 2, 0, {"B", "C"}, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        store = makeStore();
        for (const char* path : {"/p/A.zorvi", "/p/B.zorvi", "/p/C.zorvi"}) open(path);
        store->switchTab(store->order()[static_cast<std::size_t>(c.active)]);
        QSignalSpy closing(store.get(), &DocumentStore::closing);
        // A copy, because the close removes this entry from order() and the id is still compared
        // afterwards.
        const std::string closed = store->order()[static_cast<std::size_t>(c.closed)];
        store->closeTab(closed);
        EXPECT_EQ(tabs(), c.tabs);
        EXPECT_EQ(activeTab(), c.activeAfter);
        EXPECT_EQ(store->docs().count(closed), 0u);
        ASSERT_EQ(closing.count(), 1);
        EXPECT_EQ(closing.at(0).at(0).value<std::string>(), closed);
    }
}

TEST_F(DocumentStoreTest, ClosingTheOnlyTabEmptiesTheStore) {
    open("/p/A.zorvi");
    QSignalSpy closing(store.get(), &DocumentStore::closing);
    store->closeTab("not-open");
    EXPECT_EQ(closing.count(), 1); // work for it stops all the same
    EXPECT_EQ(store->order().size(), 1u);
    store->closeTab(store->activeId());
    EXPECT_TRUE(store->order().empty());
    EXPECT_TRUE(store->docs().empty());
    // An empty id stands for no active document, and doc() finds nothing under it, so active() is
    // null.
    EXPECT_EQ(store->activeId(), "");
    EXPECT_EQ(store->active(), nullptr);
}

TEST_F(DocumentStoreTest, ReorderTabs) {
    struct Case {
        int from;
        int to;
        std::vector<std::string> tabs;
    };
    // `to` is the index in the finished order: 0 to 2 takes A out of A, B, C and puts it after C.
    // An index outside the list, such as 3 or -1, changes nothing.
    const Case cases[] = {
        {0, 2, {"B", "C", "A"}}, {2, 0, {"C", "A", "B"}},  {1, 2, {"A", "C", "B"}},
        {0, 3, {"A", "B", "C"}}, {-1, 0, {"A", "B", "C"}}, {1, 1, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        store = makeStore();
        for (const char* path : {"/p/A.zorvi", "/p/B.zorvi", "/p/C.zorvi"}) open(path);
        store->reorderTabs(c.from, c.to);
        EXPECT_EQ(tabs(), c.tabs);
        // C was opened last. Its document stays active wherever its tab moves, since the active
        // tab is held by id and not by index.
        EXPECT_EQ(activeTab(), "C");
    }
}

TEST_F(DocumentStoreTest, SwitchTabIgnoresUnknownIds) {
    open("/p/A.zorvi");
    open("/p/B.zorvi");
    QSignalSpy changed(store.get(), &DocumentStore::changed);
    store->switchTab("nope");
    EXPECT_EQ(activeTab(), "B");
    // An ignored switch must not notify either, or the widgets would refresh for nothing.
    EXPECT_EQ(changed.count(), 0);
}

// ---- Editing through the store ----

TEST_F(DocumentStoreTest, EditsCommitToTheActiveDocumentAndUndo) {
    open("/p/A.zorvi");
    // A selection is the path from the top event down to the node, not just its id, because one
    // event can appear under several gates.
    store->selectPath(std::vector<std::string>{"T", "M1", "X2"});
    for (const char* label : {"a", "ab", "abc"}) store->rename("X2", label);
    // Renames in a row are not merged: each one is an undo step of its own.
    EXPECT_EQ(activeDoc().past.size(), 3u);
    EXPECT_TRUE(activeDoc().dirty);
    store->deleteNode("M1");
    // Deleting M1 takes X2 and X3 with it, as no other gate holds them.
    EXPECT_EQ(describe(activeDoc().project), (std::vector<std::string>{"T or X1", "X1 0.1"}));
    EXPECT_FALSE(activeDoc().selectedPath); // the selected node is gone
    // Four steps back: the deletion and the three renames.
    for (int i = 0; i < 4; ++i) store->undo();
    EXPECT_EQ(activeDoc().project.nodes.find("X2")->label(), "X2");
    // Undoing every edit does not clear the flag, although the content is that of the file again.
    EXPECT_TRUE(activeDoc().dirty);
    EXPECT_EQ(activeDoc().future.size(), 4u);
    store->redo();
    EXPECT_EQ(activeDoc().project.nodes.find("X2")->label(), "a");

    // Refused operations change nothing and notify nobody.
    QSignalSpy changed(store.get(), &DocumentStore::changed);
    // Each of these four would break the tree: a child under a basic event, a gate under itself,
    // and twice the removal of the top event.
    store->addChild("X1", NodeKind::Basic);
    store->link("T", "T");
    store->deleteEverywhere("T");
    store->unlinkAt({"T"});
    EXPECT_EQ(changed.count(), 0);
    // The one step is the redo above; a refused operation must not add another.
    EXPECT_EQ(activeDoc().past.size(), 1u);
}

// The display mode belongs to the view of a document, so changing it must neither ask for a save
// nor take up an undo step.
TEST_F(DocumentStoreTest, DisplayModeIsNoEdit) {
    open("/p/A.zorvi");
    store->toggleDisplayMode();
    EXPECT_EQ(activeDoc().displayMode, DisplayMode::Transfer);
    store->setDisplayMode(DisplayMode::Full);
    EXPECT_EQ(activeDoc().displayMode, DisplayMode::Full);
    EXPECT_FALSE(activeDoc().dirty);
    EXPECT_TRUE(activeDoc().past.empty());
}

TEST_F(DocumentStoreTest, BreakBlocksAndSharedEdits) {
    open("/p/A.zorvi");
    store->toggleBreak("M1");
    ASSERT_TRUE(activeDoc().project.breaks);
    EXPECT_EQ(activeDoc().project.breaks->size(), 1u);
    store->moveBreak("M1", 40, 60);
    EXPECT_EQ(describeBreaks(activeDoc().project), "M1@40,60#1");
    // X2 is now shared: it hangs under M1 and directly under T. The two unlinks below depend on
    // this.
    store->link("T", "X2");
    store->unlinkAt({"T", "M1", "X2"});
    EXPECT_TRUE(activeDoc().project.nodes.contains("X2")); // still under T
    // This was M1's only place, so the event itself goes, while X2 survives through its link to T.
    store->unlinkAt({"T", "M1"});
    EXPECT_FALSE(activeDoc().project.nodes.contains("M1"));
    EXPECT_EQ(describeBreaks(activeDoc().project), ""); // its block went with it
    store->addCondition("T");
    EXPECT_EQ(describe(*activeDoc().project.nodes.find("T")), "T or X1 X2 +C1");
    store->removeCondition("T");
    // Asks for 5 out of two children; the threshold is brought down to the number of children,
    // giving vote2.
    store->setGateType("T", GateType::Vote, 5);
    EXPECT_EQ(describe(*activeDoc().project.nodes.find("T")), "T vote2 X1 X2");
    // One step for each of the eight edits: toggle, move, link, two unlinks, adding and removing
    // the condition, and the gate type.
    EXPECT_EQ(activeDoc().past.size(), 8u);
}

TEST_F(DocumentStoreTest, AgentProjectGoesToTheNamedDocument) {
    open("/p/A.zorvi");
    const std::string a = store->activeId();
    open("/p/B.zorvi");
    // B is active while the project is sent to A, so an edit that went to the active tab would
    // show up in B.
    store->applyAgentProject(a, withBreaks(doc({"T and X9", "X9"}), {{"M7", {0, 0, 1}}}));
    EXPECT_EQ(describe(store->doc(a)->project), (std::vector<std::string>{"T and X9", "X9"}));
    EXPECT_EQ(describeBreaks(store->doc(a)->project), ""); // pruned: M7 is no event
    EXPECT_TRUE(store->doc(a)->dirty);
    EXPECT_FALSE(activeDoc().dirty);
    // No open document has this id. Nothing is compared afterwards; the call only has to return
    // normally.
    store->applyAgentProject("closed", doc({"T and X9", "X9"}));
}

// ---- Session ----

TEST_F(DocumentStoreTest, SessionIsWrittenAfterTheChangesSettle) {
    // Without this call the changes that follow would not be remembered.
    store->saveSession();
    open("/p/A.zorvi");
    store->newTab();
    open("/p/B.zorvi");
    store->switchTab(store->order()[1]);
    // The active tab is the unsaved one between A and B. It has no path to record, so it is left
    // out and the index falls back to 0.
    const std::string expected = R"({"paths":["/p/A.zorvi","/p/B.zorvi"],"activeIndex":0})";
    // Not at once: no event loop has run since the last change.
    EXPECT_NE(storage.get(kSessionKey).value_or(""), expected);
    // Waiting runs the event loop, which the 400 ms timer needs to fire; the 5000 ms are only an
    // upper limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return storage.get(kSessionKey) == expected; }, 5000));

    // After a restart A and B come back, A active.
    auto restarted = makeStore();
    // This store never calls saveSession(), so the shared record continues to come from `store`
    // alone.
    wait(restarted->restoreSession());
    ASSERT_EQ(restarted->order().size(), 2u);
    EXPECT_EQ(restarted->active()->filePath, "/p/A.zorvi");
    EXPECT_EQ(restarted->doc(restarted->order()[1])->filePath, "/p/B.zorvi");

    // A later change is written too.
    store->switchTab(store->order()[2]);
    // B is the third tab but the second path, hence index 1.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return storage.get(kSessionKey)->find("\"activeIndex\":1") != std::string::npos; },
        5000));
}

TEST_F(DocumentStoreTest, RestoreAppliesTheIndexToTheFilesItCouldRead) {
    struct Case {
        const char* label;
        std::optional<std::string> record;
        std::vector<std::string> tabs; // empty: nothing restored
        std::string active;
    };
    // The index applies to the files that could be read. In the first case the record's index 1
    // means B, but with the first file gone it picks C from B and C. A missing or negative index
    // picks the first tab.
    const Case cases[] = {
        {"A unreadable: B and C, C active",
         R"({"paths":["/p/gone.zorvi","/p/B.zorvi","/p/C.zorvi"],"activeIndex":1})",
         {"B", "C"},
         "C"},
        {"index kept", R"({"paths":["/p/A.zorvi","/p/B.zorvi"],"activeIndex":1})", {"A", "B"}, "B"},
        {"no index", R"({"paths":["/p/A.zorvi","/p/B.zorvi"]})", {"A", "B"}, "A"},
        {"negative index",
         R"({"paths":["/p/A.zorvi","/p/B.zorvi"],"activeIndex":-3})",
         {"A", "B"},
         "A"},
        {"non-strings skipped", R"({"paths":[1,"/p/C.zorvi",null],"activeIndex":0})", {"C"}, "C"},
        {"nothing readable", R"({"paths":["/p/gone.zorvi"]})", {}, ""},
        {"no paths list", R"({"activeIndex":0})", {}, ""},
        {"not JSON", "{", {}, ""},
        {"missing", std::nullopt, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Empties the storage so that neither a record nor recent files from the case before
        // remain.
        storage = MemoryKeyValueStore();
        if (c.record) storage.set(kSessionKey, *c.record);
        store = makeStore();
        wait(store->restoreSession());
        EXPECT_EQ(tabs(), c.tabs);
        EXPECT_EQ(activeTab(), c.active);
        for (const auto& [id, state] : store->docs()) EXPECT_FALSE(state.dirty);
        EXPECT_TRUE(store->recentFiles().empty()); // restoring is no opening
    }
}

TEST_F(DocumentStoreTest, RestoreGivesWayToADocumentTheUserOpened) {
    storage.set(kSessionKey, R"({"paths":["/p/A.zorvi","/p/B.zorvi"],"activeIndex":0})");
    auto restoring = store->restoreSession();
    // The restore has started but its reads have not been answered, since no event loop has run
    // yet.
    store->newTab(); // while the files are read
    wait(restoring);
    EXPECT_EQ(tabs(), std::vector<std::string>{"-"});
    // Both files are still read to the end; what gives way is only the opening of their tabs.
    EXPECT_EQ(files.reads, (std::vector<std::string>{"/p/A.zorvi", "/p/B.zorvi"}));
}

} // namespace
} // namespace zorvi::ui::testing
