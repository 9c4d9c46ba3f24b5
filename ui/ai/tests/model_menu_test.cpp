/*
 * Opens the model menu over scripted key states and model lists, then checks the rows shown, the
 * commands sent and the settings changed. On opening, the menu asks ai_key_status about providers
 * without a session key and calls ai_list_models for configured ones whose list is missing. The
 * popup helper drains the events, so the answers have arrived before the rows are read. Picking an
 * item sets provider and model and closes the menu.
 */
#include "ui/ai/tests/widget_fixture.hpp"
#include "ui/ai/widgets/model_menu.hpp"

#include <QPushButton>

namespace zorvi::ui::ai {
namespace {

using List = std::vector<std::string>;

class ModelMenuTest : public testing::AiWidgetTest {
protected:
    ModelMenu menu{settings, view, &window};

    void popup() {
        menu.popup(window.mapToGlobal(QPoint(20, 40)));
        drainEvents();
    }
    // Group names and items, as shown, in order; the current item starred.
    QStringList shown() {
        // Only direct children of the list are walked, and their child order is taken as the order
        // on screen. A group gives "[OpenAI]", a current item "gpt-4o*", and the empty note its
        // own text; hidden rows and rows of other kinds are left out.
        QStringList rows;
        for (QWidget* row : menu.findChild<QWidget*>("modelMenuList")
                                ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!row->isVisible()) continue;
            if (row->objectName() == "modelGroup") rows << "[" + row->accessibleName() + "]";
            if (auto* item = qobject_cast<QPushButton*>(row))
                rows << item->text() + (item->property("current").toBool() ? "*" : "");
            if (row->objectName() == "modelMenuEmpty") rows << qobject_cast<QLabel*>(row)->text();
        }
        return rows;
    }
    // Hidden buttons are passed over, as in shown(). A miss records a failure and returns null, so
    // the caller's click has no item to work with.
    QPushButton* item(const QString& text) {
        for (auto* button : menu.findChildren<QPushButton*>("modelItem"))
            if (button->isVisible() && button->text() == text) return button;
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
};

TEST_F(ModelMenuTest, WithoutKeysItSaysSoAndOffersTheSettings) {
    popup();
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(shown(), QStringList{"尚未配置服务商，点下方设置添加密钥。"});
    // With no session key set, all four presets are asked, custom included and in menu order. None
    // is configured, so no list is fetched.
    std::vector<std::string> asked;
    for (const host::Json& args : fake.argsOf("ai_key_status"))
        asked.push_back(args["provider"].get<std::string>());
    EXPECT_EQ(asked, List({"deepseek", "qwen", "openai", "custom"}));
    EXPECT_TRUE(fake.argsOf("ai_list_models").empty());

    auto* more = find<QPushButton>(menu, "moreSettings");
    EXPECT_EQ(more->text(), "更多设置（密钥 / 自定义）");
    click(more);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(view.aiSettingsOpen());
}

TEST_F(ModelMenuTest, ListsConfiguredProvidersAndFetchesOnlyMissingLists) {
    // deepseek counts as configured through a key stored on the host, openai through its session
    // key; qwen has neither.
    fake.storedKeys["deepseek"] = true;
    fake.serviceModels["deepseek"] = {"deepseek-chat", "deepseek-reasoner"};
    settings.setSessionKey("openai", "sk-openai");
    settings.setModels("openai", {"gpt-4o"});
    // The provider comes before the model, since choosing a preset empties the model.
    settings.setProvider("openai");
    settings.setModel("gpt-4o");
    popup();
    EXPECT_TRUE(menu.configured("deepseek"));
    EXPECT_FALSE(menu.configured("qwen"));
    EXPECT_TRUE(menu.configured("openai"));
    // The session key counts without asking, and openai already had its list.
    for (const host::Json& args : fake.argsOf("ai_key_status"))
        EXPECT_NE(args["provider"], "openai");
    const std::vector<host::Json> fetched = fake.argsOf("ai_list_models");
    ASSERT_EQ(fetched.size(), 1u);
    // The key is null because deepseek has no session key; the menu knows of the stored one only
    // through its status.
    EXPECT_EQ(fetched[0], (host::Json{{"provider", "deepseek"},
                                      {"baseUrl", "https://api.deepseek.com/v1"},
                                      {"key", nullptr}}));
    EXPECT_EQ(shown(), QStringList({"[DeepSeek]", "deepseek-chat", "deepseek-reasoner", "[OpenAI]",
                                    "gpt-4o*"}));

    // The pick crosses from openai to deepseek, so the menu must set the provider before the
    // model. The other way round, the preset would clear the model just chosen. The stored entry
    // also shows that the base URL followed the provider.
    click(item("deepseek-reasoner"));
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(settings.provider(), "deepseek");
    EXPECT_EQ(settings.model(), "deepseek-reasoner");
    EXPECT_EQ(readAiConfig(storage.get(aiConfigKey)),
              (AiConfig{"deepseek", "deepseek-reasoner", "https://api.deepseek.com/v1"}));
}

TEST_F(ModelMenuTest, CustomFetchesFromTheTypedBaseUrlWithItsSessionKey) {
    settings.setProvider("custom");
    // custom keeps whatever base URL was current, so it has to be emptied explicitly.
    settings.setBaseUrl("");
    settings.setSessionKey("custom", "sk-local");
    fake.serviceModels["custom"] = {"llama-3"};
    popup();
    EXPECT_TRUE(menu.configured("custom"));
    EXPECT_TRUE(fake.argsOf("ai_list_models").empty()); // no base URL: nowhere to ask
    menu.close();

    // Missing lists are looked for again at the next popup, so a base URL entered in between takes
    // effect.
    settings.setBaseUrl("http://localhost:8000/v1");
    popup();
    // The fake records calls over the whole test, so one entry also means that the first popup
    // sent none.
    ASSERT_EQ(fake.argsOf("ai_list_models").size(), 1u);
    EXPECT_EQ(fake.argsOf("ai_list_models")[0], (host::Json{{"provider", "custom"},
                                                            {"baseUrl", "http://localhost:8000/v1"},
                                                            {"key", "sk-local"}}));
    EXPECT_EQ(shown(), QStringList({"[自定义]", "llama-3"}));
    // Choosing within the same provider keeps its base URL.
    click(item("llama-3"));
    EXPECT_EQ(readAiConfig(storage.get(aiConfigKey)),
              (AiConfig{"custom", "llama-3", "http://localhost:8000/v1"}));
}

TEST_F(ModelMenuTest, AFailingKeyStatusCountsAsNotConfigured) {
    fake.keyStatusFails = {"deepseek", "qwen", "openai", "custom"};
    popup();
    // A failed status query leaves no error in the menu; the user sees the same note as without
    // any keys.
    EXPECT_EQ(shown(), QStringList{"尚未配置服务商，点下方设置添加密钥。"});
}

} // namespace
} // namespace zorvi::ui::ai
