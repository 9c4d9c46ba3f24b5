// The Help card: the page it opens on, the side list, closing, and the
// documents as rendered text.
#include "ui/help/help_dialog.hpp"
#include "ui/help/help_pages.hpp"
#include "ui/help/help_texts.hpp"
#include "ui/help/tests/help_fixture.hpp"

#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace zorvi::ui::help {
namespace {

// Works on the dialog from outside, through the view store and the object names its constructor
// assigns, so renaming a widget there breaks the lookups here.
class HelpDialogTest : public testing::HelpWidgetTest {
protected:
    HelpDialog dialog{view, commands, &window};

    std::string shownText() {
        return find<QTextBrowser>(dialog, "helpText")->document()->toPlainText().toStdString();
    }
    // Collects every checked entry instead of stopping at the first, so two entries highlighted at
    // once would fail the comparison.
    std::vector<std::string> checkedEntries() {
        std::vector<std::string> keys;
        for (const HelpPage& page : helpPages()) {
            const std::string name = "helpEntry-" + std::string(page.key);
            if (find<QPushButton>(dialog, name.c_str())->isChecked()) keys.emplace_back(page.key);
        }
        return keys;
    }
};

TEST_F(HelpDialogTest, OpensOnTheRequestedPageOrTheUsageGuide) {
    struct Case {
        std::string requested;
        std::string shown;
        std::string title;
    };
    // The key "no-such-page" is in no table entry, so helpPageFor has to answer with the usage
    // guide.
    const std::vector<Case> cases = {
        {"usage", "usage", "Zorvi 使用帮助"}, {"privacy", "privacy", "隐私政策"},
        {"terms", "terms", "用户服务协议"},   {"no-such-page", "usage", "Zorvi 使用帮助"},
        {"", "usage", "Zorvi 使用帮助"},
    };
    for (const Case& c : cases) {
        view.openHelp(c.requested);
        drainEvents();
        ASSERT_TRUE(dialog.isVisible()) << c.requested;
        EXPECT_EQ(dialog.page(), c.shown) << c.requested;
        // Comparing the whole list checks that the right entry is on and the others are off.
        EXPECT_EQ(checkedEntries(), std::vector<std::string>{c.shown}) << c.requested;
        EXPECT_TRUE(shownText().starts_with(c.title)) << c.requested;
        // Closing between cases makes each request a fresh opening, which shows its page whether
        // or not the section changed.
        view.setHelpOpen(false);
        drainEvents();
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(HelpDialogTest, TheSideListAndARequestWhileOpenChangeThePage) {
    view.openHelp("usage");
    drainEvents();
    // The click changes the page but not the store, whose section is still "usage" afterwards.
    click(find<QPushButton>(dialog, "helpEntry-terms"));
    EXPECT_EQ(dialog.page(), "terms");
    EXPECT_EQ(checkedEntries(), std::vector<std::string>{"terms"});
    EXPECT_TRUE(shownText().starts_with("用户服务协议"));

    // Differs from the last section the dialog followed, so the open card must leave the clicked
    // page for this one.
    view.openHelp("privacy");
    drainEvents();
    EXPECT_EQ(dialog.page(), "privacy");
    EXPECT_TRUE(shownText().starts_with("隐私政策"));
}

TEST_F(HelpDialogTest, ClosesByButtonEscapeAndBackdrop) {
    for (const char* how : {"button", "escape", "backdrop"}) {
        view.openHelp("usage");
        drainEvents();
        ASSERT_TRUE(dialog.isVisible());
        // As a string_view the name is compared by its characters; comparing the char pointers
        // would compare addresses.
        const std::string_view way = how;
        if (way == "button")
            click(find<QPushButton>(dialog, "helpClose"));
        else if (way == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(3, 3));
        // Lets pending events run before the store and the widget are checked.
        drainEvents();
        EXPECT_FALSE(view.helpOpen()) << how;
        EXPECT_FALSE(dialog.isVisible()) << how;
    }
}

TEST_F(HelpDialogTest, CardIsAtMost880By640AndShrinksWithTheWindow) {
    // Here 92 % of the width is 1012 and 88 % of the height is 704, both above the card's own
    // limits, so it gets its full 880 by 640.
    window.resize(1100, 800);
    view.openHelp("usage");
    drainEvents();
    EXPECT_EQ(dialog.card()->size(), QSize(880, 640));
    EXPECT_EQ(dialog.card()->accessibleName(), "Zorvi 帮助");
    // Now the window sets the size: 0.92 * 800 = 736 and 0.88 * 500 = 440, both below the card's
    // limits. The card is open meanwhile, so it has to follow a live resize.
    window.resize(800, 500);
    drainEvents();
    EXPECT_EQ(dialog.card()->height(), 440) << "88 % of the window";
    EXPECT_EQ(dialog.card()->width(), 736) << "92 % of the window";
}

// The rendered documents carry their sections, the shortcut table and the
// address the About card shows.
TEST_F(HelpDialogTest, DocumentsRenderTheirSections) {
    struct Case {
        std::string key;
        std::vector<std::string> texts;
    };
    // Taken from the constant the About card uses, so a document with a different address fails.
    const std::string mail(text::contactEmail);
    const std::vector<Case> cases = {
        {"usage",
         {"快速上手", "画事故树", "计算与分析", "AI 辅助", "导出", "检查更新", "常用快捷键",
          "快捷键", "作用", "Ctrl/⌘ + N", "新建项目", "F / 双击空白", "画布适应窗口", "Shift + 拖",
          "框选放大", "关于 Zorvi"}},
        {"privacy",
         {"2026-07-19", "前言", "一、我们如何收集和使用你的信息", "二、我们不收集的信息",
          "三、我们如何共享、转让、公开披露", "四、我们如何保护你的信息", "五、信息的存储",
          "六、你的权利", "七、未成年人保护", "八、征得同意的例外", "九、本政策的更新",
          "十、如何联系我们", mail}},
        {"terms",
         {"2026-07-19", "使用限制", "安全与专业判断免责（重要）", "AI 功能", "免责声明与责任限制",
          "更新与变更", "终止", "联系方式", mail}},
    };
    for (const Case& c : cases) {
        // The card stays open from one case to the next, so later pages arrive through the section
        // comparison in followView, not through a new opening.
        view.openHelp(c.key);
        drainEvents();
        const std::string shown = shownText();
        // Bold marks left in the plain text would mean the Markdown was shown as written.
        EXPECT_EQ(shown.find("**"), std::string::npos) << c.key << ": Markdown left unrendered";
        for (const std::string& t : c.texts)
            EXPECT_NE(shown.find(t), std::string::npos) << c.key << " lacks " << t;
    }
    // The loop ended on the terms, so the usage guide has to be requested again before its tables
    // are counted.
    view.openHelp("usage");
    drainEvents();
    const QTextDocument* usage = find<QTextBrowser>(dialog, "helpText")->document();
    int tables = 0;
    // Qt keeps a table as a QTextTable, a kind of frame, among the root frame's children. The
    // plain text checked above would not show whether the cells really form a table.
    for (QTextFrame* frame : usage->rootFrame()->childFrames())
        if (qobject_cast<QTextTable*>(frame)) ++tables;
    EXPECT_GE(tables, 1) << "the shortcut table is a table";
}

} // namespace
} // namespace zorvi::ui::help
