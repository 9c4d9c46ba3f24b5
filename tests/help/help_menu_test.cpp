// The in-window menu's 帮助 entries and 关于 Zorvi open the dialogs the
// application builds over the window, on the page each entry names.
#include "tests/support/fake_ai_commands.hpp"
#include "ui/ai/trace/assistant_trace.hpp"
#include "ui/help/about_dialog.hpp"
#include "ui/help/help_dialog.hpp"
#include "ui/shell/tests/shell_fixture.hpp"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace zorvi::ui::testing {
namespace {

// Adds the two dialogs to the shell fixture's window and drives them through the menu, as a user
// would, rather than through the view store.
class HelpMenuTest : public ShellTest {
protected:
    // Must stay declared before `commands`, whose initializer calls fake.table(): members are
    // initialised in declaration order.
    FakeAiCommands fake;
    host::CommandTable commands = fake.table();
    ai::AssistantTrace trace;

    // Each overlay is a factory that the window runs with its own view store and parent widget, so
    // the dialogs share the state that the menu changes. Returns nothing because a fatal ASSERT
    // leaves the function with a plain return.
    void makeWindowWithDialogs() {
        WorkspaceParts parts;
        parts.overlays.push_back([this](DocumentStore&, ViewStore& v, QWidget* parent) {
            return new help::AboutDialog(v, trace, commands, clock, parent);
        });
        parts.overlays.push_back([this](DocumentStore&, ViewStore& v, QWidget* parent) {
            return new help::HelpDialog(v, commands, parent);
        });
        window = std::make_unique<MainWindow>(*store, view, clock, parts, ShellPlatform::Other);
        window->resize(1100, 720);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Looks the menu up by object name, which here equals its title.
    void chooseFromMenu(const char* menuTitle, const QString& entry) {
        auto* menu = window->menu()->findChild<QMenu*>(menuTitle);
        ASSERT_TRUE(menu) << menuTitle;
        // The text before the first tab is compared, so a shortcut written after the tab does not
        // matter: "A\tF1" matches "A", and a text without a tab is compared whole.
        for (QAction* action : menu->actions())
            if (action->text().section('\t', 0, 0) == entry) {
                // The events are drained before returning so that the caller sees the dialog's
                // settled state.
                action->trigger();
                drainEvents();
                return;
            }
        FAIL() << "no " << entry.toStdString();
    }
};

TEST_F(HelpMenuTest, EachHelpEntryOpensItsPage) {
    makeWindowWithDialogs();
    // Found before any entry is chosen: the dialog exists hidden from the start, and the same
    // instance serves the three entries.
    auto* dialog = find<help::HelpDialog>("helpDialog");
    struct Case {
        QString entry;
        std::string page;
    };
    for (const Case& c :
         {Case{"隐私政策", "privacy"}, Case{"用户服务协议", "terms"}, Case{"使用帮助", "usage"}}) {
        chooseFromMenu("帮助", c.entry);
        ASSERT_TRUE(dialog->isVisible()) << c.page;
        EXPECT_EQ(dialog->page(), c.page);
        // Page "privacy" gives the button name "helpEntry-privacy", so page names and button names
        // must change together.
        const std::string entryName = "helpEntry-" + c.page;
        EXPECT_TRUE(find<QPushButton>(entryName.c_str())->isChecked()) << c.page;
        // Closing between cases makes the next visibility check prove that its entry opened the
        // dialog, not that it was still open.
        view.setHelpOpen(false);
        drainEvents();
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(HelpMenuTest, AboutEntryOpensTheAboutCard) {
    makeWindowWithDialogs();
    chooseFromMenu("帮助", "关于 Zorvi");
    EXPECT_TRUE(view.aboutOpen());
    EXPECT_TRUE(find<help::AboutDialog>("aboutDialog")->isVisible());
    EXPECT_FALSE(find<help::HelpDialog>("helpDialog")->isVisible());
}

} // namespace
} // namespace zorvi::ui::testing
