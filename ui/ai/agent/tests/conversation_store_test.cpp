// The conversation store over a real document store and view store, and a
// scripted chat relay.
#include "fake_chat.hpp"
#include "tests/support/fake_ai_commands.hpp"
#include "tests/support/store_fixture.hpp"
#include "ui/ai/agent/conversation_store.hpp"
#include "ui/ai/ai_settings.hpp"
#include "ui/ai/tools/system_prompt.hpp"
#include "ui/ai/tools/tool_schemas.hpp"
#include "ui/ai/trace/assistant_trace.hpp"
#include "ui/stores/view_store.hpp"

#include <QSignalSpy>
#include <QTest>

namespace zorvi::ui::ai {
namespace {

using testing::callsReply;
using testing::FakeCall;
using testing::FakeReply;
using testing::textReply;
using ui::testing::describe;
using ui::testing::fileText;

// Puts a ConversationStore on top of the fixture's real stores while chat plays the model's part.
// A test scripts chat.replies, sends a request and calls settle(). It then reads the conversation,
// the project and the recorded requests. The agent's initializer runs before the constructor body,
// so the agent exists before the chat commands are installed. It is declared last so that it is
// destroyed before the members it was given.
class ConversationStoreTest : public ui::testing::StoreTest {
protected:
    testing::FakeChat chat;
    ViewStore view{storage};
    AiSettings settings{storage, commands};
    AssistantTrace trace{clock};
    std::string docId;
    // Numbers the paths, so that each openDoc() in one test opens a different file.
    int opened = 0;

    ConversationStoreTest() {
        chat.install(commands);
        settings.setModel("deepseek-chat");
        trace.setEnabled(true);
    }

    // paceMs is the pause between the tool calls of a round and flushMs the delay before streamed
    // text reaches the message. Tests that depend on timing raise one of them.
    std::unique_ptr<ConversationStore> makeAgent(int paceMs = 1, int flushMs = 64) {
        return std::make_unique<ConversationStore>(
            AgentServices{*store, view, settings, commands, &trace, paceMs, flushMs});
    }
    std::unique_ptr<ConversationStore> agent = makeAgent();

    // Points docId at the newly opened document, so project(), messages() and settle() follow the
    // latest one from here on.
    void openDoc(const std::vector<std::string>& lines) {
        const std::string path = "/work/tree" + std::to_string(++opened) + ".zorvi";
        files.files[path] = fileText(lines, "tree");
        open(path);
        docId = store->activeId();
    }

    const Project& project() const { return store->doc(docId)->project; }
    const std::vector<ChatMessage>& messages() const { return agent->conversation(docId); }

    // Runs the event loop until the request ends or waits for the user.
    void settle() {
        // The condition already holds when nothing streams, so settle() belongs after a call that
        // starts or resumes a request. A timeout returns only from this helper, and the test body
        // carries on.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !agent->isStreaming(docId) || agent->pendingConfirm(docId) ||
                       agent->pendingChoice(docId);
            },
            5000));
        ui::testing::drainEvents();
    }

    // Finds the answer to one tool call among the messages of a request. The answer to a call made
    // in reply n first appears in request n + 1, and its content is JSON text that has to be
    // parsed again. An unknown id gives null.
    Json toolMessage(std::size_t request, const std::string& callId) const {
        for (const Json& message : chat.messages(request))
            if (message.value("tool_call_id", "") == callId)
                return Json::parse(message["content"].get<std::string>());
        return nullptr;
    }

    // Returns a copy, which stays valid while a running request goes on adding steps.
    std::vector<Step> stepsOf(std::size_t message) const { return messages().at(message).steps; }
};

// The first reply asks for two tools, so their answers go out in a second request, which the
// second reply ends.
TEST_F(ConversationStoreTest, ARequestEditsTheDocumentStepByStepAndEndsWithTheAnswer) {
    openDoc({"T or M1", "M1 and X1 X2", "X1 0.1", "X2 0.2"});
    // The selected node is part of the system prompt, which is why the expected prompt below is
    // built with M1.
    store->selectPath(std::vector<std::string>{"T", "M1"});
    // Copied before sending, because add_child changes the project and the first request must
    // describe the tree as it was.
    const Project before = project();
    chat.replies = {
        callsReply(
            {{"a", "add_child", R"({"parent":"M1","label":"泵","kind":"basic","prob":0.01})"},
             {"b", "compute", ""}},
            "我来加一个泵。"),
        textReply("顶事件概率很低。"),
    };
    // The trailing bytes are an ideographic space in UTF-8. It is trimmed like the leading ASCII
    // spaces, as the expected user message shows.
    agent->sendAgent(docId, "  加一个泵\xE3\x80\x80", false);
    EXPECT_TRUE(agent->isStreaming(docId));
    settle();

    ASSERT_EQ(chat.requests.size(), 2u);
    const Json& first = chat.requests[0];
    EXPECT_EQ(first["docId"], docId);
    EXPECT_EQ(first["model"], "deepseek-chat");
    // No key was set in this test, so the argument goes as null.
    EXPECT_EQ(first["key"], Json());
    EXPECT_EQ(first["thinking"], false);
    EXPECT_EQ(first["json"], false);
    EXPECT_EQ(first["tools"], toolSchemas());
    EXPECT_EQ(first["messages"],
              (Json{{{"role", "system"}, {"content", systemPrompt(before, std::string("M1"))}},
                    {{"role", "user"}, {"content", "加一个泵"}}}));

    // The new node's id is chosen during the run, so the test reads it from the tool's answer and
    // uses it in the later checks.
    const Json added = toolMessage(1, "a");
    EXPECT_EQ(added["ok"], true);
    const std::string pump = added["id"].get<std::string>();
    EXPECT_EQ(added["summary"], "加子事件「泵」→ " + pump);
    EXPECT_EQ(toolMessage(1, "b")["ok"], true);

    // One undo step, the analysis kept, the camera asked to the new node.
    EXPECT_EQ(project().nodes.find("M1")->children(), (std::vector<std::string>{"X1", "X2", pump}));
    EXPECT_EQ(store->doc(docId)->past.size(), 1u);
    EXPECT_NE(store->doc(docId)->result, nullptr);
    ASSERT_TRUE(view.focusRequest());
    EXPECT_EQ(view.focusRequest()->nodeId, pump);
    EXPECT_FALSE(view.focusRequest()->select);

    // The user's text, the round with its two steps and the final answer. Tool answers are sent to
    // the model but are not messages of the conversation.
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[0], userMessage("加一个泵"));
    EXPECT_EQ(messages()[1].content, "我来加一个泵。");
    ASSERT_EQ(stepsOf(1).size(), 2u);
    EXPECT_EQ(stepsOf(1)[0].status, StepStatus::Done);
    EXPECT_EQ(stepsOf(1)[1].tool, "compute");
    EXPECT_EQ(messages()[2].content, "顶事件概率很低。");
    EXPECT_FALSE(agent->isStreaming(docId));
}

TEST_F(ConversationStoreTest,
       CallsWithoutOrWithRepeatedIdentifiersAreNamedByGenerationRoundAndPlace) {
    openDoc({"T or X1", "X1"});
    // Two plain requests, answered by the default reply, come first so that the next one is
    // generation 3.
    agent->sendAgent(docId, "一", false);
    settle();
    agent->sendAgent(docId, "二", false);
    settle();
    // Generations count from one, rounds and places from zero. The third reply is round 2, so its
    // two unnamed calls become tc_3_2_0 and tc_3_2_1. In round 3 the first "dup" keeps its id and
    // the second, at place 1, becomes tc_3_3_1.
    chat.replies = {callsReply({{"x", "get_tree", ""}}), callsReply({{"y", "get_tree", ""}}),
                    callsReply({{"", "get_tree", ""}, {"", "get_node", R"({"id":"T"})"}}),
                    callsReply({{"dup", "get_tree", ""}, {"dup", "get_tree", ""}})};
    agent->sendAgent(docId, "三", false);
    settle();
    // The last request carries the tool answers of all the earlier rounds of this send, so one
    // index serves for each check.
    const std::size_t last = chat.requests.size() - 1;
    EXPECT_EQ(toolMessage(last, "tc_3_2_0")["summary"], "查看当前完整事故树");
    EXPECT_EQ(toolMessage(last, "tc_3_2_1")["data"]["id"], "T");
    EXPECT_EQ(toolMessage(last, "dup")["ok"], true);
    EXPECT_EQ(toolMessage(last, "tc_3_3_1")["ok"], true);
}

// Goes through refusal, consent and the case without a question. The delete tool changes nothing
// until resolveConfirm() is called.
TEST_F(ConversationStoreTest, DeletingWaitsForTheUserAndAnEmptyTreeIsClearedWithoutAsking) {
    openDoc({"T or M1 X2", "M1 or X1", "X1", "X2"});
    chat.replies = {callsReply({{"d", "delete", R"({"id":"M1"})"}})};
    agent->sendAgent(docId, "删掉 M1", false);
    settle();
    EXPECT_EQ(agent->pendingConfirm(docId), PendingConfirm{"删除 M1「M1」及其子树"});
    EXPECT_EQ(stepsOf(1).at(0).status, StepStatus::AwaitingConfirm);
    // A refusal does not end the request. The model is called again and receives the refusal as a
    // failed tool answer.
    agent->resolveConfirm(docId, false);
    settle();
    EXPECT_TRUE(project().nodes.contains("M1"));
    EXPECT_EQ(stepsOf(1).at(0).status, StepStatus::Skipped);
    EXPECT_EQ(toolMessage(1, "d"), (Json{{"ok", false}, {"error", "用户已跳过该操作"}}));

    chat.replies = {callsReply({{"d", "delete", R"({"id":"M1"})"}})};
    agent->sendAgent(docId, "还是删掉", false);
    settle();
    agent->resolveConfirm(docId, true);
    settle();
    EXPECT_FALSE(project().nodes.contains("M1"));

    chat.replies = {callsReply({{"c", "clear_tree", R"({"top_label":"宿舍火灾"})"}})};
    // This tree has only its top event, so clear_tree has nothing to lose and runs without a
    // confirmation. The checks below apply to this new document.
    openDoc({"T or"});
    agent->sendAgent(docId, "从头来", false);
    settle();
    EXPECT_FALSE(agent->pendingConfirm(docId));
    EXPECT_EQ(project().nodes.find("T")->label(), "宿舍火灾");
}

// Only the delete has been reached when stop() is called. It counts as skipped by the user, while
// the two calls behind it are recorded as errors without being run.
TEST_F(ConversationStoreTest, StoppingWhileAConfirmationWaitsSkipsItAndFailsTheRestOfTheRound) {
    openDoc({"T or M1 X2", "M1 or X1", "X1", "X2"});
    chat.replies = {callsReply({{"d", "delete", R"({"id":"M1"})"},
                                {"g", "get_tree", ""},
                                {"r", "rename", R"({"id":"X2","label":"新"})"}})};
    agent->sendAgent(docId, "删", false);
    settle();
    agent->stop(docId);
    EXPECT_FALSE(agent->isStreaming(docId));
    EXPECT_FALSE(agent->pendingConfirm(docId));
    // The cancel command goes out once even though the model's stream has already ended and only
    // the confirmation is open.
    EXPECT_EQ(chat.cancels, std::vector<std::string>{docId});
    // The remaining calls get their steps later, from the event loop, so the test waits for all
    // three before reading them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stepsOf(1).size() == 3; }, 5000));
    ui::testing::drainEvents();
    EXPECT_EQ(stepsOf(1)[0].status, StepStatus::Skipped);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(stepsOf(1)[i].status, StepStatus::Error);
        EXPECT_EQ(stepsOf(1)[i].summary, "已停止");
    }
    EXPECT_EQ(project().nodes.find("X2")->label(), "X2");
    EXPECT_EQ(chat.requests.size(), 1u); // no further model call

    // A later request starts afresh.
    agent->sendAgent(docId, "继续", false);
    settle();
    EXPECT_EQ(messages().back().content, "好的");
}

// The user's text is handed to the model unchanged, both as data and inside the summary.
TEST_F(ConversationStoreTest, AChoiceIsAnsweredByTheUserOrByStopping) {
    openDoc({"T or X1", "X1"});
    chat.replies = {callsReply(
        {{"q", "ask_user", R"({"question":"选维度","options":["人","机"],"multi_select":true})"}})};
    agent->sendAgent(docId, "问我", false);
    settle();
    EXPECT_EQ(agent->pendingChoice(docId), (PendingChoice{"选维度", {"人", "机"}, true}));
    agent->resolveChoice(docId, "人、机");
    settle();
    EXPECT_EQ(toolMessage(1, "q"),
              (Json{{"ok", true}, {"summary", "用户选择：人、机"}, {"data", "人、机"}}));

    // Without a question the prompt falls back to a fixed text, and without multi_select the
    // choice is single.
    chat.replies = {callsReply({{"q", "ask_user", R"({"options":["甲","乙"]})"}})};
    agent->sendAgent(docId, "再问", false);
    settle();
    EXPECT_EQ(agent->pendingChoice(docId), (PendingChoice{"请选择", {"甲", "乙"}, false}));
    // Stopping answers an open choice with a fixed text and marks the step Done, whereas a waiting
    // confirmation is marked Skipped.
    agent->stop(docId);
    ui::testing::drainEvents();
    const Step& answered = messages().back().steps.at(0);
    EXPECT_EQ(answered.status, StepStatus::Done);
    EXPECT_EQ(answered.summary, "用户选择：（用户已停止）");
    EXPECT_FALSE(agent->pendingChoice(docId));
}

// The held reply plays its text, a rename and its done event only after stop(). None of them may
// reach the message or the project.
TEST_F(ConversationStoreTest, AStreamStoppedDuringTheModelCallIsIgnored) {
    openDoc({"T or X1", "X1"});
    chat.replies = {
        FakeReply{{testing::deltaEvent("迟到的回答"),
                   testing::toolCallsEvent({{"r", "rename", R"({"id":"X1","label":"改"})"}}),
                   testing::doneEvent()},
                  std::nullopt,
                  true}};
    agent->sendAgent(docId, "改名", false);
    // release() plays only what is already held, so the chat call has to have been made before the
    // test stops it.
    ui::testing::drainEvents();
    agent->stop(docId);
    chat.release();
    ui::testing::drainEvents();
    // Leaves time for a wrongly accepted rename to run, since the checks below expect that nothing
    // happened.
    QTest::qWait(100);
    EXPECT_EQ(messages().back().content, "");
    EXPECT_EQ(project().nodes.find("X1")->label(), "X1");
    EXPECT_EQ(chat.requests.size(), 1u);
}

// Covers both ways to fail: an error event inside a stream whose command succeeds, and a command
// that fails without any event. In the first case the error text replaces the partial answer.
TEST_F(ConversationStoreTest, FailuresEndTheRequestWithTheirTextInTheLastMessage) {
    openDoc({"T or X1", "X1"});
    chat.replies = {FakeReply{
        {testing::deltaEvent("半截"), testing::errorEvent("接口返回 500")}, std::nullopt, false}};
    agent->sendAgent(docId, "一", false);
    settle();
    EXPECT_EQ(messages().back().content, "**请求失败**：接口返回 500");

    chat.replies = {FakeReply{{}, std::string("未配置 API Key"), false}};
    agent->sendAgent(docId, "二", false);
    settle();
    EXPECT_EQ(messages().back().content, "**请求失败**：未配置 API Key");
    // Two sends made two calls, so neither failure was retried.
    EXPECT_EQ(chat.requests.size(), 2u);
}

// The finish reason "length" adds the note after the text but does not end the round. get_tree
// still runs and its answer leads to the second request.
TEST_F(ConversationStoreTest, ACutAnswerGetsTheNoteAndItsCallsStillRun) {
    openDoc({"T or X1", "X1"});
    chat.replies = {
        FakeReply{{testing::deltaEvent("很长"), testing::toolCallsEvent({{"g", "get_tree", ""}}),
                   testing::doneEvent("length")},
                  std::nullopt,
                  false}};
    agent->sendAgent(docId, "写长点", false);
    settle();
    EXPECT_EQ(messages()[1].content, "很长\n\n> ⚠️ "
                                     "输出过长被截断，内容可能不完整。可回复「继续」让我接着写。");
    EXPECT_EQ(chat.requests.size(), 2u);
}

TEST_F(ConversationStoreTest, StreamedTextReachesTheMessageOnlyWhenFlushed) {
    // A flush delay of one minute is far beyond the five seconds settle() waits, so the text can
    // arrive only through the flush at the end of the stream.
    agent = makeAgent(1, 60'000);
    openDoc({"T or X1", "X1"});
    chat.replies = {FakeReply{
        {testing::reasoningEvent("想"), testing::deltaEvent("你"), testing::deltaEvent("好")},
        std::nullopt,
        true}};
    agent->sendAgent(docId, "嗨", false);
    ui::testing::drainEvents();
    chat.release(); // the stream ends without a done event
    ui::testing::drainEvents();
    // Flushed once at the end, not per piece.
    settle();
    EXPECT_EQ(messages().back().content, "你好");
    EXPECT_EQ(messages().back().reasoning, "想");
}

// Two runs overlap on one document. The 40 ms pause keeps the first alive after stop(), with g1
// still to come, while the second already waits for its own confirmation.
TEST_F(ConversationStoreTest, AStoppedRunFinishingLateLeavesTheNewerRequestAlone) {
    agent = makeAgent(40);
    openDoc({"T or M1 M2", "M1 or X1", "M2 or X2", "X1", "X2"});
    chat.replies = {callsReply({{"d1", "delete", R"({"id":"M1"})"}, {"g1", "get_tree", ""}}),
                    callsReply({{"d2", "delete", R"({"id":"M2"})"}})};
    agent->sendAgent(docId, "第一", false);
    settle();
    agent->stop(docId); // d1 skipped; g1 runs after the pause, as stopped
    agent->sendAgent(docId, "第二", false);
    settle();
    ASSERT_EQ(agent->pendingConfirm(docId), PendingConfirm{"删除 M2「M2」及其子树"});
    // The first run ends its round now.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stepsOf(1).size() == 2; }, 5000));
    // Longer than the 40 ms pause, so the first run has time to finish before the second one's
    // state is checked.
    QTest::qWait(60);
    EXPECT_EQ(stepsOf(1)[1].summary, "已停止");
    EXPECT_EQ(messages().back().steps.size(), 1u); // only d2 on the newer message
    // The end of the old run must not clear the streaming flag or the confirmation that now belong
    // to the newer request.
    EXPECT_TRUE(agent->isStreaming(docId));
    EXPECT_TRUE(agent->pendingConfirm(docId));
    agent->resolveConfirm(docId, true);
    settle();
    EXPECT_FALSE(project().nodes.contains("M2"));
    EXPECT_TRUE(project().nodes.contains("M1"));
}

TEST_F(ConversationStoreTest, ClosingTheTabStopsAndForgetsTheConversation) {
    openDoc({"T or X1", "X1"});
    chat.replies = {FakeReply{{}, std::nullopt, true}};
    agent->sendAgent(docId, "一", false);
    ui::testing::drainEvents();
    store->closeTab(docId);
    EXPECT_EQ(chat.cancels, std::vector<std::string>{docId});
    EXPECT_FALSE(agent->isStreaming(docId));
    EXPECT_TRUE(messages().empty());
    // The reply now arrives for a conversation that no longer exists. Nothing is checked
    // afterwards; the late events only have to pass without harm.
    chat.release();
    ui::testing::drainEvents();
}

TEST_F(ConversationStoreTest, ExpandingANodeAsksOnceWithItsText) {
    openDoc({"T or D1", "D1"});
    // Held without events, so the first expansion is still running when the second is asked for.
    chat.replies = {FakeReply{{}, std::nullopt, true}};
    agent->expandWithAssistant("D1", "泵失效", ExpandMode::Full);
    agent->expandWithAssistant("D1", "泵失效", ExpandMode::Direct); // runs already: nothing
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].content, "请补全节点 D1「泵失效」的完整子树。");
    chat.release();
    settle();
    agent->expandWithAssistant("D1", "泵失效", ExpandMode::Direct);
    settle();
    // The first exchange takes messages 0 and 1, and the ignored call added none, so this request
    // is message 2.
    EXPECT_EQ(messages()[2].content, "请展开节点 D1「泵失效」的直接原因（仅展开一层）。");
}

TEST_F(ConversationStoreTest, ImagesGoWithTheirMessageOnlyWhileItIsTheLast) {
    openDoc({"T or X1", "X1"});
    agent->sendAgent(docId, "看图", false,
                     {"data:image/png;base64,AA", "data:image/png;base64,BB"});
    settle();
    // One text part and two image parts.
    EXPECT_EQ(chat.messages(0).back()["content"].size(), 3u);
    EXPECT_EQ(trace.snapshot().front().text, "看图　[附 2 张图]");
    agent->sendAgent(docId, "再看", false);
    settle();
    // Message 0 is the system prompt. The earlier user message is no longer the last, so its
    // content is plain text again.
    EXPECT_EQ(chat.messages(1)[1], (Json{{"role", "user"}, {"content", "看图"}}));
    // Blank text without images sends nothing.
    agent->sendAgent(docId, " \xE3\x80\x80 ", false);
    // Two requests with their answers make four messages, and the blank one, an ideographic space
    // between ASCII spaces, adds nothing.
    EXPECT_EQ(messages().size(), 4u);
}

} // namespace
} // namespace zorvi::ui::ai
