// The update widgets over fake host commands: the banner's link and dismissal,
// the notice's text, and the dialog's footer for each download state with its
// progress text and bar.
#include "ui/update/tests/fake_update_commands.hpp"
#include "ui/update/update_store.hpp"
#include "ui/update/widgets/update_banner.hpp"
#include "ui/update/widgets/update_dialog.hpp"
#include "ui/update/widgets/update_notice.hpp"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zorvi::ui::update {
namespace {

using testing::FakeUpdateCommands;

// Pumps the event loop several times, because handling one event can post another, and a single
// pass may stop before the end of such a chain.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Runs the real store and widgets against fake host commands, so a test sets the fake's answer,
// acts through a click or a store call, and reads back what the widgets show. The members depend
// on each other in the order they are declared: the table comes from the fake, the store keeps a
// reference to the table, and the widgets keep references to the store.
class UpdateWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(1000, 700);
        window.show();
    }
    void check(bool manual) {
        store.check(manual);
        settle();
    }
    QPushButton* button(const char* name) { return window.findChild<QPushButton*>(name); }
    // The footer's visible buttons, left to right.
    std::vector<std::string> footer() {
        std::vector<QPushButton*> shown;
        // A rebuilt footer hides its old buttons at once but deletes them later, so the search may
        // still find them; the visibility test drops those. Visibility is judged relative to the
        // dialog, so the state of the window around it does not matter.
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->isVisibleTo(dialog) && b->parentWidget()->objectName() == "updateFooter")
                shown.push_back(b);
        // The search returns buttons in child order, so sorting by x is what yields the order seen
        // on screen.
        std::sort(shown.begin(), shown.end(),
                  [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        std::vector<std::string> labels;
        for (QPushButton* b : shown)
            labels.push_back((b->text() + (b->isEnabled() ? "" : " (disabled)")).toStdString());
        return labels;
    }
    std::string status() {
        auto* label = dialog->findChild<QLabel*>("updateStatus");
        // A hidden label counts as empty text, which lets a test tell "no status shown" from stale
        // text left in the label.
        return label->isVisibleTo(dialog) ? label->text().toStdString() : "";
    }

    FakeUpdateCommands fake;
    host::CommandTable table = fake.table();
    UpdateStore store{table};
    // Declared after the store, so it is destroyed first and takes its child widgets with it while
    // the store they refer to still exists.
    QWidget window;
    UpdateBanner* banner = new UpdateBanner(store, &window);
    UpdateNotice* notice = new UpdateNotice(store, &window);
    UpdateDialog* dialog = new UpdateDialog(store, &window);
};

TEST_F(UpdateWidgets, TheBannerOpensTheDialogOrGoesAway) {
    EXPECT_FALSE(banner->isVisible());
    fake.checkAnswer = host::CommandResult::success(FakeUpdateCommands::info("0.2.0", true));
    // An automatic check raises the banner but leaves the dialog closed; the click below is what
    // opens it.
    check(false);
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->height(), 30);
    EXPECT_EQ(banner->findChild<QLabel*>()->text(), "发现新版本 <b>v0.2.0</b>");
    QTest::mouseClick(button("updateBannerView"), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->accessibleName(), "软件更新");
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5)); // the backdrop
    EXPECT_FALSE(dialog->isVisible());
    // Closing the dialog leaves the dismissed flag alone, so the banner outlives it until its own
    // button is pressed.
    EXPECT_TRUE(banner->isVisible());
    QPushButton* dismiss = button("updateBannerDismiss");
    EXPECT_EQ(dismiss->toolTip(), "忽略");
    QTest::mouseClick(dismiss, Qt::LeftButton);
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(UpdateWidgets, TheManualCheckShowsANotice) {
    fake.checkAnswer = host::CommandResult::success(FakeUpdateCommands::info("0.1.3", false));
    check(true);
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "已是最新版本 v0.1.3");
    EXPECT_EQ(notice->y(), 10);
    // The window is 1000 wide, so its centre is 500. The tolerance of 1 absorbs the half pixel of
    // an odd width: a notice 201 wide at x 399 has its centre at 499.5.
    EXPECT_NEAR(notice->x() + notice->width() / 2.0, 500, 1);
    fake.checkAnswer = host::CommandResult::failure("联网失败：x");
    // The second result replaces the first notice without clearing it, and the host's own error
    // text is not part of the message.
    check(true);
    EXPECT_EQ(notice->text(), "检查更新失败，请稍后重试");
    // Called directly, so the test need not wait for the 2600 ms timer that would end in the same
    // method.
    store.clearToast();
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(UpdateWidgets, TheFooterFollowsTheDownload) {
    fake.checkAnswer = host::CommandResult::success(
        FakeUpdateCommands::info("0.2.0", true, "修复若干问题\n提升速度"));
    check(true);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(footer(), (std::vector<std::string>{"跳过此版本", "稍后提示", "下载"}));
    EXPECT_EQ(status(), "");

    QTest::mouseClick(button("updateDownload"), Qt::LeftButton);
    // No settling is needed here: the store emits changed() before it sends the download command,
    // so the footer is already rebuilt when the click returns.
    EXPECT_EQ(footer(), (std::vector<std::string>{"后台下载", "下载中… (disabled)"}));
    EXPECT_EQ(status(), "正在下载… 0%");
    auto* bar = dialog->findChild<QProgressBar*>("updateProgress");
    // 300000 of 600000 bytes gives round(0.5 * 100) = 50.
    fake.progress(300000, 600000);
    settle();
    EXPECT_EQ(status(), "正在下载… 50%");
    EXPECT_EQ(bar->value(), 50);
    // A total of 0 means the length is unknown: the store reports -1, and the text loses its
    // percentage.
    fake.progress(300000, 0);
    settle();
    EXPECT_EQ(status(), "正在下载…");
    EXPECT_EQ(bar->value(), 100); // the whole track, faded

    fake.finishDownload(host::CommandResult::failure("下载中断：connection reset"));
    settle();
    EXPECT_EQ(footer(), (std::vector<std::string>{"用浏览器下载", "稍后", "重试"}));
    EXPECT_EQ(status(), "✗ 下载失败：下载中断：connection reset");
    QTest::mouseClick(button("updateBrowser"), Qt::LeftButton);
    EXPECT_EQ(fake.names().back(), "open_url");

    // A retry is accepted because only a running download blocks a new start.
    QTest::mouseClick(button("updateRetry"), Qt::LeftButton);
    fake.finishDownload(host::CommandResult::success("/tmp/zorvi.dmg"));
    settle();
    EXPECT_EQ(footer(), (std::vector<std::string>{"关闭", "打开安装包"}));
    EXPECT_EQ(status(), "✓ 已下载到系统「下载」文件夹，点「打开安装包」继续安装。");
    QTest::mouseClick(button("updateOpenInstaller"), Qt::LeftButton);
    // The path is the one the finished download answered with, handed on unchanged.
    EXPECT_EQ(fake.calls.back().args.dump(), R"({"path":"/tmp/zorvi.dmg"})");
    QTest::mouseClick(button("updateClose"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(UpdateWidgets, SkippingClosesTheDialogAndHidesTheBanner) {
    fake.checkAnswer = host::CommandResult::success(FakeUpdateCommands::info("0.2.0", true));
    check(false);
    // The automatic check above did not open the dialog, so it is opened by hand to reach the skip
    // button.
    store.openDialog();
    EXPECT_FALSE(dialog->findChild<QWidget*>("updateNotes")->isVisibleTo(dialog));
    QTest::mouseClick(button("updateSkip"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(fake.skippedOnDisk, "0.2.0");
}

TEST_F(UpdateWidgets, AnErrorWithoutATextSaysUnknown) {
    fake.checkAnswer = host::CommandResult::success(FakeUpdateCommands::info("0.2.0", true));
    check(true);
    store.startDownload();
    fake.finishDownload(host::CommandResult::failure(""));
    settle();
    EXPECT_EQ(status(), "✗ 下载失败：未知错误");
}

} // namespace
} // namespace zorvi::ui::update
