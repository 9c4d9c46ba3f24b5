/*
 * Drives the key guide from the settings dialog that opens it, through its steps, to the different
 * ways it closes. The provider in the settings decides which guide appears, and the view's open
 * flag controls the settings dialog. Closing the guide leaves that flag set, while clearing the
 * flag takes the guide down too. A closed guide is destroyed, so tests that close it watch it
 * through a QPointer.
 */
#include "ui/ai/tests/widget_fixture.hpp"
#include "ui/ai/widgets/ai_settings_dialog.hpp"
#include "ui/ai/widgets/key_guide_dialog.hpp"
#include "ui/ai/widgets/step_dots.hpp"

#include <QPointer>
#include <QPushButton>

namespace zorvi::ui::ai {
namespace {

class KeyGuideDialogTest : public testing::AiWidgetTest {
protected:
    AiSettingsDialog settingsDialog{settings, view, &window};

    // Opens the guide the way the user does: "如何获取？" in the settings.
    KeyGuideDialog* openGuide(const std::string& provider) {
        // The provider is set first because the guide follows it, and the events are drained so
        // that the dialog has reacted to the flag before its link is looked up and clicked.
        settings.setProvider(provider);
        view.setAiSettingsOpen(true);
        drainEvents();
        auto* link = find<QPushButton>(settingsDialog, "keyGuideLink");
        EXPECT_EQ(link->text(), "如何获取？");
        EXPECT_EQ(link->toolTip(), "不知道从哪拿 API Key？点这里");
        click(link);
        // The caller does not own the result, and the pointer dangles once the guide has closed.
        return settingsDialog.guideDialog();
    }
    QString text(KeyGuideDialog* guide, const char* name) {
        return find<QLabel>(*guide, name)->text();
    }
};

TEST_F(KeyGuideDialogTest, StepsThroughByButtonsAndOpensTheLinkThroughTheHost) {
    KeyGuideDialog* guide = openGuide("deepseek");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(find(*guide, "keyGuideCard")->width(), 380);
    EXPECT_EQ(text(guide, "keyGuideTitle"), "获取 DeepSeek API Key");
    EXPECT_EQ(text(guide, "keyGuideCounter"), "第 1 步 / 共 4 步");
    EXPECT_EQ(text(guide, "keyGuideStepTitle"), "打开 DeepSeek 开放平台");
    EXPECT_TRUE(text(guide, "keyGuideDesc").contains("<b>手机号或邮箱注册 / 登录</b>"));
    auto* back = find<QPushButton>(*guide, "keyGuideBack");
    auto* next = find<QPushButton>(*guide, "keyGuideNext");
    auto* done = find<QPushButton>(*guide, "keyGuideDone");
    auto* link = find<QPushButton>(*guide, "keyGuideLink");
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(done->isVisible());
    EXPECT_EQ(link->text().trimmed(), "打开 DeepSeek 官网");

    // The click is observed as an open_url command recorded by the fake host.
    click(link);
    ASSERT_EQ(fake.argsOf("open_url").size(), 1u);
    EXPECT_EQ(fake.argsOf("open_url")[0]["url"], "https://platform.deepseek.com/api_keys");

    click(next);
    EXPECT_EQ(text(guide, "keyGuideCounter"), "第 2 步 / 共 4 步");
    EXPECT_EQ(text(guide, "keyGuideStepTitle"), "进入 API keys 页面");
    EXPECT_FALSE(link->isVisible());
    EXPECT_TRUE(back->isEnabled());
    EXPECT_EQ(find<StepDots>(*guide, "keyGuideDots")->current(), 1);
    click(back);
    // step() counts from 0 while the label counts from 1, so step 0 is shown as 第 1 步.
    EXPECT_EQ(guide->step(), 0u);

    // Three clicks lead from step 0 to step 3, the last of four, where the done button takes the
    // place of the next button.
    click(next);
    click(next);
    click(next);
    EXPECT_EQ(text(guide, "keyGuideStepTitle"), "复制，粘回 Zorvi");
    EXPECT_FALSE(next->isVisible());
    ASSERT_TRUE(done->isVisible());
    EXPECT_EQ(done->text(), "完成");
    // After the click, guide and the button pointers taken from it are no longer valid; only this
    // one may be read.
    QPointer<KeyGuideDialog> watched(guide);
    click(done);
    EXPECT_TRUE(watched.isNull());           // closed and gone
    EXPECT_TRUE(settingsDialog.isVisible()); // the settings stay
}

TEST_F(KeyGuideDialogTest, ArrowKeysStepAndEscapeCloses) {
    KeyGuideDialog* guide = openGuide("openai");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(text(guide, "keyGuideTitle"), "获取 OpenAI API Key");
    QTest::keyClick(guide, Qt::Key_Left); // nothing before the first
    EXPECT_EQ(guide->step(), 0u);
    // Five presses would lead to step 5, but stepping stops at 3.
    for (int i = 0; i < 5; ++i) QTest::keyClick(guide, Qt::Key_Right);
    EXPECT_EQ(guide->step(), 3u); // nothing after the last
    EXPECT_EQ(text(guide, "keyGuideCounter"), "第 4 步 / 共 4 步");
    QTest::keyClick(guide, Qt::Key_Left);
    EXPECT_EQ(guide->step(), 2u);
    QPointer<KeyGuideDialog> watched(guide);
    QTest::keyClick(guide, Qt::Key_Escape);
    // The deletion may be left to the event loop, so it has to run before the pointer is tested.
    drainEvents();
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(view.aiSettingsOpen());
}

TEST_F(KeyGuideDialogTest, ClosingTheSettingsClosesTheGuide) {
    QPointer<KeyGuideDialog> guide(openGuide("qwen"));
    ASSERT_FALSE(guide.isNull());
    EXPECT_EQ(text(guide, "keyGuideTitle"), "获取 通义千问 API Key");
    // A press on its own backdrop closes only the guide.
    QTest::mouseClick(guide, Qt::LeftButton, {}, QPoint(5, 5));
    drainEvents();
    EXPECT_TRUE(guide.isNull());
    EXPECT_TRUE(view.aiSettingsOpen());

    // The settings dialog is still open here, so the same link can open a second guide.
    guide = openGuide("qwen");
    // The guide itself is not touched; it has to go because the settings do.
    view.setAiSettingsOpen(false);
    drainEvents();
    EXPECT_TRUE(guide.isNull());
}

} // namespace
} // namespace zorvi::ui::ai
