// The chat panel over a real conversation store and a fake chat relay, driven
// by mouse and keys offscreen.
#include "tests/support/fake_ai_commands.hpp"
#include "tests/support/store_fixture.hpp"
#include "ui/ai/agent/tests/fake_chat.hpp"
#include "ui/ai/ai_settings.hpp"
#include "ui/ai/chat/assistant_column.hpp"
#include "ui/ai/chat/composer.hpp"
#include "ui/ai/chat/data_url.hpp"
#include "ui/ai/chat/message_list.hpp"
#include "ui/ai/chat/rich_text_view.hpp"
#include "ui/ai/chat/stop_button.hpp"
#include "ui/ai/model_capabilities.hpp"
#include "ui/stores/view_store.hpp"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace zorvi::ui::ai {
namespace {

using testing::callsReply;
using testing::FakeReply;
using testing::textReply;

// Builds the assistant column over real stores, with a fake chat behind the commands. A test first
// prepares stored state, settings and platform callbacks, then calls `start`, and from there acts
// through the widgets and checks both widgets and stores. `window` is declared after the stores,
// so it is destroyed before them and takes its child, the column, with it while they still exist.
class ChatPanelTest : public ui::testing::StoreTest {
protected:
    testing::FakeChat chat;
    std::unique_ptr<ViewStore> view;
    AiSettings settings{storage, commands};
    std::unique_ptr<ConversationStore> agent;
    QWidget window;
    ChatPlatform platform;
    AssistantColumn* column = nullptr;
    std::string docId;

    ChatPanelTest() {
        chat.install(commands);
        // The default model takes no pictures; the tests that attach some switch to another one.
        settings.setModel("deepseek-chat");
    }

    // The stored panel state is read when the view store starts.
    void start(const std::vector<std::string>& lines = {"T or M1 X2", "M1 or X1", "X1 [电机]",
                                                        "X2 [Motor]"}) {
        view = std::make_unique<ViewStore>(storage);
        agent = std::make_unique<ConversationStore>(
            AgentServices{*store, *view, settings, commands, nullptr, 1, 1});
        // The file has to exist in the fake file system before `open` reads it, and `docId` is
        // known only once it is open.
        files.files["/work/t.zorvi"] = ui::testing::fileText(lines, "t");
        open("/work/t.zorvi");
        docId = store->activeId();
        column = new AssistantColumn(*store, *agent, settings, *view, platform, &window);
        window.resize(900, 700);
        window.show();
        // No layout manages the column inside the window, so its height is set by hand while its
        // own width is kept.
        column->setGeometry(0, 0, column->width(), 700);
        drain();
    }

    void drain() { ui::testing::drainEvents(); }

    template <typename T = QWidget> T* find(const char* name) const {
        T* found = window.findChild<T*>(QString::fromUtf8(name));
        // Records a failure without ending the test and returns null, which `click` then checks.
        if (!found) ADD_FAILURE() << "no " << name;
        return found;
    }
    QPlainTextEdit* input() const { return find<QPlainTextEdit>("ai-input"); }

    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        // A mouse event sent straight to a hidden widget proves nothing about what a user can
        // reach, so visibility is required first. A failed assertion here leaves only this helper,
        // not the calling test.
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        drain();
    }
    void type(const QString& text) {
        input()->setFocus();
        for (const QChar c : text) // keyClicks knows ASCII only
            QTest::sendKeyEvent(QTest::Click, input(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        drain();
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(input(), key, modifiers);
        drain();
    }
    // Waits up to 5 s for the request to end. A round that has stopped at a confirmation or a
    // choice counts as settled too, so that the test can go on to click the box.
    void settle() {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !agent->isStreaming(docId) || agent->pendingConfirm(docId) ||
                       agent->pendingChoice(docId);
            },
            5000));
        drain();
    }
    const std::vector<ChatMessage>& messages() const { return agent->conversation(docId); }
    std::string lastUserText() const {
        return chat.messages(chat.requests.size() - 1).back()["content"];
    }
    Composer& composer() const { return column->panel().composer(); }
};

TEST_F(ChatPanelTest, EnterSendsTheTrimmedTextAndShiftEnterBreaksTheLine) {
    start();
    EXPECT_FALSE(find("ai-send")->isEnabled());
    type("  第一行");
    key(Qt::Key_Return, Qt::ShiftModifier);
    type("第二行 ");
    EXPECT_EQ(input()->toPlainText(), "  第一行\n第二行 ");
    EXPECT_TRUE(chat.requests.empty());
    EXPECT_TRUE(find("ai-send")->isEnabled());
    key(Qt::Key_Return);
    settle();
    EXPECT_EQ(input()->toPlainText(), "");
    ASSERT_EQ(messages().size(), 2u);
    // Only the outer blanks are gone; the line break made with Shift+Enter stays inside the text.
    EXPECT_EQ(messages()[0].content, "第一行\n第二行");
    // The test scripts no reply, so this is the answer the fake chat gives by itself.
    EXPECT_EQ(messages()[1].content, "好的");
    const auto items = column->panel().messageList().items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->objectName(), "ai-msg-user");
    EXPECT_EQ(items[1]->objectName(), "ai-msg-assistant");
    EXPECT_TRUE(find("ai-empty")->isHidden());
}

TEST_F(ChatPanelTest, AMentionPickedWithEnterGoesOutAsTheSuffix) {
    start();
    // The lower-case "m" finds both "M1" and "Motor", so the filter ignores case.
    type("看看 @m");
    auto* list = find<QListWidget>("ai-mentions");
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2); // M1 by its id, X2 by its label Motor
    EXPECT_TRUE(list->item(0)->text().startsWith("M1"));
    // While the list is open, Enter picks its first entry and removes the typed "@m" instead of
    // sending. The next Enter, with the list closed, sends the message.
    key(Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(input()->toPlainText(), "看看 ");
    EXPECT_EQ(composer().mentions(), (std::vector<Mention>{{"M1", "M1"}}));
    EXPECT_NE(find("ai-remove-mention-M1"), nullptr);
    key(Qt::Key_Return);
    settle();
    EXPECT_EQ(messages()[0].content, "看看 （涉及节点：M1「M1」）");

    // Arrow keys move through the list, Tab picks; only mentions go out as the suffix alone.
    type("@");
    // A bare "@" does not filter, and one step down from the first entry lands on M1.
    key(Qt::Key_Down);
    key(Qt::Key_Tab);
    EXPECT_EQ(composer().mentions(), (std::vector<Mention>{{"M1", "M1"}}));
    click(find("ai-send"));
    settle();
    // Messages 0 and 1 are the first question and its answer, so 2 is the second question.
    EXPECT_EQ(messages()[2].content, "（涉及节点：M1「M1」）");
}

TEST_F(ChatPanelTest, PastedPicturesAttachOnlyForAVisionModelAndGoOutWithoutText) {
    start();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    auto paste = [&] {
        auto* data = new QMimeData;
        data->setImageData(picture);
        // The clipboard takes ownership of the mime data, so each paste needs a new object.
        QApplication::clipboard()->setMimeData(data);
        input()->setFocus();
        key(Qt::Key_V, Qt::ControlModifier);
    };
    // With the default model the paste must leave neither a picture nor stray text behind.
    paste();
    EXPECT_TRUE(composer().images().empty());
    EXPECT_EQ(input()->toPlainText(), "");

    settings.setModel("gpt-4o");
    ASSERT_TRUE(supportsImages(settings.model()));
    paste();
    ASSERT_EQ(composer().images().size(), 1u);
    EXPECT_TRUE(composer().images()[0].starts_with("data:image/png;base64,"));
    // One picture is enough to enable sending, although the input is empty.
    EXPECT_TRUE(find("ai-send")->isEnabled());
    click(find("ai-send"));
    settle();
    EXPECT_EQ(messages()[0].content, "");
    EXPECT_EQ(messages()[0].images.size(), 1u);
    EXPECT_TRUE(composer().images().empty());
}

TEST_F(ChatPanelTest, AMultipleChoiceAnswersTheChosenOptionsInTheirOrder) {
    start();
    chat.replies = {
        callsReply({{"q", "ask_user",
                     R"({"question":"选原因","options":["A","B","C"],"multi_select":true})"}})};
    type("问我");
    key(Qt::Key_Return);
    settle();
    ASSERT_TRUE(agent->pendingChoice(docId));
    auto* confirm = find<QPushButton>("ai-choice-confirm");
    EXPECT_FALSE(confirm->isEnabled());
    // Picks C before A on purpose: the answer must follow the order of the options, giving "A、C",
    // not the order of the clicks.
    click(find("ai-choice-option-2"));
    EXPECT_TRUE(find<QPushButton>("ai-choice-option-2")->isChecked());
    click(find("ai-choice-option-0"));
    EXPECT_EQ(confirm->text(), "确认（2）");
    click(confirm);
    settle();
    EXPECT_FALSE(agent->pendingChoice(docId));
    // Request 0 carried the question to the model; request 1 follows the user's answer, and its
    // last message is the tool result holding that answer.
    const host::Json tool = chat.messages(1).back();
    EXPECT_NE(tool["content"].get<std::string>().find("A、C"), std::string::npos);
}

TEST_F(ChatPanelTest, TheConfirmationBoxConfirmsOrSkipsTheDeletion) {
    start();
    // Skipping has to come first because it keeps M1; the second round then still has a node to
    // delete.
    for (const auto& [button, kept] :
         {std::pair{"ai-confirm-skip", true}, {"ai-confirm-yes", false}}) {
        chat.replies = {callsReply({{"d", "delete", R"({"id":"M1"})"}})};
        type("删掉 M1");
        key(Qt::Key_Return);
        settle();
        ASSERT_TRUE(agent->pendingConfirm(docId));
        click(find(button));
        settle();
        EXPECT_FALSE(agent->pendingConfirm(docId));
        EXPECT_EQ(store->doc(docId)->project.nodes.contains("M1"), kept) << button;
    }
}

TEST_F(ChatPanelTest, TheStopButtonStopsTheRunningRequest) {
    start();
    // This reply is held back until `chat.release()`, so the request keeps running. Calling
    // `settle` here would just wait until it times out.
    chat.replies = {FakeReply{{}, std::nullopt, true}};
    type("慢慢来");
    key(Qt::Key_Return);
    ASSERT_TRUE(agent->isStreaming(docId));
    EXPECT_FALSE(find("ai-send")->isVisible());
    EXPECT_TRUE(find("ai-thinking")->isVisible()); // "思考中…" under the empty answer
    click(find("ai-stop"));
    // The cancel must name the document whose request is running, and must be sent exactly once.
    EXPECT_EQ(chat.cancels, std::vector<std::string>{docId});
    EXPECT_FALSE(agent->isStreaming(docId));
    EXPECT_TRUE(find("ai-send")->isVisible());
    // Lets the held reply go while the fixture is still alive, after the conversation has already
    // stopped.
    chat.release();
    drain();
}

TEST_F(ChatPanelTest, TheStoredStateClampsTheWidthAndIgnoresAStringCollapsedFlag) {
    // The width 1000 lies above the limit and becomes 620. The flag is the string "true", not a
    // boolean, so the panel stays open.
    storage.set("zorvi.ai.panel", R"({"collapsed":"true","width":1000})");
    start();
    EXPECT_EQ(column->width(), 620);
    EXPECT_TRUE(find("ai-panel")->isVisible());
    EXPECT_FALSE(find("ai-rail")->isVisible());

    click(find("ai-collapse-btn"));
    EXPECT_TRUE(view->aiCollapsed());
    // The width need not have reached its target right after the click, so it is polled for up to
    // 2 s: 34 is the collapsed rail, 620 the width from before.
    EXPECT_TRUE(QTest::qWaitFor([&] { return column->width() == 34; }, 2000));
    EXPECT_TRUE(find("ai-rail")->isVisible());
    click(find("ai-rail"));
    EXPECT_FALSE(view->aiCollapsed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return column->width() == 620; }, 2000));

    // Dragging the handle 100 px to the left.
    auto* handle = find("ai-resize-handle");
    // Positions are relative to the handle: from x 3 to x -97 is a travel of -100, which turns the
    // width 620 into 520.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(3, 100));
    QTest::mouseMove(handle, QPoint(-97, 100));
    // The release handler reads no position, so the width comes from the move alone, even if the
    // handle has shifted by now.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(-97, 100));
    drain();
    EXPECT_EQ(view->aiWidth(), 520);
    // Storing the state also replaces the string flag with a real boolean.
    EXPECT_EQ(storage.get("zorvi.ai.panel").value_or(""), R"({"collapsed":false,"width":520})");
}

TEST_F(ChatPanelTest, TheSelectionChipClearsTheSelection) {
    start();
    // Selects X2 by its path from the top node T; the chip names the last node of the path, with
    // its label.
    store->selectPath(std::vector<std::string>{"T", "X2"});
    drain();
    auto* text = find<QLabel>("ai-selection-text");
    ASSERT_TRUE(text->isVisible());
    EXPECT_EQ(text->text(), "▸ 当前：X2「Motor」");
    click(find("ai-selection-clear"));
    EXPECT_FALSE(store->doc(docId)->selectedPath);
    EXPECT_FALSE(text->isVisible());
}

TEST_F(ChatPanelTest, ChosenFilesAttachTheFirstFiveThatFitAndSkipTheTooLargeOne) {
    QTemporaryDir folder;
    // Six files for five places: with the 6 MiB one skipped, the other five fill them exactly,
    // which shows that a refused file uses up no place.
    const std::vector<std::pair<QString, qint64>> sizes{{"a.png", 10},
                                                        {"large.png", 6 * 1024 * 1024},
                                                        {"b.png", 5 * 1024 * 1024},
                                                        {"c.jpg", 12},
                                                        {"d.gif", 13},
                                                        {"e.webp", 14}};
    QStringList paths;
    for (const auto& [name, size] : sizes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content is just the first letter of the name repeated, not picture data, so the
        // types checked below can only follow from the file names.
        file.write(QByteArray(size, name[0].toLatin1()));
        paths << file.fileName();
    }
    int chooserCalls = 0;
    // Stands in for the file dialog: it answers at once with all six paths and counts how often it
    // was asked.
    platform.chooseImages = [&](QWidget*, std::function<void(QStringList)> chosen) {
        ++chooserCalls;
        chosen(paths);
    };
    settings.setModel("gpt-4o");
    start();

    auto* add = find("ai-add");
    click(add);
    auto* menu = find<QMenu>("ai-add-menu");
    ASSERT_TRUE(menu->isVisible());
    QAction* upload = menu->actions().at(0);
    ASSERT_TRUE(upload->isEnabled());
    // A menu entry is not a widget of its own, so the click goes to the middle of its rectangle
    // inside the menu.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(upload).center());
    drain();
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_FALSE(menu->isVisible());

    // The 6 MiB one is left out; exactly 5 MiB still fits.
    std::vector<std::string> kinds;
    // 15 characters are just enough to tell the types apart: "data:image/png;" fills them with its
    // semicolon, "data:image/jpeg" without one.
    for (const std::string& url : composer().images()) kinds.push_back(url.substr(0, 15));
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"data:image/png;", "data:image/png;", "data:image/jpeg",
                                        "data:image/gif;", "data:image/webp"}));
    // Index 1 is b.png, as large.png was skipped. Base64 writes 4 characters for every started
    // group of 3 bytes: 5242880 bytes make 1747627 groups, so 6990508 characters follow the 22 of
    // the prefix.
    EXPECT_EQ(composer().images()[1].size(),
              std::string("data:image/png;base64,").size() + (5 * 1024 * 1024 + 2) / 3 * 4);
    // The indexes start at 0, so this button belongs to the fifth picture.
    EXPECT_NE(find("ai-remove-image-4"), nullptr);

    // With five attached the entry is off and the chooser stays closed.
    click(add);
    EXPECT_FALSE(upload->isEnabled());
    menu->hide();
    drain();
    EXPECT_EQ(chooserCalls, 1);
}

TEST_F(ChatPanelTest, TheStopButtonBreathesWhileTheReplyStreams) {
    start();
    chat.replies = {FakeReply{{}, std::nullopt, true}};
    type("慢慢来");
    key(Qt::Key_Return);
    auto* stop = find<StopButton>("ai-stop");
    ASSERT_TRUE(stop->isVisible());
    EXPECT_TRUE(stop->breathing());
    // Deepest at mid-breath, back at the end.
    const BreathFrame mid = breathAt(0.5);
    EXPECT_DOUBLE_EQ(mid.scale, 0.96);
    EXPECT_DOUBLE_EQ(mid.opacity, 0.82);
    EXPECT_DOUBLE_EQ(mid.glow, 4);
    // Both points lie 0.001 from an end of the breath, so equal scales show that the loop restarts
    // without a jump.
    EXPECT_DOUBLE_EQ(breathAt(0.999).scale, breathAt(0.001).scale);
    EXPECT_LT(breathAt(0.25).scale, 1);
    EXPECT_GT(breathAt(0.25).scale, 0.96);
    click(stop);
    EXPECT_FALSE(stop->isVisible());
    // Stopping the request hides the button, and its hide event ends the animation.
    EXPECT_FALSE(stop->breathing());
    chat.release();
    drain();
}

TEST_F(ChatPanelTest, AClickOnALinkInAnAnswerOpensIt) {
    std::vector<QUrl> opened;
    platform.openLink = [&](const QUrl& url) { opened.push_back(url); };
    start();
    StoredConversation stored;
    stored.messages = {userMessage("哪里有资料？"),
                       assistantMessage("请看 [故障树手册](https://example.com/fta) 第三章。")};
    // Restoring a stored conversation puts the answer on screen without a chat request.
    agent->restore(docId, stored);
    drain();
    auto* answer = column->findChild<RichTextView*>("ai-answer");
    ASSERT_TRUE(answer && answer->isVisible());

    // Where the link is drawn: the first point of the answer over an anchor.
    std::optional<QPoint> onLink;
    // Scans every second pixel in both directions and then moves a little further in, so that the
    // clicks land inside the link rather than on its edge.
    for (int y = 1; y < answer->height() && !onLink; y += 2)
        for (int x = 1; x < answer->width() && !onLink; x += 2)
            if (!answer->document().documentLayout()->anchorAt(QPoint(x, y)).isEmpty())
                onLink = QPoint(x + 3, y + 2);
    ASSERT_TRUE(onLink);

    QTest::mouseClick(answer, Qt::LeftButton, {}, QPoint(1, onLink->y()));
    EXPECT_TRUE(opened.empty()); // the text before the link
    // Press and release must hit the same link; letting go at x 1 of the same line, over plain
    // text, cancels the click.
    QTest::mousePress(answer, Qt::LeftButton, {}, *onLink);
    QTest::mouseRelease(answer, Qt::LeftButton, {}, QPoint(1, onLink->y()));
    EXPECT_TRUE(opened.empty()); // released off the link
    QTest::mouseClick(answer, Qt::LeftButton, {}, *onLink);
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl("https://example.com/fta")});
}

} // namespace
} // namespace zorvi::ui::ai
