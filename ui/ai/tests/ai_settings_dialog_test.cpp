/*
 * Drives the AI settings dialog as a user would, with clicks and keystrokes, against a fake host.
 * The dialog opens and closes through a flag in the view store. What it does is checked in three
 * places: the widgets, the settings and the arguments recorded for each host command. Tests that
 * depend on an answer from the host drain the events, or release a held call and then drain,
 * before they look at the result.
 */
#include "ui/ai/tests/widget_fixture.hpp"
#include "ui/ai/widgets/ai_settings_dialog.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace zorvi::ui::ai {
namespace {

using List = std::vector<std::string>;

class AiSettingsDialogTest : public testing::AiWidgetTest {
protected:
    // The window is the dialog's parent but does not outlive it the wrong way round: a derived
    // member is destroyed before the base fixture's members, so the window no longer has this
    // child to delete.
    AiSettingsDialog dialog{settings, view, &window};

    // Opens through the flag, not by calling show, so each test also covers the link between store
    // and dialog.
    void open() {
        view.setAiSettingsOpen(true);
        drainEvents();
    }
    QLineEdit* keyField() { return find<QLineEdit>(dialog, "keyField"); }
    QLineEdit* baseUrlField() { return find<QLineEdit>(dialog, "baseUrlField"); }
    QComboBox* modelSelect() { return find<QComboBox>(dialog, "modelSelect"); }
    QPushButton* button(const char* name) { return find<QPushButton>(dialog, name); }
    // A hidden row reads as empty text, so comparing with "" means that no result is on show.
    QString resultText() {
        QWidget* row = find(dialog, "testResult");
        return row->isVisible() ? find<QLabel>(dialog, "testResultText")->text() : QString();
    }
    QStringList models() {
        QStringList items;
        for (int i = 0; i < modelSelect()->count(); ++i) items << modelSelect()->itemText(i);
        return items;
    }
};

TEST_F(AiSettingsDialogTest, FirstRunOpensOnTheFlagAndClosesByButtonOrBackdrop) {
    EXPECT_FALSE(dialog.isVisible());
    open();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(find<QLabel>(dialog, "aiSettingsTitle")->text(), "AI 设置");
    EXPECT_EQ(find<QLabel>(dialog, "providerName")->text(), "DeepSeek");
    // An index of -1 means nothing is selected, which is when the combo box shows its placeholder.
    EXPECT_EQ(modelSelect()->currentIndex(), -1);
    EXPECT_EQ(modelSelect()->placeholderText(), "配置密钥后点右侧刷新获取模型");
    EXPECT_EQ(keyField()->text(), "");
    EXPECT_EQ(keyField()->placeholderText(), "输入 API Key");
    EXPECT_EQ(keyField()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(find(dialog, "keyConfigured")->isVisible());
    EXPECT_TRUE(find(dialog, "keyGuideLink")->isVisible());
    EXPECT_EQ(baseUrlField()->text(), "https://api.deepseek.com/v1");
    EXPECT_TRUE(baseUrlField()->isReadOnly());
    EXPECT_EQ(resultText(), "");
    // Opening asks for the key status once, and for the current provider only.
    EXPECT_EQ(fake.argsOf("ai_key_status"), (std::vector<host::Json>{{{"provider", "deepseek"}}}));
    // No stored key: nothing is fetched.
    EXPECT_TRUE(fake.argsOf("ai_list_models").empty());
    const QRect card = find(dialog, "aiSettingsCard")->geometry();
    EXPECT_EQ(card.width(), 520);
    // The card is centred across the window.
    EXPECT_EQ(card.left(), (window.width() - 520) / 2);

    click(button("aiSettingsClose"));
    EXPECT_FALSE(view.aiSettingsOpen());
    EXPECT_FALSE(dialog.isVisible());

    open();
    // This point lies on the dialog but outside the card, so it hits the backdrop.
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(view.aiSettingsOpen());
    // A press on the card itself keeps it open.
    open();
    QTest::mouseClick(find(dialog, "aiSettingsCard"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(view.aiSettingsOpen());
}

// A stored key is enough to fetch the models on opening, without anything being typed.
TEST_F(AiSettingsDialogTest, AStoredKeyFetchesModelsAndPicksTheFirst) {
    fake.storedKeys["openai"] = true;
    fake.serviceModels["openai"] = {"gpt-4.1", "gpt-4o"};
    settings.setProvider("openai");
    open();
    EXPECT_TRUE(find(dialog, "keyConfigured")->isVisible());
    EXPECT_EQ(find<QLabel>(dialog, "keyConfigured")->text(), "（已配置）");
    EXPECT_EQ(keyField()->placeholderText(), "已配置，如需更换请重新输入");
    // The key is null because the field is empty; the dialog does not pass the stored key itself.
    EXPECT_EQ(
        fake.argsOf("ai_list_models"),
        (std::vector<host::Json>{
            {{"provider", "openai"}, {"baseUrl", "https://api.openai.com/v1"}, {"key", nullptr}}}));
    // No model had been chosen, so the first one fetched becomes the current one.
    EXPECT_EQ(settings.model(), "gpt-4.1");
    EXPECT_EQ(models(), QStringList({"gpt-4.1", "gpt-4o"}));
    EXPECT_EQ(modelSelect()->currentText(), "gpt-4.1");

    // Choosing in the select sets the model at once.
    modelSelect()->setCurrentIndex(1);
    EXPECT_EQ(settings.model(), "gpt-4o");
    // Read back from storage to show that the choice was saved and not just held in memory.
    EXPECT_EQ(readAiConfig(storage.get(aiConfigKey)).model, "gpt-4o");
}

// A model that the list lacks must stay selectable, or opening the dialog would seem to change the
// user's choice.
TEST_F(AiSettingsDialogTest, TheCurrentModelComesFirstWhenTheListLacksIt) {
    settings.setProvider("openai");
    settings.setModels("openai", {"gpt-4o", "gpt-4.1"});
    settings.setModel("o3-mini");
    open();
    EXPECT_EQ(models(), QStringList({"o3-mini", "gpt-4o", "gpt-4.1"}));
    EXPECT_EQ(modelSelect()->currentIndex(), 0);
}

TEST_F(AiSettingsDialogTest, ChoosingProvidersFromTheList) {
    open();
    click(button("providerButton"));
    QWidget* list = find(dialog, "providerList");
    ASSERT_NE(list, nullptr);
    QStringList names;
    for (const char* id : {"deepseek", "qwen", "openai", "custom"}) {
        // The option's object name ends in the provider id, so the loop finds each one whatever
        // its label.
        auto* option = list->findChild<QPushButton*>(QStringLiteral("providerOption_") + id);
        ASSERT_NE(option, nullptr) << id;
        names << option->accessibleName();
        // Exactly one option, the provider in use, is marked as current.
        EXPECT_EQ(option->property("current").toBool(), std::string(id) == "deepseek");
    }
    EXPECT_EQ(names, QStringList({"DeepSeek", "通义千问", "OpenAI", "自定义"}));
    click(list->findChild<QPushButton*>("providerOption_qwen"));
    EXPECT_EQ(settings.provider(), "qwen");
    EXPECT_EQ(find<QLabel>(dialog, "providerName")->text(), "通义千问");
    EXPECT_EQ(baseUrlField()->text(), "https://dashscope.aliyuncs.com/compatible-mode/v1");
    // The key status belongs to a provider, so a switch has to ask again.
    EXPECT_EQ(fake.argsOf("ai_key_status").back()["provider"], "qwen");

    // The custom entry: model and base URL typed by hand, stored as typed.
    click(button("providerButton"));
    click(find(dialog, "providerList")->findChild<QPushButton*>("providerOption_custom"));
    auto* modelField = find<QLineEdit>(dialog, "modelField");
    EXPECT_TRUE(modelField->isVisible());
    EXPECT_FALSE(find(dialog, "modelRow")->isVisible());
    EXPECT_EQ(modelField->placeholderText(), "填写模型名称，如 gpt-4o");
    EXPECT_FALSE(find(dialog, "keyGuideLink")->isVisible());
    EXPECT_FALSE(baseUrlField()->isReadOnly());
    EXPECT_EQ(baseUrlField()->placeholderText(), "https://…/v1");
    // Selecting everything makes the typed URL replace what the field holds instead of adding to
    // it.
    baseUrlField()->selectAll();
    QTest::keyClicks(baseUrlField(), "http://localhost:8000/v1");
    QTest::keyClicks(modelField, "llama-3");
    // No save button was pressed: for the custom provider the model and URL are stored while
    // typing, unlike the key.
    EXPECT_EQ(readAiConfig(storage.get(aiConfigKey)),
              (AiConfig{"custom", "llama-3", "http://localhost:8000/v1"}));
}

// The fetch waits for a pause, so that half-typed keys are not sent to the service.
TEST_F(AiSettingsDialogTest, ATypedKeyFetchesModelsOnceTypingPauses) {
    fake.serviceModels["deepseek"] = {"deepseek-chat", "deepseek-reasoner"};
    open();
    QTest::keyClicks(keyField(), " sk-typed ");
    // Half the pause is too short for a fetch. The next wait brings the total to one and a half
    // pauses, past the limit.
    QTest::qWait(AiSettingsDialog::keyPauseMs / 2);
    EXPECT_TRUE(fake.argsOf("ai_list_models").empty());
    QTest::qWait(AiSettingsDialog::keyPauseMs);
    drainEvents();
    // One request, with the blanks around the key trimmed.
    EXPECT_EQ(keysSentToListModels(), List{"sk-typed"});
    EXPECT_EQ(settings.modelsOf("deepseek"), List({"deepseek-chat", "deepseek-reasoner"}));
    EXPECT_EQ(settings.model(), "deepseek-chat");
    // Nothing is saved by typing.
    EXPECT_TRUE(fake.argsOf("ai_set_key").empty());
    EXPECT_EQ(settings.sessionKey("deepseek"), "");

    // Trailing blanks make no new key: no second fetch.
    QTest::keyClicks(keyField(), "  ");
    // Waits longer than a full pause, so a second fetch would have shown up by now.
    QTest::qWait(AiSettingsDialog::keyPauseMs * 3 / 2);
    EXPECT_EQ(keysSentToListModels(), List{"sk-typed"});
}

TEST_F(AiSettingsDialogTest, RefreshSpinsWhileLoadingAndUsesTheFieldOrSessionKey) {
    settings.setSessionKey("deepseek", "sk-session");
    fake.serviceModels["deepseek"] = {"deepseek-chat"};
    open();
    EXPECT_EQ(keyField()->text(), "sk-session"); // the session key fills the field
    // Holding the answer back keeps the request pending, which makes the disabled state of the
    // button observable.
    fake.holdNetwork = true;
    auto* refresh = find<QAbstractButton>(dialog, "refreshModels");
    EXPECT_EQ(refresh->toolTip(), "刷新模型列表");
    click(refresh);
    EXPECT_FALSE(refresh->isEnabled());
    fake.release();
    drainEvents();
    EXPECT_TRUE(refresh->isEnabled());
    keyField()->clear();
    // With the field cleared, the session key has to take over.
    click(refresh);
    fake.release();
    drainEvents();
    // Two entries for two presses, so opening with just a session key fetched nothing.
    EXPECT_EQ(keysSentToListModels(), List({"sk-session", "sk-session"}));
    EXPECT_EQ(settings.model(), "deepseek-chat");
}

// The first round succeeds without a typed key, and the second fails with one.
TEST_F(AiSettingsDialogTest, TestingTheConnection) {
    settings.setProvider("openai");
    settings.setModel("gpt-4o");
    open();
    fake.holdNetwork = true;
    // The call is held, so the button can be seen in its busy state before the answer arrives.
    click(button("testButton"));
    EXPECT_EQ(button("testButton")->text(), "测试中…");
    EXPECT_FALSE(button("testButton")->isEnabled());
    fake.release();
    drainEvents();
    EXPECT_EQ(button("testButton")->text(), "测试连接");
    EXPECT_EQ(resultText(), "连接正常");

    fake.testFailure = "接口返回 401 Unauthorized";
    QTest::keyClicks(keyField(), "sk-wrong");
    click(button("testButton"));
    fake.release();
    drainEvents();
    // The failure text from the host is shown word for word.
    EXPECT_EQ(resultText(), "接口返回 401 Unauthorized");
    const std::vector<host::Json> sent = fake.argsOf("ai_test");
    // ASSERT stops here if a call is missing, before the elements are indexed.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (host::Json{{"provider", "openai"},
                                   {"model", "gpt-4o"},
                                   {"baseUrl", "https://api.openai.com/v1"},
                                   {"key", nullptr}}));
    // A typed key is used for the test at once, without being saved first.
    EXPECT_EQ(sent[1]["key"], "sk-wrong");

    // Another provider clears the result.
    settings.setProvider("qwen");
    EXPECT_EQ(resultText(), "");
}

TEST_F(AiSettingsDialogTest, SavingHandsTheKeyToTheKeychainAndCloses) {
    fake.serviceModels["qwen"] = {"qwen3.6-plus", "qwen-plus"};
    settings.setProvider("qwen");
    open();
    QTest::keyClicks(keyField(), "  sk-qwen  ");
    click(button("saveButton"));
    // Checked before any events are drained, so the command has to be sent within the click
    // itself, with the key trimmed.
    EXPECT_EQ(fake.argsOf("ai_set_key"),
              (std::vector<host::Json>{{{"provider", "qwen"}, {"key", "sk-qwen"}}}));
    // The key moves from the field to the session, so it can be used right away while the field is
    // left blank.
    EXPECT_EQ(settings.sessionKey("qwen"), "sk-qwen");
    EXPECT_EQ(keyField()->text(), "");
    EXPECT_FALSE(view.aiSettingsOpen());
    drainEvents();
    // Saving also refreshes the models, using the new key.
    EXPECT_EQ(keysSentToListModels().back(), "sk-qwen");
    // The service returned two models, but "qwen-plus" is not on the allow-list for qwen.
    EXPECT_EQ(settings.modelsOf("qwen"), List{"qwen3.6-plus"});
    // The key is never written to local storage.
    EXPECT_EQ(storage.get(aiConfigKey).value_or("").find("sk-qwen"), std::string::npos);
}

TEST_F(AiSettingsDialogTest, SavingAnEmptyFieldOnlyCloses) {
    open();
    // Blanks trim to nothing, so this counts as an empty field and must not overwrite a key with
    // an empty one.
    QTest::keyClicks(keyField(), "   ");
    click(button("saveButton"));
    EXPECT_FALSE(view.aiSettingsOpen());
    EXPECT_TRUE(fake.argsOf("ai_set_key").empty());
    EXPECT_TRUE(settings.sessionKeys().empty());
}

TEST_F(AiSettingsDialogTest, AFailedSaveShowsTheHostTextAndStaysOpen) {
    fake.setKeyFailure = "Platform secure storage failure";
    open();
    QTest::keyClicks(keyField(), "sk-x");
    click(button("saveButton"));
    // Staying open keeps the error in view, and the enabled button below lets the user try again.
    EXPECT_TRUE(view.aiSettingsOpen());
    EXPECT_EQ(resultText(), "Platform secure storage failure");
    EXPECT_TRUE(button("saveButton")->isEnabled());
}

// The button's name tells what the next press will do, so it changes together with the echo mode.
TEST_F(AiSettingsDialogTest, TheEyeShowsAndHidesTheKey) {
    open();
    auto* eye = button("keyVisibility");
    EXPECT_EQ(eye->accessibleName(), "显示 Key");
    click(eye);
    EXPECT_EQ(keyField()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(eye->accessibleName(), "隐藏 Key");
    click(eye);
    EXPECT_EQ(keyField()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(eye->toolTip(), "显示 Key");
}

// With no commands registered, the key status falls back to false without an error, while a
// connection test reports the failure.
TEST(AiSettingsDialogWithoutCommands, KeyStatusIsFalseAndFailuresShowTheirText) {
    host::CommandTable none;
    MemoryKeyValueStore storage;
    ViewStore view(storage);
    AiSettings settings(storage, none);
    QWidget window;
    window.resize(800, 600);
    window.show();
    // The dialog lives on the stack and has the window as its parent, so it must be declared after
    // it. It is then destroyed first and leaves the parent's list of children; otherwise the
    // window would try to delete it.
    AiSettingsDialog dialog(settings, view, &window);
    view.setAiSettingsOpen(true);
    drainEvents();
    EXPECT_FALSE(dialog.findChild<QWidget*>("keyConfigured")->isVisible());
    auto* test = dialog.findChild<QPushButton*>("testButton");
    QTest::mouseClick(test, Qt::LeftButton);
    drainEvents();
    // The text comes from the command table, which names the command it could not find.
    EXPECT_EQ(dialog.findChild<QLabel*>("testResultText")->text(), "unknown command: ai_test");
}

TEST(AiSettingsDialogSize, ALowWindowScrollsTheBody) {
    host::CommandTable none;
    MemoryKeyValueStore storage;
    ViewStore view(storage);
    AiSettings settings(storage, none);
    QWidget window;
    window.resize(400, 300);
    window.show();
    AiSettingsDialog dialog(settings, view, &window);
    view.setAiSettingsOpen(true);
    QWidget* card = dialog.findChild<QWidget*>("aiSettingsCard");
    // 94% of 400 is 376, less than the 520 of a wide window, so the share of the window sets the
    // width.
    EXPECT_EQ(card->width(), static_cast<int>(400 * 0.94));
    // 92% of 300 gives a height of 276, which leaves a strip of backdrop above and below the card.
    EXPECT_EQ(card->height(), static_cast<int>(300 * 0.92));
}

} // namespace
} // namespace zorvi::ui::ai
