/*
 * Checks how a document state moves through `commit`, `undo` and `redo`, and what the prepared
 * editing actions do to the project inside it. Small trees are written as text lines, an operation
 * is run through `commit`, and the outcome is compared as lines again or field by field. States
 * are plain values, so a test can branch several outcomes from one start. The last test leaves
 * editing aside and looks at the history stack itself: its shared tails and the release of a very
 * long one.
 */
#include "tests/support/editing_fixtures.hpp"
#include "ui/editing/break_operations.hpp"
#include "ui/editing/doc_state.hpp"
#include "ui/editing/operations.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

namespace zorvi::ui {
namespace {

using testing::describe;
using testing::describeBreaks;
using testing::doc;
using testing::withBreaks;
using Lines = std::vector<std::string>;

// Commits an operation that must take effect. An empty result becomes an exception, which ends the
// test with a message instead of a dereference of an empty optional.
DocState committed(const DocState& state, const Operation& op) {
    std::optional<DocState> next = commit(state, op);
    if (!next) throw std::logic_error("the operation changed nothing");
    return std::move(*next);
}

// Always renames X1, so the document in use must contain that event.
Operation renameTo(std::string label) {
    return [label = std::move(label)](const Project& p) { return rename(p, "X1", label); };
}

const Lines kShared = {"T or M1 M2", "M1 and X1 +C1", "M2 or X2", "X1", "X2", "C1"};

TEST(Commit, IgnoresOperationsThatChangeNothing) {
    const DocState state{.project = doc(kShared), .selectedPath = Lines{"T", "M1"}};
    const std::vector<std::pair<const char*, Operation>> cases = {
        {"addChild under a basic event",
         [](const Project& p) { return addChild(p, "X1", NodeKind::Basic); }},
        {"link to itself", [](const Project& p) { return link(p, "M1", "M1"); }},
        {"deleteEverywhere of the top", actions::deleteEverywhere("T")},
        {"deleteNode of the top", actions::deleteNode("T")},
        {"moveAt onto the parent it has", *actions::moveAt({"T", "M1", "X1"}, "M1")},
    };
    for (const auto& [name, op] : cases) EXPECT_EQ(commit(state, op).has_value(), false) << name;
    // A path holding only the top event has no parent link to cut or move, so no operation is even
    // built; the cases above do build one, and `commit` is what finds it without effect.
    EXPECT_EQ(actions::unlinkAt({"T"}), std::nullopt);
    EXPECT_EQ(actions::moveAt({"T"}, "M2"), std::nullopt);
}

TEST(Commit, RecordsOneUndoStepAndClearsTheAnalysis) {
    const Project before = doc(kShared);
    // The fields are filled in so that what a commit clears (`future`, `result`, `computeError`)
    // can be told from what it carries over (`computing`, `displayMode`, `filePath`).
    DocState state{.project = before,
                   .future = ProjectStack().push(doc({"T or"})),
                   .result = std::make_shared<const engine::AnalyzeResult>(),
                   .computeError = Lines{"失败"},
                   .computing = true,
                   .displayMode = DisplayMode::Transfer,
                   .filePath = "/tmp/a.zorvi"};
    const DocState after = committed(state, renameTo("泄漏"));
    EXPECT_EQ(after.project.nodes.find("X1")->label(), "泄漏");
    ASSERT_EQ(after.past.size(), 1U);
    EXPECT_EQ(after.past.top(), before);
    EXPECT_TRUE(after.future.empty());
    EXPECT_EQ(after.result, nullptr);
    EXPECT_EQ(after.computeError, std::nullopt);
    EXPECT_TRUE(after.dirty);
    EXPECT_TRUE(after.computing); // the running analysis is the store's business
    EXPECT_EQ(after.displayMode, DisplayMode::Transfer);
    EXPECT_EQ(after.filePath, "/tmp/a.zorvi");
    // The input state is a value and stays as it was.
    EXPECT_EQ(state.project, before);
    EXPECT_FALSE(state.dirty);
}

TEST(Commit, ClampsVoteGatesInTheSameStep) {
    const DocState state{.project = doc({"T vote3 X1 X2 X3", "X1", "X2", "X3"})};
    // Three inputs less one leave two, so k drops from 3 to 2. The lowering belongs to the same
    // history entry as the unlinking: one undo brings back both X3 and k = 3.
    const DocState unlinked = committed(state, *actions::unlinkAt({"T", "X3"}));
    EXPECT_EQ(describe(unlinked.project), (Lines{"T vote2 X1 X2", "X1", "X2"}));
    EXPECT_EQ(unlinked.past.size(), 1U);
    EXPECT_EQ(describe(undo(unlinked)->project).front(), "T vote3 X1 X2 X3");

    const DocState single{.project = doc({"T or X1", "X1"})};
    const DocState voted = committed(single, [](const Project& p) {
        return setGateType(p, "T", GateType::Vote, 2);
    });
    EXPECT_EQ(describe(voted.project).front(), "T vote1 X1");

    // A document opened with k out of range is clamped by the next commit,
    // even by an operation that itself changes nothing.
    const DocState opened{.project = doc({"T vote5 X1", "X1"})};
    // X1 is a basic event and takes no child, so the whole change comes from the clamp, 5 down to
    // 1. `committed` would throw if `commit` gave up on the refused operation before clamping.
    const DocState clamped =
        committed(opened, [](const Project& p) { return addChild(p, "X1", NodeKind::Basic); });
    EXPECT_EQ(describe(clamped.project).front(), "T vote1 X1");
}

TEST(UndoRedo, WalkTheHistoryAndKeepTheDirtyFlag) {
    DocState state{.project = doc({"T or X1", "X1 [旧]"})};
    // Three renames in a row are not merged: 旧, 泄 and 泄漏 each go onto `past` while 泄漏了 stays
    // current.
    for (const char* label : {"泄", "泄漏", "泄漏了"}) state = committed(state, renameTo(label));
    EXPECT_EQ(state.past.size(), 3U);

    std::vector<std::string> seen;
    while (std::optional<DocState> back = undo(state)) {
        state = *back;
        seen.push_back(state.project.nodes.find("X1")->label());
    }
    EXPECT_EQ(seen, (Lines{"泄漏", "泄", "旧"}));
    EXPECT_TRUE(state.dirty);
    EXPECT_EQ(state.future.size(), 3U);

    seen.clear();
    while (std::optional<DocState> forward = redo(state)) {
        state = *forward;
        seen.push_back(state.project.nodes.find("X1")->label());
    }
    EXPECT_EQ(seen, (Lines{"泄", "泄漏", "泄漏了"}));
    EXPECT_EQ(state.past.size(), 3U);

    // A new edit after an undo drops what could have been redone.
    const DocState branched = committed(*undo(state), renameTo("别的"));
    // The undo leaves two entries in `past` and the new edit adds the third, so the count is 3
    // again while the redo side is gone.
    EXPECT_TRUE(branched.future.empty());
    EXPECT_EQ(branched.past.size(), 3U);
}

TEST(UndoRedo, LeaveASavedDocumentCleanAndClearTheAnalysis) {
    DocState state = committed(DocState{.project = doc({"T or X1", "X1"})}, renameTo("a"));
    // Cleared by hand after the commit has set it, to stand for a save. Undo and redo pass the
    // flag on as they find it, neither setting nor clearing it.
    state.dirty = false; // saved
    state.result = std::make_shared<const engine::AnalyzeResult>();
    state.computeError = Lines{"x"};
    const DocState undone = *undo(state);
    EXPECT_FALSE(undone.dirty);
    EXPECT_EQ(undone.result, nullptr);
    EXPECT_EQ(undone.computeError, std::nullopt);
    DocState again = undone;
    // The undo has emptied `result`, so it is filled again; otherwise the check after `redo` would
    // hold without `redo` clearing anything.
    again.result = std::make_shared<const engine::AnalyzeResult>();
    const DocState redone = *redo(again);
    EXPECT_FALSE(redone.dirty);
    EXPECT_EQ(redone.result, nullptr);
    EXPECT_EQ(undo(undone), std::nullopt);
    EXPECT_EQ(redo(redone), std::nullopt);
}

TEST(Selection, SurvivesOnlyWhileItIsAnInstancePath) {
    const DocState start{.project = doc(kShared), .selectedPath = Lines{"T", "M1", "X1"}};

    EXPECT_EQ(committed(start, renameTo("x")).selectedPath, (Lines{"T", "M1", "X1"}));

    const DocState deleted = committed(start, actions::deleteNode("M1"));
    EXPECT_EQ(deleted.selectedPath, std::nullopt);
    EXPECT_EQ(undo(deleted)->selectedPath, std::nullopt); // a cleared path is not restored

    // X1 and X2 are taken, so the new basic event gets the id X3, which the path below relies on.
    const DocState added = committed(DocState{.project = doc(kShared)}, [](const Project& p) {
        return addChild(p, "M2", NodeKind::Basic);
    });
    DocState selected = added;
    selected.selectedPath = Lines{"T", "M2", "X3"};
    EXPECT_EQ(undo(selected)->selectedPath, std::nullopt); // X3 does not exist before
    selected.selectedPath = Lines{"T", "M2"};
    EXPECT_EQ(undo(selected)->selectedPath, (Lines{"T", "M2"}));
    EXPECT_EQ(redo(*undo(selected))->selectedPath, (Lines{"T", "M2"}));
}

TEST(StoreActions, SharedNodesSurviveUnlinkButNotDeleteEverywhere) {
    DocState state{.project = doc({"T or M1 M2", "M1 and X1 X3", "M2 or X2", "X1", "X2", "X3"})};
    state = committed(state, [](const Project& p) { return link(p, "M2", "X1"); });
    EXPECT_EQ(describe(state.project)[2], "M2 or X2 X1");

    const DocState unlinked = committed(state, *actions::unlinkAt({"T", "M1", "X1"}));
    EXPECT_EQ(describe(unlinked.project),
              (Lines{"T or M1 M2", "M1 and X3", "M2 or X2 X1", "X1", "X2", "X3"}));

    const DocState gone = committed(state, actions::deleteEverywhere("X1"));
    EXPECT_EQ(describe(gone.project), (Lines{"T or M1 M2", "M1 and X3", "M2 or X2", "X2", "X3"}));

    // Deleting M1 takes its whole subtree out of the document, so the shared X1 vanishes from M2
    // as well, whereas `unlinkAt` above cut a single link.
    const DocState deleted = committed(state, actions::deleteNode("M1"));
    EXPECT_EQ(describe(deleted.project), (Lines{"T or M2", "M2 or X2", "X2"}));
}

TEST(StoreActions, MoveAtCarriesTheCondition) {
    const DocState state{.project = doc(kShared)};
    const DocState moved = committed(state, *actions::moveAt({"T", "M1", "C1"}, "M2"));
    EXPECT_EQ(describe(moved.project),
              (Lines{"T or M1 M2", "M1 and X1", "M2 or X2 +C1", "X1", "X2", "C1"}));
}

TEST(StoreActions, RemovingAnEventRemovesItsBreakInTheSameStep) {
    // M3 hangs under M1 alone, so cutting that link makes it unreachable, and deleting M1 takes M3
    // along, which empties the breaks. M1 keeps number 2 when M3's number 1 disappears, as removal
    // renumbers nothing.
    const Project p =
        withBreaks(doc({"T or M1 M2", "M1 and M3 X1", "M2 or X2", "M3 or X3", "X1", "X2", "X3"}),
                   {{"M3", {400, 0, 1}}, {"M1", {600, 0, 2}}});
    const DocState state{.project = p};
    struct Case {
        const char* name;
        std::optional<Operation> op;
        const char* breaks;
    };
    const std::vector<Case> cases = {
        {"unlinkAt", actions::unlinkAt({"T", "M1", "M3"}), "M1@600,0#2"},
        {"deleteNode", actions::deleteNode("M3"), "M1@600,0#2"},
        {"deleteNode of an ancestor", actions::deleteNode("M1"), ""},
        {"deleteEverywhere", actions::deleteEverywhere("M3"), "M1@600,0#2"},
        {"moveAt keeps the entry", actions::moveAt({"T", "M1", "M3"}, "M2"),
         "M3@400,0#1 M1@600,0#2"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.op.has_value()) << c.name;
        const DocState after = committed(state, *c.op);
        EXPECT_EQ(describeBreaks(after.project), c.breaks) << c.name;
        EXPECT_EQ(after.past.size(), 1U) << c.name;
    }
}

TEST(StoreActions, ApplyAgentProjectReplacesTheDocument) {
    const DocState state{.project = doc(kShared), .selectedPath = Lines{"T", "M2", "X2"}};
    // X2 is a basic event, which cannot hold a break, so its entry is dropped by the commit; M2's
    // entry stays and keeps its number 2.
    const Project built =
        withBreaks(doc({"T and M2", "M2 or X2", "X2"}), {{"X2", {0, 0, 1}}, {"M2", {0, 0, 2}}});
    const DocState after = committed(state, actions::applyAgentProject(built));
    EXPECT_EQ(describe(after.project), (Lines{"T and M2", "M2 or X2", "X2"}));
    EXPECT_EQ(describeBreaks(after.project), "M2@0,0#2");
    EXPECT_EQ(after.selectedPath, (Lines{"T", "M2", "X2"}));
    // The same document again is still a step of its own.
    EXPECT_EQ(committed(after, actions::applyAgentProject(after.project)).past.size(), 2U);
}

TEST(ProjectStack, SharesItsTailAndReleasesALongHistoryOnASmallStack) {
    const Project p = doc({"T or"});
    // On the heap so that the final release can be handed to another thread. Each `push` yields a
    // new stack whose tail is the one it replaces.
    auto* history = new ProjectStack;
    for (int i = 0; i < 100000; ++i) *history = history->push(p);
    {
        const ProjectStack shorter = history->pop().pop();
        EXPECT_EQ(shorter.size(), 99998U);
        EXPECT_EQ(shorter.top(), p);
    } // releases nothing the full history still holds
    EXPECT_EQ(history->size(), 100000U);

    // One nested destructor call per entry would overflow a 256 KiB stack.
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    // Without captures the lambda converts to the plain function pointer that `pthread_create`
    // takes. The delete runs on the small stack, which is the point of the thread.
    const auto release = [](void* stack) -> void* {
        delete static_cast<ProjectStack*>(stack);
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, release, history), 0);
    EXPECT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
}

} // namespace
} // namespace zorvi::ui
