// The window as the application wires it, with the real relay talking to a
// chat service on 127.0.0.1: a request typed into the chat panel becomes a
// tool call that adds a node, which the canvas then draws, and the answer's
// step block shows the finished step.
#include "app/workspace_parts.hpp"
#include "host/ai/ai_commands.hpp"
#include "host/ai/tests/fake_chat_service.hpp"
#include "host/ai/tests/memory_secret_store.hpp"
#include "tests/support/store_fixture.hpp"
#include "ui/ai/agent/conversation_store.hpp"
#include "ui/ai/ai_settings.hpp"
#include "ui/ai/chat/step_icon.hpp"
#include "ui/canvas/canvas.hpp"
#include "ui/shell/main_window.hpp"
#include "ui/stores/view_store.hpp"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <nlohmann/json.hpp>

namespace zorvi::app {
namespace {

using host::ai::testing::FakeChatService;
using host::ai::testing::MemorySecretStore;
using host::ai::testing::ScriptedChunk;
using host::ai::testing::ScriptedReply;
using nlohmann::ordered_json;

QByteArray event(const ordered_json& chunk) {
    return QByteArray::fromStdString("data: " + chunk.dump() + "\n\n");
}

ordered_json delta(const ordered_json& fields) {
    return {{"choices", {{{"delta", fields}}}}};
}

// A streamed answer: its text in two pieces, then one tool call, then the end.
ScriptedReply answer(const std::string& first, const std::string& second,
                     const std::optional<ordered_json>& call = std::nullopt) {
    std::vector<ScriptedChunk> chunks{{0, event(delta({{"content", first}}))},
                                      {20, event(delta({{"content", second}}))}};
    if (call) chunks.push_back({10, event(delta({{"tool_calls", ordered_json::array({*call})}}))});
    chunks.push_back({0, event({{"choices",
                                 {{{"delta", ordered_json::object()},
                                   {"finish_reason", call ? "tool_calls" : "stop"}}}}})});
    chunks.push_back({0, "data: [DONE]\n\n"});
    return {200, chunks, false};
}

class AssistantEndToEnd : public ui::testing::StoreTest {
protected:
    FakeChatService service;
    ui::ViewStore view{storage};
    ui::ai::AiSettings settings{storage, commands};
    std::unique_ptr<ui::ai::ConversationStore> agent;
    std::unique_ptr<ui::MainWindow> window;

    AssistantEndToEnd() {
        host::ai::register_ai_commands(commands, std::make_shared<MemorySecretStore>());
        settings.setProvider("custom");
        settings.setBaseUrl(service.baseUrl().toStdString());
        settings.setModel("fault-tree-model");
        settings.setSessionKey("custom", "sk-local");
        agent = std::make_unique<ui::ai::ConversationStore>(
            ui::ai::AgentServices{*store, view, settings, commands, nullptr});
    }
    ~AssistantEndToEnd() override { window.reset(); }

    void showWindow() {
        files.files["/work/pump.zorvi"] =
            ui::testing::fileText({"T or X1", "X1 [主泵失效]"}, "泵站");
        open("/work/pump.zorvi");
        window = std::make_unique<ui::MainWindow>(
            *store, view, clock, makeWorkspaceParts(settings, *agent, commands, clock, dialogs));
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    template <typename T = QWidget> T* find(const char* name) const {
        T* found = window->findChild<T*>(QString::fromUtf8(name));
        if (!found) ADD_FAILURE() << "no " << name;
        return found;
    }

    ordered_json request(std::size_t n) const {
        return ordered_json::parse(service.requests().at(n).body.toStdString());
    }
};

TEST_F(AssistantEndToEnd, ATypedRequestAddsANodeThatTheCanvasDraws) {
    service.queue({answer("我来补上", "备用泵。",
                          ordered_json{{"index", 0},
                                       {"id", "call-1"},
                                       {"type", "function"},
                                       {"function",
                                        {{"name", "add_child"},
                                         {"arguments", R"({"parent":"T","label":"备用泵失效",)"
                                                       R"("kind":"basic","prob":0.02})"}}}}),
                   answer("已添加", "备用泵失效。")});
    showWindow();
    const std::string docId = store->activeId();

    auto* input = find<QPlainTextEdit>("ai-input");
    ASSERT_TRUE(input && input->isVisible());
    QTest::mouseClick(input->viewport(), Qt::LeftButton);
    for (const QChar c : QString("加一台备用泵")) // keyClicks knows ASCII only
        QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(input->toPlainText(), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return agent->isStreaming(docId); }, 1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !agent->isStreaming(docId); }, 10000));

    // Two rounds went out: the request, then the tool's answer.
    ASSERT_EQ(service.requests().size(), 2u);
    EXPECT_EQ(service.requests()[0].headers.value("authorization"), "Bearer sk-local");
    EXPECT_EQ(request(0)["messages"].back()["content"], "加一台备用泵");
    EXPECT_EQ(request(1)["messages"].back()["role"], "tool");

    // The document holds the node under T.
    const ui::Project& project = store->doc(docId)->project;
    std::string added;
    for (const ui::Node& node : project.nodes)
        if (node.label() == "备用泵失效") added = node.id();
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(project.nodes.find("T")->children(), (std::vector<std::string>{"X1", added}));

    // The canvas draws it, within its bounds once the camera has followed.
    auto* canvas = window->findChild<ui::Canvas*>();
    ASSERT_NE(canvas, nullptr);
    const auto& drawn = canvas->scene().layers.front().nodes;
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                            [&](const ui::SceneNode& node) { return node.nodeId == added; }));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto at = canvas->screenPosition({"T", added});
            return at && canvas->rect().contains(at->toPoint());
        },
        2000));

    // The answer: its text, and the step block with the finished step.
    const auto& messages = agent->conversation(docId);
    ASSERT_EQ(messages.size(), 3u); // the request, then one answer per round
    EXPECT_EQ(messages[1].content, "我来补上备用泵。");
    ASSERT_EQ(messages[1].steps.size(), 1u);
    EXPECT_EQ(messages[2].content, "已添加备用泵失效。");
    auto* step = find<QLabel>("ai-step-text");
    ASSERT_TRUE(step && step->isVisible());
    EXPECT_TRUE(step->text().contains("加子事件「备用泵失效」")) << step->text().toStdString();
    auto* icon = window->findChild<ui::ai::StepIcon*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->status(), ui::ai::StepStatus::Done);
}

} // namespace
} // namespace zorvi::app
