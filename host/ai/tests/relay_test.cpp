// The relay against a chat service on 127.0.0.1: what it sends, and what the
// caller sees for streams, error answers, cancellation, failures and limits.
#include "host/ai/relay.hpp"
#include "host/ai/tests/fake_chat_service.hpp"
#include "host/await_result.hpp"

#include <gtest/gtest.h>

namespace zorvi::host::ai {
namespace {

using testing::FakeChatService;
using testing::ScriptedReply;

// One complete stream line: the `data: ` prefix, a delta with its text, and the blank line that
// ends it.
const QByteArray kLine1 = "data: {\"choices\":[{\"delta\":{\"content\":\"事故\"}}]}\n\n";
// Text and finish reason share this line, yet the caller sees them apart: a delta with 树, and
// `stop` inside the done event.
const QByteArray kLine2 =
    "data: {\"choices\":[{\"delta\":{\"content\":\"树\"},\"finish_reason\":\"stop\"}]}\n\n";

// Each test gets a new service, limits and event list, so nothing recorded by one test reaches
// another.
class RelayTest : public ::testing::Test {
protected:
    FakeChatService service;
    HttpLimits limits;
    std::vector<Json> events;

    // The base URL ends in a slash while the expected path is `/v1/chat/completions`, so joining
    // the two must not double it.
    RelayTarget target() const { return {service.baseUrl("/v1/").toStdString(), "sk-test"}; }

    ChatOptions options() const {
        return {"deepseek-chat", Json::parse(R"([{"role":"user","content":"你好"}])"),
                "deepseek",      false,
                false,           Json()};
    }

    // The default argument is evaluated on each call, so every chat asks for a reset flag. Waiting
    // here for the answer keeps `this` and `events` alive for the callback.
    CommandResult chat(CancelFlag flag = cancel_flag_reset("relay-test")) {
        return await_result(relay_chat(
            target(), options(), [this](Json e) { events.push_back(std::move(e)); }, flag, limits));
    }
};

TEST_F(RelayTest, ChatSendsTheBodyWithTheKeyAndForwardsEachLineAsItComes) {
    // The first 30 bytes end after the `c` of the key `content`, so the relay has to hold half a
    // line until the rest arrives.
    const QByteArray cut = kLine2.left(30); // a chunk boundary inside 树's line
    service.script({200, {{0, kLine1}, {50, cut}, {50, kLine2.mid(30) + "data: [DONE]\n\n"}}});
    const CommandResult result = chat();
    EXPECT_TRUE(result.ok);
    // The text travels only through the events; a successful chat answers with null.
    EXPECT_EQ(result.value, Json());
    EXPECT_EQ(events,
              (std::vector<Json>{Json::parse(R"({"kind":"delta","text":"事故"})"),
                                 Json::parse(R"({"kind":"delta","text":"树"})"),
                                 Json::parse(R"({"kind":"done","finish_reason":"stop"})")}));
    // An assertion, not an expectation, because the next line indexes the list.
    ASSERT_EQ(service.requests().size(), 1u);
    const testing::RecordedRequest& sent = service.requests()[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/v1/chat/completions");
    EXPECT_EQ(sent.headers.value("authorization"), "Bearer sk-test");
    EXPECT_EQ(sent.headers.value("content-type"), "application/json");
    // Compared with the builder's own output, so this checks that the body is sent unchanged, not
    // what it contains.
    EXPECT_EQ(sent.body.toStdString(), build_chat_body(options()));
}

// A chat hands a bad status to the callback and still ends ok, while `relay_test` and
// `relay_list_models` return it as their value.
TEST_F(RelayTest, AnErrorStatusIsOneErrorEventAndTheCallSucceeds) {
    service.script({401, {{0, "{\"error\":\"bad key\"}"}}});
    const CommandResult result = chat();
    EXPECT_TRUE(result.ok);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(
        events[0],
        Json::parse(
            R"({"kind":"error","message":"接口 401 Unauthorized：{\"error\":\"bad key\"}"})"));
}

TEST_F(RelayTest, AnErrorBodyIsKeptUpToOneMebibyte) {
    // Five blocks of 256 KiB make 1.25 MiB, so the last one lies beyond the limit and the message
    // must end in `…` instead. Single-byte letters keep the cut from falling inside a character.
    const QByteArray block(256 * 1024, 'e');
    service.script({500, {{0, block}, {0, block}, {0, block}, {0, block}, {0, block}}});
    EXPECT_TRUE(chat().ok);
    ASSERT_EQ(events.size(), 1u);
    const std::string message = events[0]["message"].get<std::string>();
    const std::string head = "接口 500 Internal Server Error：";
    EXPECT_EQ(message, head + std::string(kMaxErrorBodyBytes, 'e') + "…");
}

TEST_F(RelayTest, ACancelledChatEndsAtTheNextChunkWithoutDone) {
    CancelFlag flag = cancel_flag_reset("relay-cancel");
    service.script({200, {{0, kLine1}, {100, kLine2}, {100, "data: [DONE]\n\n"}}});
    const CommandResult result = await_result(relay_chat(
        target(), options(),
        [&](Json e) {
            events.push_back(std::move(e));
            // Cancelling inside the first callback leaves the second line still to come, so
            // exactly one delta is expected.
            cancel_chat("relay-cancel");
        },
        flag, limits));
    // Cancelling is not a failure: the call ends ok, and the missing done event is the only sign.
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(events, std::vector<Json>{Json::parse(R"({"kind":"delta","text":"事故"})")});
    // The next chat of the document starts uncancelled.
    EXPECT_FALSE(cancel_flag_reset("relay-cancel")->load());
}

TEST_F(RelayTest, AReadFailureOrTheTotalLimitFailsTheCallWithoutDone) {
    ScriptedReply dropped{200, {{0, kLine1}}};
    // The status is 200 and one line arrives before the connection drops, so the failure comes in
    // the middle of a stream.
    dropped.dropAtEnd = true;
    service.script(dropped);
    CommandResult result = chat();
    EXPECT_FALSE(result.ok);
    // Only a non-empty message is required; its wording is left open.
    EXPECT_TRUE(result.value.is_string() && !result.value.get<std::string>().empty());
    // The delta delivered before the failure stays with the caller, and no error event follows it:
    // the failure is told by the result alone.
    EXPECT_EQ(events.size(), 1u);

    // `chat()` appends, so the first half's event would spoil the count below.
    events.clear();
    // The second line is held back for 3000 ms, far past this limit. The message shows the limit
    // in seconds: 300 ms becomes 0.3.
    limits.chatTotal = std::chrono::milliseconds(300);
    service.script({200, {{0, kLine1}, {3000, kLine2}}});
    result = chat();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.value, "请求超时（0.3 秒）");
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(RelayTest, BadBaseUrlsFailBeforeAnythingIsSent) {
    // One target goes through all three entry points, which must agree on the same message.
    const RelayTarget bad{"HTTPS://x.test", "k"};
    EXPECT_EQ(await_result(relay_chat(
                               bad, options(), [](Json) {}, cancel_flag_reset("b"), limits))
                  .value,
              kBadBaseUrl);
    EXPECT_EQ(await_result(relay_test(bad, "m", limits)).value, kBadBaseUrl);
    EXPECT_EQ(await_result(relay_list_models(bad, limits)).value, kBadBaseUrl);
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(RelayTest, ConnectionTestAndModelList) {
    // An empty object is enough, as the connection test expects no chat answer in the body.
    service.script({200, {{0, "{}"}}});
    EXPECT_TRUE(await_result(relay_test(target(), "gpt-4o", limits)).ok);
    ASSERT_EQ(service.requests().size(), 1u);
    // Compared as exact text, so key order matters: the keys stand alphabetically at both levels.
    EXPECT_EQ(service.requests()[0].body,
              R"({"max_tokens":1,"messages":[{"content":"ping","role":"user"}],"model":"gpt-4o"})");
    service.script({401, {{0, "no"}}});
    // Unlike the chat's error event, this message leaves out the body `no`.
    EXPECT_EQ(await_result(relay_test(target(), "gpt-4o", limits)).value,
              "接口返回 401 Unauthorized");

    // The chunk boundary falls inside the id `text-embedding-3`, so the body must be joined before
    // parsing. The expected list drops that id and puts `deepseek-chat` before `gpt-4o`, the
    // reverse of the order sent.
    service.script({200,
                    {{0, R"({"data":[{"id":"gpt-4o"},{"id":"text-embed)"},
                     {0, R"(ding-3"},{"id":"deepseek-chat"}]})"}}});
    CommandResult models = await_result(relay_list_models(target(), limits));
    EXPECT_TRUE(models.ok);
    EXPECT_EQ(models.value, Json::parse(R"(["deepseek-chat","gpt-4o"])"));
    EXPECT_EQ(service.requests().back().method, "GET");
    // Requests pile up over the whole test, so the latest one is at the back.
    EXPECT_EQ(service.requests().back().path, "/v1/models");
    EXPECT_EQ(service.requests().back().headers.value("authorization"), "Bearer sk-test");

    // A good status with a body that is not JSON still fails, with the parser's message as the
    // value.
    service.script({200, {{0, "<html>"}}});
    models = await_result(relay_list_models(target(), limits));
    EXPECT_FALSE(models.ok);
    EXPECT_NE(models.value.get<std::string>().find("parse error"), std::string::npos);
    service.script({503, {{0, "busy"}}});
    EXPECT_EQ(await_result(relay_list_models(target(), limits)).value,
              "接口返回 503 Service Unavailable");
}

} // namespace
} // namespace zorvi::host::ai
