// The relay's commands through the command table: argument checks, where the
// key comes from, the key commands, and a chat's events on its channel.
#include "host/ai/ai_commands.hpp"
#include "host/ai/tests/fake_chat_service.hpp"
#include "host/ai/tests/memory_secret_store.hpp"
#include "host/await_result.hpp"
#include "host/event_channel.hpp"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace zorvi::host::ai {
namespace {

using testing::FakeChatService;
using testing::MemorySecretStore;
using testing::ScriptedReply;

// gtest builds this anew for each test, so stored keys, scripted replies and recorded requests do
// not carry over from one test to the next.
class AiCommandsTest : public ::testing::Test {
protected:
    // Runs after the members below have been built, so the table and the store are ready to use.
    AiCommandsTest() { register_ai_commands(table, secrets); }

    // Waits for the command to end. A test that has to act while a chat is running calls
    // table.invoke itself.
    CommandResult run(std::string_view name, const Json& args) {
        return await_result(table.invoke(name, args));
    }

    // A complete, valid set of ai_chat arguments from which a test changes only what it is about.
    // The key is given here, so the chat tests need nothing in the store.
    Json chatArgs(const std::string& channel, Json messages) const {
        return {{"docId", "doc-1"},  {"provider", "deepseek"},
                {"model", "m"},      {"baseUrl", service.baseUrl().toStdString()},
                {"key", "sk-arg"},   {"messages", std::move(messages)},
                {"thinking", false}, {"json", false},
                {"tools", nullptr},  {"on", channel}};
    }

    static Json oneMessage() { return Json::parse(R"([{"role":"user","content":"起火"}])"); }

    // Events still queued for a channel are delivered by the event loop.
    static void deliverQueuedEvents() { QCoreApplication::processEvents(); }

    // Shared with the commands, so a test can set or read keys behind their back and make the
    // store fail through `failure`.
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
    CommandTable table;
    FakeChatService service;
};

TEST_F(AiCommandsTest, TheKeyComesFromTheArgumentElseFromTheStore) {
    struct Case {
        const char* name;
        // Json and not a string, because null and "" are cases of their own.
        Json key;
        std::optional<std::string> stored;
        std::optional<std::string> storeFailure;
        std::optional<std::string> bearer; // none: the call fails with `failure`
        std::string failure;
    };
    // The order these cases fix: a non-empty argument wins even over a stored key, while null and
    // "" both turn to the store. An empty stored key counts as none, and a failing store gives its
    // own message, not the one for a missing key.
    const Case cases[] = {
        {"argument first", "sk-arg", "sk-stored", std::nullopt, "sk-arg", ""},
        {"null argument: the store", nullptr, "sk-stored", std::nullopt, "sk-stored", ""},
        {"empty argument: the store", "", "sk-stored", std::nullopt, "sk-stored", ""},
        {"no key anywhere", nullptr, std::nullopt, std::nullopt, std::nullopt, "未配置 API Key"},
        {"an empty stored key", "", "", std::nullopt, std::nullopt, "未配置 API Key"},
        {"the store fails", nullptr, std::nullopt, "Cannot create an item in a locked collection",
         std::nullopt, "Cannot create an item in a locked collection"},
    };
    for (const Case& c : cases) {
        // All cases run on one fixture, so the store is set afresh for each.
        secrets->secrets.clear();
        if (c.stored) secrets->secrets["deepseek"] = *c.stored;
        secrets->failure = c.storeFailure;
        // Scripted for the failing cases too; there the request count shows that nothing was sent.
        service.script(ScriptedReply{200, {{0, R"({"data":[{"id":"deepseek-chat"}]})"}}});
        // The list of requests grows over the loop, so each case is measured against the count
        // from before its call.
        const std::size_t before = service.requests().size();
        const CommandResult result =
            run("ai_list_models", {{"provider", "deepseek"},
                                   {"baseUrl", service.baseUrl().toStdString()},
                                   {"key", c.key}});
        if (c.bearer) {
            ASSERT_TRUE(result.ok) << c.name << ": " << result.value.dump();
            EXPECT_EQ(result.value, Json::array({"deepseek-chat"})) << c.name;
            // Asserted, so that back() below is not called on an empty list.
            ASSERT_EQ(service.requests().size(), before + 1) << c.name;
            EXPECT_EQ(service.requests().back().headers.value("authorization").toStdString(),
                      "Bearer " + *c.bearer)
                << c.name;
        } else {
            EXPECT_FALSE(result.ok) << c.name;
            EXPECT_EQ(result.value, c.failure) << c.name;
            EXPECT_EQ(service.requests().size(), before) << c.name << ": nothing is sent";
        }
    }
}

// Follows one provider's key through its life: absent, stored, deleted, then deleted once more.
TEST_F(AiCommandsTest, KeysAreStoredReportedAndDeleted) {
    const Json provider = {{"provider", "qwen"}};
    EXPECT_EQ(run("ai_key_status", provider).value, false);
    // The outer blanks and the non-ASCII letters would show any trimming or lossy conversion on
    // the way to the store.
    EXPECT_TRUE(run("ai_set_key", {{"provider", "qwen"}, {"key", " sk-密钥 "}}).ok);
    EXPECT_EQ(secrets->secrets.at("qwen"), " sk-密钥 "); // exactly as given
    EXPECT_EQ(run("ai_key_status", provider).value, true);
    EXPECT_TRUE(run("ai_delete_key", provider).ok);
    EXPECT_EQ(run("ai_key_status", provider).value, false);
    // Deleting a key that is already gone is a failure with a message, not a quiet success.
    const CommandResult again = run("ai_delete_key", provider);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.value, "Entry not found");

    // A failing store: the status is false and never a failure; writing fails with its message.
    secrets->failure = "Could not connect: No such file or directory";
    const CommandResult status = run("ai_key_status", provider);
    EXPECT_TRUE(status.ok);
    EXPECT_EQ(status.value, false);
    const CommandResult set = run("ai_set_key", {{"provider", "qwen"}, {"key", "k"}});
    EXPECT_FALSE(set.ok);
    EXPECT_EQ(set.value, "Could not connect: No such file or directory");
}

TEST_F(AiCommandsTest, BadArgumentsFailBeforeAnythingIsSent) {
    // A live channel whose sink ignores events, so that each case below has just one thing wrong
    // with it.
    EventChannel channel([](Json) {});
    struct Case {
        const char* name;
        Json args;
        std::string failure;
    };
    // Taken out of a valid set, so the missing `on` is the only reason to refuse it.
    Json noOn = chatArgs(channel.id(), oneMessage());
    noOn.erase("on");
    const Case cases[] = {
        {"a message without role", chatArgs(channel.id(), Json::parse(R"([{"content":"x"}])")),
         "command ai_chat: argument `messages`: every message needs a `role` and a `content`"},
        {"a message without content", chatArgs(channel.id(), Json::parse(R"([{"role":"user"}])")),
         "command ai_chat: argument `messages`: every message needs a `role` and a `content`"},
        {"messages not a list", chatArgs(channel.id(), Json("hi")),
         "command ai_chat: argument `messages`: expected a list of messages"},
        {"no channel", noOn, "command ai_chat: argument `on`: missing"},
    };
    for (const Case& c : cases) {
        const CommandResult result = run("ai_chat", c.args);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.value, c.failure) << c.name;
    }
    // This test has made no valid call so far, so one check after the loop covers all the cases.
    EXPECT_TRUE(service.requests().empty());
    // A null content is a message.
    service.script(ScriptedReply{200, {{0, "data: [DONE]\n"}}});
    // Here `content` is present but null, which passes, whereas the case above that lacks the key
    // is refused.
    EXPECT_TRUE(run("ai_chat",
                    chatArgs(channel.id(), Json::parse(R"([{"role":"assistant","content":null}])")))
                    .ok);
}

TEST_F(AiCommandsTest, AChatsEventsReachItsChannelInOrder) {
    // Declared before the channel, whose sink writes into it, so it is still there when the
    // channel is destroyed.
    std::vector<Json> events;
    EventChannel channel([&](Json event) { events.push_back(std::move(event)); });
    // Three pieces: a text, a text with the finish reason, then the usage line and [DONE]
    // together. The finish reason makes no event of its own; it comes back on `done`, the fourth
    // event.
    service.script(ScriptedReply{
        200,
        {{0, "data: {\"choices\":[{\"delta\":{\"content\":\"顶\"}}]}\n"},
         {20,
          "data: {\"choices\":[{\"delta\":{\"content\":\"事件\"},\"finish_reason\":\"stop\"}]}\n"},
         {20, "data: {\"choices\":[],\"usage\":{\"prompt_tokens\":9,\"completion_tokens\":2}}\n"
              "data: [DONE]\n"}}});
    const CommandResult result = run("ai_chat", chatArgs(channel.id(), oneMessage()));
    // The result can be ready while events still wait in the queue, so they are delivered before
    // the checks.
    deliverQueuedEvents();
    ASSERT_TRUE(result.ok) << result.value.dump();
    EXPECT_TRUE(result.value.is_null());
    std::string kinds;
    // Joining the kinds into one text lets a single comparison check both their order and their
    // number.
    for (const Json& event : events) kinds += event["kind"].get<std::string>() + " ";
    EXPECT_EQ(kinds, "delta delta usage done ");
    EXPECT_EQ(events[1]["text"], "事件");
    EXPECT_EQ(events[3]["finish_reason"], "stop");
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].headers.value("authorization"), "Bearer sk-arg");
}

TEST_F(AiCommandsTest, CancelStopsTheDocumentsChatAtTheNextChunk) {
    EXPECT_TRUE(run("ai_cancel", {{"docId", "never-chatted"}}).ok); // nothing to stop

    std::vector<Json> events;
    EventChannel channel([&](Json event) { events.push_back(std::move(event)); });
    service.script(ScriptedReply{200,
                                 {{0, "data: {\"choices\":[{\"delta\":{\"content\":\"一\"}}]}\n"},
                                  {300, "data: {\"choices\":[{\"delta\":{\"content\":\"二\"}}]}\n"},
                                  {0, "data: [DONE]\n"}}});
    // Not through run(), which would wait for the chat to end before the cancel could be sent. The
    // loop below also stops when the chat finishes, so a chat that fails before its first piece
    // does not hang the test.
    QFuture<CommandResult> chat = table.invoke("ai_chat", chatArgs(channel.id(), oneMessage()));
    // Cancel once the first piece has arrived.
    while (events.empty() && !chat.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_TRUE(run("ai_cancel", {{"docId", "doc-1"}}).ok);
    // The relay looks at the cancel flag only when a chunk, the end or a failure comes in. The
    // second piece is what ends this chat, and it is dropped unsent.
    const CommandResult result = await_result(chat);
    deliverQueuedEvents();
    // A cancelled chat is a success, not an error.
    EXPECT_TRUE(result.ok);
    ASSERT_EQ(events.size(), 1u) << "no second piece and no done";
    EXPECT_EQ(events[0]["text"], "一");

    // The next chat of the same document starts uncancelled.
    events.clear();
    service.script(ScriptedReply{200, {{0, "data: [DONE]\n"}}});
    // Were the flag still set from the cancel above, this chat would end without any event instead
    // of with `done`.
    EXPECT_TRUE(run("ai_chat", chatArgs(channel.id(), oneMessage())).ok);
    deliverQueuedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["kind"], "done");
}

TEST_F(AiCommandsTest, ChatsOfTwoDocumentsRunAtOnceAndCancelApart) {
    std::vector<Json> first, second;
    EventChannel firstChannel([&](Json event) { first.push_back(std::move(event)); });
    EventChannel secondChannel([&](Json event) { second.push_back(std::move(event)); });
    // One script serves both chats, so a difference between them can only come from the cancel.
    service.script(ScriptedReply{200,
                                 {{0, "data: {\"choices\":[{\"delta\":{\"content\":\"一\"}}]}\n"},
                                  {200, "data: {\"choices\":[{\"delta\":{\"content\":\"二\"}}]}\n"},
                                  {0, "data: [DONE]\n"}}});
    Json a = chatArgs(firstChannel.id(), oneMessage());
    Json b = chatArgs(secondChannel.id(), oneMessage());
    // ai_cancel goes by the document id, so the two chats need different ones as well as their own
    // channels.
    a["docId"] = "doc-a";
    b["docId"] = "doc-b";
    // Both are started before either is waited for, and the loop below lets each receive a piece,
    // so the cancel meets two chats under way.
    QFuture<CommandResult> chatA = table.invoke("ai_chat", a);
    QFuture<CommandResult> chatB = table.invoke("ai_chat", b);
    while ((first.empty() || second.empty()) && !chatA.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_TRUE(run("ai_cancel", {{"docId", "doc-a"}}).ok);
    EXPECT_TRUE(await_result(chatA).ok);
    EXPECT_TRUE(await_result(chatB).ok);
    deliverQueuedEvents();
    ASSERT_EQ(first.size(), 1u) << "cancelled after its first piece";
    // The full run: two texts and `done`, against the single text of the cancelled chat.
    ASSERT_EQ(second.size(), 3u) << "the other document's chat is not stopped";
    EXPECT_EQ(second[1]["text"], "二");
    EXPECT_EQ(second[2]["kind"], "done");
}

TEST_F(AiCommandsTest, AChatWhoseCallerHasGoneRunsToItsEnd) {
    // Kept outside the block, whose end destroys the channel: the chat below is given the id of a
    // channel that is already closed.
    std::string id;
    {
        // Fails the test if an event still reaches this sink.
        EventChannel channel([](Json) { ADD_FAILURE() << "delivered to a closed channel"; });
        id = channel.id();
    }
    service.script(ScriptedReply{
        200,
        {{0, "data: {\"choices\":[{\"delta\":{\"content\":\"x\"}}]}\n"}, {0, "data: [DONE]\n"}}});
    // With nobody listening the events are lost, but the chat still reads its stream to the end
    // and reports success.
    const CommandResult result = run("ai_chat", chatArgs(id, oneMessage()));
    deliverQueuedEvents();
    EXPECT_TRUE(result.ok);
    // Sending to a closed channel is reported by the return value, so a sender needs no check
    // beforehand.
    EXPECT_FALSE(EventChannel::send(id, Json{{"kind", "done"}}));
}

} // namespace
} // namespace zorvi::host::ai
