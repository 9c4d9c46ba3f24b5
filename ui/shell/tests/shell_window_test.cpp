/*
 * Drives a complete main window with key presses, mouse clicks and menu triggers, then checks the
 * stores and the visible widgets. Files, dialogs and the assistant are fakes. Their answers may
 * come through the event loop, so tests wait with settle() or a short pause before checking.
 * Tables of cases call restart() and makeWindow() for each row; that renews the store and the
 * window but not the fakes, the view store or the storage, so a row resets by hand whatever it is
 * going to check.
 */
#include "ui/shell/close_confirmation.hpp"
#include "ui/shell/hover_tip.hpp"
#include "ui/shell/native_menu.hpp"
#include "ui/shell/tab_bar.hpp"
#include "ui/shell/tests/shell_fixture.hpp"
#include "ui/shell/tool_buttons.hpp"
#include "ui/shell/welcome_page.hpp"
#include "ui/shell/workspace.hpp"

#include <QAbstractButton>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTimer>

namespace zorvi::ui::testing {
namespace {

bool welcomeShown(const MainWindow& window) {
    return window.welcomePage()->isVisible();
}

// Sends the press and the release straight to the target, so a test chooses which widget sees the
// key first.
void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(target, key, mods);
}

// ---- Keyboard ----

TEST_F(ShellTest, ShortcutsRunTheirActionOnceWhereTheyApply) {
    // Each row gives the documents open beforehand, the key and where it goes, and the tabs
    // expected afterwards.
    struct Case {
        const char* name;
        int tabs;         // documents open first
        int activeBefore; // index made active first
        bool inTextField; // the key goes to a focused text field
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int tabsAfter;
        int activeAfter; // -1: none
    };
    const auto ctrl = Qt::ControlModifier;
    // Qt delivers Tab with Shift held as Key_Backtab, which is why the rows for the previous tab
    // use that key.
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Case cases[] = {
        {"Ctrl+W closes the only clean tab", 1, 0, false, Qt::Key_W, ctrl, 0, -1},
        {"Ctrl+T adds one tab", 2, 0, false, Qt::Key_T, ctrl, 3, 2},
        {"Ctrl+T from a text field adds one tab", 2, 0, true, Qt::Key_T, ctrl, 3, 2},
        {"Ctrl+2 switches", 3, 0, false, Qt::Key_2, ctrl, 3, 1},
        {"Ctrl+4 with three tabs does nothing", 3, 0, false, Qt::Key_4, ctrl, 3, 0},
        {"Ctrl+Tab wraps to the first", 3, 2, false, Qt::Key_Tab, ctrl, 3, 0},
        {"Ctrl+Shift+Tab wraps to the last", 3, 0, false, Qt::Key_Backtab, ctrlShift, 3, 2},
        {"Ctrl+Shift+Tab from a text field", 3, 1, true, Qt::Key_Backtab, ctrlShift, 3, 0},
        {"Ctrl+N on the welcome page", 0, 0, false, Qt::Key_N, ctrl, 1, 0},
        {"Ctrl+Shift+N is not Ctrl+N", 0, 0, false, Qt::Key_N, ctrlShift, 0, -1},
        {"Ctrl+T needs the workspace", 0, 0, false, Qt::Key_T, ctrl, 0, -1},
        {"a plain T is typing", 1, 0, true, Qt::Key_T, Qt::NoModifier, 1, 0},
    };
    for (const Case& c : cases) {
        restart();
        makeWindow();
        for (int i = 0; i < c.tabs; ++i) store->newTab();
        // newTab() leaves the newest document active, so the starting tab has to be chosen
        // explicitly. With no documents the window stays on the welcome page.
        if (c.tabs > 0) store->switchTab(store->order()[static_cast<std::size_t>(c.activeBefore)]);
        QWidget* target = window.get();
        // A focused text field could swallow the key or let it act a second time; these rows show
        // that the shell's action still happens once.
        if (c.inTextField) {
            auto* field = find<QLineEdit>("standInField");
            field->setFocus();
            target = field;
        }
        press(target, c.key, c.mods);
        // The exact count catches a shortcut that runs twice: Ctrl+T with two tabs must give
        // three, not four.
        EXPECT_EQ(static_cast<int>(store->order().size()), c.tabsAfter) << c.name;
        EXPECT_EQ(store->order().empty() ? -1 : activeIndex(), c.activeAfter) << c.name;
        EXPECT_EQ(welcomeShown(*window), c.tabsAfter == 0) << c.name;
    }
}

// A line edit has its own undo for Ctrl+Z. The shell has to take the key before the field does, so
// that one press undoes one document edit and leaves the typed text alone.
TEST_F(ShellTest, UndoIsTheDocumentsEvenInATextField) {
    makeWindow();
    store->newTab();
    store->addChild("T", NodeKind::Basic);
    auto* field = find<QLineEdit>("standInField");
    field->setFocus();
    // Gives the field something of its own to undo; without it the text check below would prove
    // nothing.
    QTest::keyClicks(field, "ab");
    press(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(activeDoc().past.empty());
    EXPECT_EQ(field->text(), "ab"); // the field did not undo its own typing as well
    // Redo brings the one edit back, so the history holds a single entry again.
    press(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(activeDoc().past.size(), 1u);
}

TEST_F(ShellTest, WindowKeysForDialogsAndFiles) {
    makeWindow();
    press(window.get(), Qt::Key_O, Qt::ControlModifier); // welcome page, no document
    settle([&] { return dialogs.openCalls.size() == 1; });
    store->newTab();
    press(window.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(view.exportOpen());
    // The answer has to be queued before the key is pressed, because the document has no file yet
    // and saving asks for a path.
    dialogs.answers.push_back("/p/new.zorvi");
    press(window.get(), Qt::Key_S, Qt::ControlModifier);
    // Until the write has answered and the document holds its file.
    settle([&] { return activeDoc().filePath == "/p/new.zorvi"; });
    // Comparing the whole list also shows that the file was written just once.
    EXPECT_EQ(files.writes, std::vector<std::string>{"/p/new.zorvi"});
}

// ---- Tabs ----

TEST_F(ShellTest, TabsShowTitlesMarksAndSwitchOnClick) {
    makeWindow();
    store->newTab();
    store->newFromTemplate("fire");
    store->addChild("T", NodeKind::Basic); // the template tab is now dirty
    // Puts the first tab in the running state and leaves the second merely dirty, so that both
    // kinds of mark are on screen together.
    assistant->runningDoc = store->order()[0];
    // The fake does not announce changes to its fields; the tab bar refreshes on this signal.
    emit assistant->changed();
    QApplication::processEvents(); // new tabs show in the strip
    const auto& tabs = window->workspace()->tabBar()->tabs();
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0]->title(), "未命名");
    EXPECT_EQ(tabs[1]->title(), "火灾爆炸");
    // Finds the mark by elimination: it is the visible child whose name does not start with the
    // close button's prefix. A hidden mark gives an empty string.
    const auto markOf = [](TabItem* tab) {
        for (QWidget* child : tab->findChildren<QWidget*>())
            if (child->isVisible() && !child->accessibleName().startsWith("关闭"))
                return child->accessibleName();
        return QString();
    };
    EXPECT_EQ(markOf(tabs[0]), "AI 运行中");
    EXPECT_EQ(markOf(tabs[1]), "未保存");
    // Holds for short and long titles alike, since sizeHint() clamps the width to this range.
    for (TabItem* tab : tabs) {
        EXPECT_GE(tab->width(), 90);
        EXPECT_LE(tab->width(), 180);
    }
    // The point lies well left of the close button, which starts at 90 - 8 - 16 = 66 even in the
    // narrowest tab.
    QTest::mouseClick(tabs[0], Qt::LeftButton, {}, QPoint(30, 19));
    EXPECT_EQ(activeIndex(), 0);
    QTest::mouseClick(window->findChild<QAbstractButton*>("newTabButton"), Qt::LeftButton);
    EXPECT_EQ(store->order().size(), 3u);
    EXPECT_EQ(activeIndex(), 2);
}

TEST_F(ShellTest, DraggingATabOntoAnotherReorders) {
    makeWindow();
    for (int i = 0; i < 3; ++i) store->newTab();
    QApplication::processEvents(); // new tabs take their places in the strip
    const std::vector<std::string> before = store->order();
    // Plays a whole drag: press, a small move that starts it, a move to the target and the release
    // there.
    const auto drag = [&](int from, int to) {
        TabItem* source = window->workspace()->tabBar()->tabs()[static_cast<std::size_t>(from)];
        TabItem* target = window->workspace()->tabBar()->tabs()[static_cast<std::size_t>(to)];
        const QPoint start(20, 19);
        // The widget that was pressed receives the later mouse events too, so the target's centre
        // is converted to the source's coordinates.
        const QPoint end = source->mapFrom(target->parentWidget(), target->geometry().center());
        QTest::mousePress(source, Qt::LeftButton, {}, start);
        // Twelve pixels are meant to pass the distance at which a move becomes a drag, which is 10
        // by default in Qt.
        QTest::mouseMove(source, start + QPoint(12, 0));
        QTest::mouseMove(source, end);
        QTest::mouseRelease(source, Qt::LeftButton, {}, end);
    };
    // A drop on the tab itself must leave the order alone, though the gesture was a real drag.
    drag(1, 1);
    EXPECT_EQ(store->order(), before) << "dropped on itself";
    // The first document moves to the last place and the other two close up, so [0, 1, 2] becomes
    // [1, 2, 0].
    drag(0, 2);
    EXPECT_EQ(store->order(), (std::vector<std::string>{before[1], before[2], before[0]}));
}

// ---- Closing a dirty tab ----

TEST_F(ShellTest, CloseConfirmationPaths) {
    enum class Answer { Cancel, Backdrop, Discard, Save };
    struct Case {
        const char* name;
        Answer answer;
        std::optional<std::string> savePath; // the save dialog's answer
        bool failWrites;
        bool closed;
        bool notice;
    };
    // Columns are the answer given, the path from the save dialog, whether writing fails, whether
    // the tab closes and whether a failure notice appears. Only discarding and a successful save
    // close the tab.
    const Case cases[] = {
        {"cancel", Answer::Cancel, std::nullopt, false, false, false},
        {"backdrop", Answer::Backdrop, std::nullopt, false, false, false},
        {"don't save", Answer::Discard, std::nullopt, false, true, false},
        {"save", Answer::Save, "/p/kept.zorvi", false, true, false},
        {"save cancelled", Answer::Save, std::nullopt, false, false, false},
        {"save failed", Answer::Save, "/p/kept.zorvi", true, false, true},
    };
    for (const Case& c : cases) {
        restart();
        // The fake file system outlives restart(), so the failure switch is set for every row,
        // including the rows that need it off.
        files.failWrites = c.failWrites;
        files.writes.clear();
        assistant->stopped.clear();
        makeWindow();
        store->newTab();
        const std::string dirtyId = store->activeId();
        store->addChild("T", NodeKind::Basic);
        // Closing a tab in the background is the harder case: the question concerns a document
        // other than the active one.
        store->newTab(); // another tab is active when the dirty one is closed
        TabItem* dirtyTab = window->workspace()->tabBar()->tabs()[0];
        // The status mark is a plain widget, so the close button is the one button this search can
        // find.
        auto* close = dirtyTab->findChild<QAbstractButton*>();
        ASSERT_EQ(close->accessibleName(), "关闭 未命名") << c.name;
        QTest::mouseClick(close, Qt::LeftButton);
        CloseConfirmation* card = window->closeConfirmation();
        ASSERT_TRUE(card->isVisible()) << c.name;
        EXPECT_EQ(card->findChild<QLabel*>("closeTitle")->text(), "「未命名」尚未保存");
        EXPECT_TRUE(store->doc(dirtyId)) << c.name << ": nothing closes before the answer";
        // Without a queued path the save dialog counts as cancelled, which is the "save cancelled"
        // row.
        if (c.savePath) dialogs.answers.push_back(*c.savePath);
        switch (c.answer) {
        case Answer::Cancel:
            QTest::mouseClick(card->findChild<QAbstractButton*>("cancelButton"), Qt::LeftButton);
            break;
        case Answer::Backdrop:
            // A point near the corner of the card widget lies on the backdrop around the question,
            // and a click there works like cancelling.
            QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(5, 5));
            break;
        case Answer::Discard:
            QTest::mouseClick(card->findChild<QAbstractButton*>("discardButton"), Qt::LeftButton);
            break;
        case Answer::Save:
            QTest::mouseClick(card->findChild<QAbstractButton*>("confirmSaveButton"),
                              Qt::LeftButton);
            // The dialog call is the first sign that saving has begun; the write and the closing
            // of the tab come after it.
            settle([&] { return dialogs.saveCalls.size() >= 1; });
            QTest::qWait(50); // the write and its answer go through the event loop
            break;
        }
        EXPECT_FALSE(card->isVisible()) << c.name;
        // A document that has closed is no longer in the store, so doc() returns null for it.
        EXPECT_EQ(store->doc(dirtyId) == nullptr, c.closed) << c.name;
        // The assistant is stopped for a document that really closes, once and with that
        // document's id. A cancelled or failed close must leave its run alone.
        const std::vector<std::string> stopped =
            c.closed ? std::vector<std::string>{dirtyId} : std::vector<std::string>{};
        EXPECT_EQ(assistant->stopped, stopped) << c.name;
        if (c.answer == Answer::Save && c.closed) {
            EXPECT_EQ(files.writes, std::vector<std::string>{*c.savePath}) << c.name;
        }
        // Saving makes the document active, and it stays so when the save does not go through,
        // although another tab was active before the click.
        if (c.answer == Answer::Save && !c.closed) {
            EXPECT_EQ(store->activeId(), dirtyId) << c.name << ": the saved tab stays active";
        }
        // Just the failed write produces a notice; a cancelled dialog is the user's own choice and
        // passes silently.
        auto* notice = window->findChild<QMessageBox*>("failureNotice");
        EXPECT_EQ(notice != nullptr, c.notice) << c.name;
        if (notice) {
            EXPECT_TRUE(notice->text().startsWith("保存失败：")) << notice->text().toStdString();
            notice->close();
        }
        dialogs.saveCalls.clear();
    }
}

// ---- Closing the window ----

TEST_F(ShellTest, ClosingTheWindowAsksAboutEachDirtyDocumentInTurn) {
    enum class Answer { Cancel, Backdrop, Discard, Save, SaveCancelled, SaveFails };
    struct Case {
        const char* name;
        std::vector<Answer> answers; // for the first, then the second dirty document
        bool windowCloses;
        std::vector<std::string> writes;
    };
    using A = Answer;
    // A row has as many answers as questions are expected: cancelling, or a save that does not
    // succeed, ends the round, so such rows stop there.
    const Case cases[] = {
        {"don't save either", {A::Discard, A::Discard}, true, {}},
        {"save the first", {A::Save, A::Discard}, true, {"/p/first.zorvi"}},
        {"cancel the first", {A::Cancel}, false, {}},
        {"backdrop on the second", {A::Discard, A::Backdrop}, false, {}},
        {"save dialog cancelled", {A::SaveCancelled}, false, {}},
        {"save fails", {A::SaveFails}, false, {}},
    };
    // One clean document stands between the two dirty ones in each row; it must be skipped without
    // a question.
    files.files["/p/clean.zorvi"] = fileText({"T or X1", "X1 0.5"}, "clean");
    for (const Case& c : cases) {
        restart();
        files.writes.clear();
        files.failWrites = false;
        dialogs.saveCalls.clear();
        // Storage survives restart(), so the empty store overwrites the session that the row
        // before may have written.
        store->saveSession();
        makeWindow();
        store->newTab();
        const std::string first = store->activeId();
        store->addChild("T", NodeKind::Basic);
        open("/p/clean.zorvi");
        store->newTab();
        const std::string second = store->activeId();
        store->addChild("T", NodeKind::Undeveloped);
        // Starts from the clean document, so the checks of the active id below prove that the
        // window switches to each document it asks about.
        store->switchTab(store->order()[1]);

        CloseConfirmation* card = window->closeConfirmation();
        // close() returns false while questions are open; the window closes later by itself, after
        // the last answer.
        EXPECT_FALSE(window->close()) << c.name << ": the window waits for the answers";
        const std::string asked[] = {first, second};
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            ASSERT_TRUE(card->isVisible()) << c.name << " " << i;
            EXPECT_EQ(card->docId(), asked[i]) << c.name << " " << i;
            EXPECT_EQ(store->activeId(), asked[i]) << c.name << ": the document asked about shows";
            const auto click = [&](const char* button) {
                QTest::mouseClick(card->findChild<QAbstractButton*>(button), Qt::LeftButton);
            };
            switch (c.answers[i]) {
            case A::Cancel:
                click("cancelButton");
                break;
            case A::Backdrop:
                QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(5, 5));
                break;
            case A::Discard:
                click("discardButton");
                break;
            case A::Save:
            case A::SaveCancelled:
            case A::SaveFails:
                // Only the cancelled row leaves the dialog without an answer. The failing row gets
                // a path as well, so that the write is what goes wrong.
                if (c.answers[i] != A::SaveCancelled) dialogs.answers.push_back("/p/first.zorvi");
                files.failWrites = c.answers[i] == A::SaveFails;
                click("confirmSaveButton");
                // No row saves more than one document, so a single dialog call is the right thing
                // to wait for.
                settle([&] { return dialogs.saveCalls.size() == 1; });
                QTest::qWait(50); // the write and its answer go through the event loop
                break;
            }
        }
        // Waits until the window is hidden in rows where it closes. In the other rows it is still
        // visible and the condition holds at once.
        settle([&] { return window->isVisible() != c.windowCloses; });
        EXPECT_FALSE(card->isVisible()) << c.name;
        EXPECT_EQ(files.writes, c.writes) << c.name;
        // Discarding here means leaving without saving, not closing the tab; the documents remain
        // in the store while the window goes.
        EXPECT_EQ(store->order().size(), 3u) << c.name << ": no tab closes on the way";
        if (auto* notice = window->findChild<QMessageBox*>("failureNotice")) notice->close();
        // Answers from an interrupted round are not remembered: in the "backdrop on the second"
        // row the first document was already discarded, yet it is asked about again.
        if (!c.windowCloses) {
            // Asking again starts from the first dirty document.
            EXPECT_FALSE(window->close()) << c.name;
            EXPECT_TRUE(card->isVisible()) << c.name;
            EXPECT_EQ(card->docId(), first) << c.name;
            // Takes the card away before the next row; the session check below applies only to
            // windows that closed.
            card->findChild<QAbstractButton*>("cancelButton")->click();
            continue;
        }
        // The session is written on the way out, with the tabs as they were.
        const std::optional<std::string> session = storage.get("zorvi.session");
        ASSERT_TRUE(session) << c.name;
        // A session lists paths, so documents never saved are missing from it. Saving the first
        // one adds its path in front of the clean file, following the order of the tabs.
        const std::string expected = c.writes.empty()
                                         ? R"({"paths":["/p/clean.zorvi"],"activeIndex":0})"
                                         : R"({"paths":["/p/first.zorvi","/p/clean.zorvi"],)"
                                           R"("activeIndex":0})";
        EXPECT_EQ(*session, expected) << c.name;
    }
}

// A new document without edits is not dirty, so there is nothing to ask and close() succeeds on
// the first call.
TEST_F(ShellTest, AWindowWithoutUnsavedWorkClosesAtOnce) {
    makeWindow();
    store->newTab();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->closeConfirmation()->isVisible());
}

TEST_F(ShellTest, ClosingACleanTabNeedsNoAnswer) {
    makeWindow();
    store->newTab();
    store->newTab();
    press(window.get(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window->closeConfirmation()->isVisible());
    EXPECT_EQ(store->order().size(), 1u);
    // The assistant is stopped for a clean document too, since closing a tab ends its run whether
    // or not there was a question.
    EXPECT_EQ(assistant->stopped.size(), 1u);
}

// ---- Menus ----

TEST_F(ShellTest, MenuActionsDispatchByPayload) {
    struct Case {
        const char* payload;
        std::function<bool()> effect;
    };
    // The effects are functions because they are looked at after the dispatch, repeatedly, until
    // they hold or the wait runs out.
    const Case cases[] = {
        {"new", [this] { return store->order().size() == 2; }},
        {"open", [this] { return dialogs.openCalls.size() == 1; }},
        {"save", [this] { return dialogs.saveCalls.size() == 1; }},
        {"export", [this] { return view.exportOpen(); }},
        {"about", [this] { return view.aboutOpen(); }},
        {"help:usage", [this] { return view.helpOpen() && view.helpSection() == "usage"; }},
        {"help:privacy", [this] { return view.helpOpen() && view.helpSection() == "privacy"; }},
        {"help:terms", [this] { return view.helpOpen() && view.helpSection() == "terms"; }},
        {"check-update",
         [this] {
             // The first entry is the silent check made at start-up, the second the manual one
             // that the menu asked for.
             return updateChecks == std::vector<bool>{false, true};
         }},
    };
    // Nothing at all changes for what the shell does not know.
    const auto untouched = [this] {
        return store->order().size() == 1 && dialogs.openCalls.empty() &&
               dialogs.saveCalls.empty() && !view.exportOpen() && !view.aboutOpen() &&
               !view.helpOpen() && updateChecks == std::vector<bool>{false};
    };
    for (const Case& c : cases) {
        restart();
        dialogs.openCalls.clear();
        dialogs.saveCalls.clear();
        // The view store is shared by the rows, so a panel opened in one row would make a later
        // row pass without any dispatch.
        view.setExportOpen(false);
        view.setAboutOpen(false);
        view.setHelpOpen(false);
        updateChecks.clear();
        makeWindow();
        store->newTab();
        // Rules out effects that were there already; whatever settle() sees next comes from the
        // payload.
        ASSERT_TRUE(untouched());
        window->actions().dispatch(c.payload);
        settle([&] { return c.effect(); });
        // Lets events that are still queued run before the next row destroys this window.
        QTest::qWait(10);
    }
}

TEST_F(ShellTest, UnknownPayloadsAreIgnored) {
    makeWindow();
    store->newTab();
    // Payloads must match exactly: a menu item's id, an empty string, capitals and a trailing
    // space are refused alike.
    for (const char* unknown : {"help-usage", "", "NEW", "new ", "quit"})
        window->actions().dispatch(unknown);
    // Some actions answer through the event loop, so a wrongly accepted payload needs this time to
    // show itself.
    QTest::qWait(20);
    EXPECT_EQ(store->order().size(), 1u);
    EXPECT_TRUE(dialogs.openCalls.empty());
    EXPECT_FALSE(view.helpOpen());
    EXPECT_EQ(updateChecks, std::vector<bool>{false}) << "only the silent check of the start";
}

TEST_F(ShellTest, InWindowMenuRunsItsItemByMouse) {
    makeWindow();
    QMenuBar* bar = window->menu();
    ASSERT_TRUE(bar->isVisible());
    QAction* helpTitle = nullptr;
    for (QAction* action : bar->actions())
        if (action->text() == "帮助") helpTitle = action;
    ASSERT_TRUE(helpTitle);
    // Clicks the title's place in the bar instead of triggering the action, so that opening the
    // menu is tested as well.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(helpTitle).center());
    QMenu* menu = helpTitle->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    QAction* privacy = nullptr;
    QStringList labels;
    for (QAction* action : menu->actions()) {
        labels << action->text();
        if (action->text() == "隐私政策") privacy = action;
    }
    // Separators are actions with empty text, which is what the empty strings stand for.
    EXPECT_EQ(labels, (QStringList{"使用帮助", "", "关于 Zorvi", "检查更新…", "", "隐私政策",
                                   "用户服务协议"}));
    ASSERT_TRUE(privacy);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(privacy).center());
    EXPECT_TRUE(view.helpOpen());
    EXPECT_EQ(view.helpSection(), "privacy");
    // Choosing an item has to close the menu as well as run the action.
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(ShellTest, FileMenuShowsShortcutTextsWithoutBindingKeys) {
    makeWindow();
    // The menu carries its title as its object name, which is how it is found here.
    QMenu* file = window->menu()->findChild<QMenu*>("文件");
    ASSERT_TRUE(file);
    QStringList labels;
    for (QAction* action : file->actions()) {
        labels << action->text();
        // The part after the tab character is only a label in the shortcut column. The shell
        // handles these keys itself, so a bound shortcut would be a second route to the same
        // action.
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    }
    EXPECT_EQ(labels, (QStringList{"新建项目\tCtrl+N", "打开…\tCtrl+O", "保存\tCtrl+S", "",
                                   "导出…\tCtrl+E"}));
}

TEST_F(ShellTest, NativeMenuItemsSendTheColonPayloads) {
    makeWindow(ShellPlatform::Mac);
    QMenuBar* bar = window->menu();
    ASSERT_FALSE(bar->parent()) << "the application menu has no window";
    QStringList titles;
    for (QAction* action : bar->actions()) titles << action->text();
    EXPECT_EQ(titles, (QStringList{"Zorvi", "文件", "编辑", "窗口", "帮助"}));
    // Native items have their ids as object names. The id has a hyphen, and the help section opens
    // because it is translated to the payload "help:usage".
    bar->findChild<QAction*>("help-usage")->trigger();
    EXPECT_TRUE(view.helpOpen());
    EXPECT_EQ(view.helpSection(), "usage");
    bar->findChild<QAction*>("export")->trigger();
    EXPECT_TRUE(view.exportOpen());
    // The native menu does bind its keys, unlike the menu inside the window; Qt shows Ctrl as ⌘ on
    // macOS.
    EXPECT_EQ(bar->findChild<QAction*>("export")->shortcut(), QKeySequence("Ctrl+E"));
}

TEST_F(ShellTest, MacLayoutHasNoInWindowMenuAndLeavesRoomForTheWindowButtons) {
    makeWindow(ShellPlatform::Mac);
    EXPECT_FALSE(window->findChild<QMenuBar*>("windowMenuBar"));
    store->newTab();
    // The new tab gets its position when the layout runs in the event loop, so measuring before
    // that would read a stale place.
    QApplication::processEvents();
    TabItem* tab = window->workspace()->tabBar()->tabs().front();
    // The 78 px on the left are the bar's padding for the window's own buttons. With no menu in
    // the window, the tabs start at the very top.
    EXPECT_EQ(tab->mapTo(window.get(), QPoint(0, 0)), QPoint(78, 0));
}

TEST_F(ShellTest, OtherSystemsStartTheTabsEightPixelsInUnderTheMenu) {
    makeWindow();
    store->newTab();
    QApplication::processEvents();
    TabItem* tab = window->workspace()->tabBar()->tabs().front();
    // The 8 px are the bar's left padding here, and the 34 px above are taken up by the menu.
    EXPECT_EQ(tab->mapTo(window.get(), QPoint(0, 0)), QPoint(8, 34));
}

// ---- Tool bar ----

TEST_F(ShellTest, ToolBarFollowsTheActiveDocument) {
    makeWindow();
    store->newTab();
    auto* undo = find<QAbstractButton>("undoButton");
    auto* redo = find<QAbstractButton>("redoButton");
    auto* transfer = find<QAbstractButton>("transferButton");
    auto* arrange = find<QAbstractButton>("arrangeButton");
    auto* compute = find<LabelButton>("computeButton");
    // A new document has no history, so neither direction is available at first.
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_FALSE(arrange->isVisible());
    // The new intermediate event gets the id M1, which the calls to toggleBreak() below rely on.
    store->addChild("T", NodeKind::Intermediate);
    EXPECT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    QTest::mouseClick(redo, Qt::LeftButton);
    store->toggleBreak("M1");
    // The arrange button is there only while a break exists: the first toggle shows it and the
    // second hides it again.
    EXPECT_TRUE(arrange->isVisible());
    store->toggleBreak("M1");
    EXPECT_FALSE(arrange->isVisible());

    EXPECT_EQ(HoverTip::of(transfer)->text(),
              "转移符号：共享中间事件只画一次，其余处用 ▷ 三角引用");
    // The tip's text changes with the state while the accessible name stays the same; the state
    // itself is carried by the checked flag.
    QTest::mouseClick(transfer, Qt::LeftButton);
    EXPECT_EQ(activeDoc().displayMode, DisplayMode::Transfer);
    EXPECT_TRUE(transfer->isChecked());
    EXPECT_EQ(HoverTip::of(transfer)->text(), "转移符号：开（点击切回每处画全）");
    EXPECT_EQ(transfer->accessibleName(), "转移符号");

    // The busy state must be set by the time the click returns, so that the button cannot be
    // pressed again during the calculation.
    QTest::mouseClick(compute, Qt::LeftButton);
    EXPECT_TRUE(activeDoc().computing);
    EXPECT_EQ(compute->text(), "计算中…");
    EXPECT_FALSE(compute->isEnabled());
    EXPECT_TRUE(compute->busy());
    // The result arrives through the event loop, and the button returns to normal with it.
    settle([&] { return !activeDoc().computing; });
    EXPECT_EQ(compute->text(), "计算");
    EXPECT_TRUE(compute->isEnabled());

    QTest::mouseClick(find<QAbstractButton>("exportButton"), Qt::LeftButton);
    EXPECT_TRUE(view.exportOpen());
}

TEST_F(ShellTest, ToolTipsAppearAfterTheDelayBelowTheControl) {
    makeWindow();
    store->newTab();
    auto* open = find<QAbstractButton>("openButton");
    HoverTip* tip = HoverTip::of(open);
    // The enter event is made by hand, since no real pointer moves over the offscreen window.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(open, &enter);
    // Half the delay is too early for the bubble, which proves that the tip waits at all.
    QTest::qWait(HoverTip::delayMs / 2);
    EXPECT_FALSE(tip->bubble());
    settle([&] { return tip->bubble() != nullptr; });
    // The place is worked out in the window's coordinates, 6 px below the button's lower edge.
    const QPoint below = open->mapTo(window.get(), QPoint(0, open->height() + 6));
    EXPECT_EQ(tip->bubble()->pos(), below) << "left-aligned under its control";
    EXPECT_EQ(tip->bubble()->text(), "打开（Ctrl+O）");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(open, &leave);
    // Unlike showing, hiding has no delay: the bubble is gone as soon as the leave event returns.
    EXPECT_FALSE(tip->bubble());
}

TEST_F(ShellTest, ShortcutsAreWrittenWithCtrlOutsideMacOS) {
    const struct {
        ShellPlatform platform;
        const char* button;
        const char* label;
    } cases[] = {
        {ShellPlatform::Other, "openButton", "打开（Ctrl+O）"},
        {ShellPlatform::Other, "saveButton", "保存（Ctrl+S）"},
        {ShellPlatform::Other, "undoButton", "撤销（Ctrl+Z）"},
        {ShellPlatform::Other, "redoButton", "重做（Ctrl+Shift+Z）"},
        {ShellPlatform::Mac, "openButton", "打开（⌘O）"},
        {ShellPlatform::Mac, "saveButton", "保存（⌘S）"},
        {ShellPlatform::Mac, "undoButton", "撤销（⌘Z）"},
        {ShellPlatform::Mac, "redoButton", "重做（⇧⌘Z）"},
    };
    // The same text serves as accessible name and as tip, so both are compared with one label. The
    // platform passed to makeWindow() decides between Ctrl and ⌘, not the system running the test.
    for (const auto& c : cases) {
        restart();
        makeWindow(c.platform);
        auto* button = find<QAbstractButton>(c.button);
        EXPECT_EQ(button->accessibleName(), QString::fromUtf8(c.label)) << c.label;
        EXPECT_EQ(HoverTip::of(button)->text(), QString::fromUtf8(c.label)) << c.label;
    }
}

// ---- Status bar ----

TEST_F(ShellTest, StatusBarTexts) {
    makeWindow();
    // Seven nodes: T, M1 and M2 are gates, and the four leaves all have a probability, which the
    // first calculation needs.
    files.files["/p/A.zorvi"] = fileText({"T or M1 M2", "M1 and X1 X2", "M2 or X3 D1",
                                          "X1 [泵失效] 0.01", "X2 0.1", "X3 0.001", "D1 0.002"},
                                         "A");
    open("/p/A.zorvi");
    const auto text = [&](const char* name) { return find<QLabel>(name)->text(); };
    const auto shown = [&](const char* name) { return find<QWidget>(name)->isVisible(); };
    EXPECT_EQ(text("nodeWord"), "节点");
    EXPECT_EQ(text("nodeCount"), "7");
    EXPECT_TRUE(find<QLabel>("nodeCount")->font().bold());
    EXPECT_EQ(text("nodeSplit"), "· 门3·事件4");
    EXPECT_EQ(text("displayMode"), "完整");
    // Groups without content are hidden as a whole, so no label stands there without its value.
    EXPECT_FALSE(shown("selectionGroup"));
    EXPECT_FALSE(shown("probabilityGroup"));
    EXPECT_FALSE(shown("cutSetGroup"));

    store->setDisplayMode(DisplayMode::Transfer);
    // The path names one occurrence from the root down; the status bar describes its last node,
    // X1.
    store->selectPath(std::vector<std::string>{"T", "M1", "X1"});
    EXPECT_EQ(text("displayMode"), "转移");
    EXPECT_TRUE(shown("selectionGroup"));
    EXPECT_EQ(text("selectedWord"), "选中：");
    EXPECT_EQ(text("selectionLabel"), "泵失效");
    EXPECT_EQ(text("selectionId"), "(X1)");
    EXPECT_EQ(text("selectionKind"), "· 基本事件");

    wait(store->compute());
    EXPECT_TRUE(shown("probabilityGroup"));
    EXPECT_EQ(text("probabilityWord"), "顶事件概率 ");
    // Checks the notation, not the exact figure. The cut sets {X1, X2}, {X3} and {D1} contribute
    // 0.001, 0.001 and 0.002, so the value is about 0.004.
    EXPECT_TRUE(text("topProbability").contains("×10⁻")) << text("topProbability").toStdString();
    EXPECT_EQ(text("cutSetWord"), "最小割集 ");
    EXPECT_EQ(text("cutSetCount"), "3");

    // Without probabilities only the cut-set count remains.
    store->setProb("X2", std::nullopt);
    // One leaf without a probability is enough to lose the top probability. The cut sets follow
    // from the structure alone and are still counted.
    wait(store->compute());
    EXPECT_FALSE(shown("probabilityGroup"));
    EXPECT_TRUE(shown("cutSetGroup"));
}

TEST_F(ShellTest, StatusBarAssistantState) {
    makeWindow();
    store->newTab();
    const auto ai = [&] { return find<QLabel>("aiStatus"); };
    EXPECT_EQ(ai()->text(), "AI 未配置");
    EXPECT_EQ(ai()->accessibleName(), "AI 未配置，点击打开设置");
    // Collapses the assistant's panel first, so that the check below shows the click opening it
    // again along with the settings.
    view.setAiCollapsed(true);
    QTest::mouseClick(ai(), Qt::LeftButton);
    EXPECT_TRUE(view.aiSettingsOpen());
    EXPECT_FALSE(view.aiCollapsed());

    assistant->isReady = true;
    emit assistant->changed();
    EXPECT_EQ(ai()->text(), "AI 就绪 ");
    EXPECT_EQ(find<QLabel>("aiProvider")->text(), "· DeepSeek");
    // Closes the settings opened by the earlier click; otherwise the next check could not tell
    // whether this click opened them.
    view.setAiSettingsOpen(false);
    QTest::mouseClick(ai(), Qt::LeftButton);
    EXPECT_FALSE(view.aiSettingsOpen()) << "only the unconfigured state opens the settings";

    // The assistant is still ready here, so this also shows that running takes precedence over
    // ready.
    assistant->runningDoc = store->activeId();
    emit assistant->changed();
    EXPECT_EQ(ai()->text(), "AI 运行中…");
    EXPECT_FALSE(find<QLabel>("aiProvider")->isVisible());
}

// ---- Welcome page ----

TEST_F(ShellTest, WelcomePageStartsDocuments) {
    struct Case {
        const char* button;
        std::function<bool()> effect;
    };
    // Two of the buttons create no document: opening waits for a dialog that gets no path, and the
    // settings button only opens a panel.
    const Case cases[] = {
        {"startBlank", [this] { return store->order().size() == 1 && activeName() == "未命名"; }},
        {"startAi", [this] { return store->order().size() == 1; }},
        {"startOpen", [this] { return dialogs.openCalls.size() == 1; }},
        {"templateCard",
         [this] { return store->order().size() == 1 && activeName() == "火灾爆炸"; }},
        {"settingsButton", [this] { return view.aiSettingsOpen(); }},
    };
    for (const Case& c : cases) {
        restart();
        dialogs.openCalls.clear();
        view.setAiSettingsOpen(false);
        makeWindow();
        ASSERT_TRUE(welcomeShown(*window));
        // The first card is the first template, fire.
        QTest::mouseClick(find<QAbstractButton>(c.button), Qt::LeftButton);
        settle([&] { return c.effect(); });
        // The welcome page gives way as soon as there is a document and stays while there is none,
        // whichever button was used.
        EXPECT_EQ(welcomeShown(*window), store->order().empty()) << c.button;
    }
}

TEST_F(ShellTest, WelcomePageListsRecentFilesWithTheirAge) {
    files.files["/p/泵站.zorvi"] = fileText({"T or X1", "X1"}, "泵站");
    files.files["/p/B.zorvi"] = fileText({"T or X1", "X1"}, "B");
    open("/p/B.zorvi");
    // The steps add up to the ages below: B was opened 28.5 + 1.5 = 30 hours before the window
    // appears, which reads as yesterday, and the other file 90 minutes before, which rounds down
    // to one hour.
    clock.time += std::chrono::minutes(28 * 60 + 30);
    open("/p/泵站.zorvi");
    // Closes from the back so that index 0 stays valid for the second call. The files must be
    // closed for the welcome page to show.
    store->closeTab(store->order()[1]);
    store->closeTab(store->order()[0]);
    clock.time += std::chrono::minutes(90);
    makeWindow();
    // Rows come with the latest file first, so the file opened second is at index 0.
    const QList<QAbstractButton*> rows =
        window->welcomePage()->findChildren<QAbstractButton*>("recentFile");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->accessibleName(), "泵站");
    EXPECT_EQ(HoverTip::of(rows[0])->text(), "/p/泵站.zorvi\n1 小时前");
    EXPECT_EQ(HoverTip::of(rows[1])->text(), "/p/B.zorvi\n昨天");
    QTest::mouseClick(rows[1], Qt::LeftButton);
    settle([&] { return store->order().size() == 1; });
    EXPECT_EQ(activeName(), "B");
    EXPECT_FALSE(welcomeShown(*window));
}

TEST_F(ShellTest, WelcomePageDrawsTheRecentFilesOnceAfterTheLastTabCloses) {
    files.files["/p/A.zorvi"] = fileText({"T or X1", "X1"}, "A");
    files.files["/p/B.zorvi"] = fileText({"T or X1", "X1"}, "B");
    makeWindow();
    open("/p/A.zorvi");
    open("/p/B.zorvi");
    store->closeTab(store->activeId());
    store->closeTab(store->activeId());
    ASSERT_TRUE(welcomeShown(*window));
    // As in the application's own loop: rows added to the shown page are shown
    // on its next turn, while rows replaced outside any loop (as at start-up)
    // wait for their deletion.
    QEventLoop loop;
    // The zero timer ends the loop after one turn, which is enough for new rows to be shown.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    QStringList drawn;
    for (const QAbstractButton* row :
         window->welcomePage()->findChildren<QAbstractButton*>("recentFile"))
        if (row->isVisible()) drawn.push_back(row->accessibleName());
    // The exact list shows two things: the file opened last comes first, and no row is drawn
    // twice.
    EXPECT_EQ(drawn, QStringList({"B", "A"}));
    for (const QLabel* placeholder : window->welcomePage()->findChildren<QLabel*>("noRecent"))
        EXPECT_FALSE(placeholder->isVisible());
}

// An empty list shows a hint in place of the rows; the provider's name is there regardless.
TEST_F(ShellTest, WelcomePageWithoutRecentFiles) {
    makeWindow();
    EXPECT_EQ(find<QLabel>("noRecent")->text(), "还没有最近项目 · 新建、打开或从模板开始");
    EXPECT_EQ(find<QLabel>("providerName")->text(), "DeepSeek");
}

// ---- Failures ----

// A file that takes longer than a frame to open shows as a tab with its name
// and a turning ring, after the open tabs, until it has opened.
TEST_F(ShellTest, AFileStillOpeningShowsAsATabOnceAFrameHasPassed) {
    files.files["/p/big.zorvi"] = fileText({"T or X1", "X1"}, "big");
    makeWindow();
    store->newTab();
    // Holds the read back, so the file stays in the opening state for as long as the test needs.
    files.holdReads = true;
    store->openPath("/p/big.zorvi");
    // Treats a hidden placeholder as absent, because the widget is created at once and shown only
    // after its delay.
    const auto opening = [&]() -> QWidget* {
        auto* tab = window->findChild<QWidget*>("openingTab");
        return tab && tab->isVisible() ? tab : nullptr;
    };
    ASSERT_NE(window->findChild<QWidget*>("openingTab"), nullptr);
    EXPECT_EQ(opening(), nullptr); // not before a frame has passed
    settle([&] { return opening() != nullptr; });
    // The contents are still held back, so this name can only come from the path.
    EXPECT_EQ(opening()->accessibleName(), "big");
    const TabItem* first = window->workspace()->tabBar()->tabs().front();
    EXPECT_GT(opening()->x(), first->x());
    // The placeholder is not a document: the store's order grows only when the read has finished.
    EXPECT_EQ(store->order().size(), 1u);

    files.releaseReads();
    settle([&] { return store->order().size() == 2u; });
    EXPECT_EQ(opening(), nullptr);
    EXPECT_EQ(window->workspace()->tabBar()->tabs().back()->title(), "big");
}

// The welcome page has no tabs: while a file opens from it, the pointer is busy.
TEST_F(ShellTest, AFileOpeningFromTheWelcomePageMakesThePointerBusy) {
    files.files["/p/big.zorvi"] = fileText({"T or X1", "X1"}, "big");
    makeWindow();
    auto* area = find<QWidget>("mainArea");
    // The attribute tells whether the widget has a cursor of its own. Checking it at both ends
    // shows that the busy cursor is removed afterwards, not replaced by another one.
    EXPECT_FALSE(area->testAttribute(Qt::WA_SetCursor));
    files.holdReads = true;
    store->openPath("/p/big.zorvi");
    EXPECT_EQ(area->cursor().shape(), Qt::BusyCursor);
    files.releaseReads();
    settle([&] { return store->order().size() == 1u; });
    EXPECT_FALSE(area->testAttribute(Qt::WA_SetCursor));
}

TEST_F(ShellTest, AFailedOpenIsShownAndChangesNothing) {
    // Text that does not parse as JSON makes the open fail after the file has been read.
    files.files["/p/bad.zorvi"] = "{not json";
    makeWindow();
    store->newTab();
    const std::vector<std::string> before = store->order();
    dialogs.answers.push_back("/p/bad.zorvi");
    window->actions().open();
    settle([&] { return window->findChild<QMessageBox*>("failureNotice") != nullptr; });
    auto* notice = window->findChild<QMessageBox*>("failureNotice");
    EXPECT_TRUE(notice->text().startsWith("打开失败：")) << notice->text().toStdString();
    // The failed file must leave neither a tab nor a changed order behind.
    EXPECT_EQ(store->order(), before);
    notice->close();
}

TEST_F(ShellTest, CanvasIsNewForEachActiveDocument) {
    makeWindow();
    store->newTab();
    // A QPointer turns null when its widget is deleted, which lets the test watch the old canvas
    // go without touching freed memory.
    QPointer<QWidget> first = window->workspace()->canvas();
    ASSERT_TRUE(first);
    store->addChild("T", NodeKind::Basic);
    EXPECT_EQ(window->workspace()->canvas(), first.data()) << "an edit keeps the canvas";
    store->newTab();
    EXPECT_NE(window->workspace()->canvas(), first.data());
    // The old canvas may outlive the switch for a moment, so its deletion is waited for.
    settle([&] { return first.isNull(); });
    store->closeTab(store->order()[1]);
    store->closeTab(store->order()[0]);
    // With the last document closed there is nothing to draw, and the workspace holds no canvas.
    EXPECT_EQ(window->workspace()->canvas(), nullptr);
}

} // namespace
} // namespace zorvi::ui::testing
