// The relay over HTTPS: a service whose certificate the client trusts streams
// as over HTTP; an untrusted one and a server that never finishes its TLS
// handshake fail the call with the client's message.
#include "host/ai/relay.hpp"
#include "host/ai/tests/fake_chat_service.hpp"
#include "host/ai/tests/trusted_certificate.hpp"
#include "host/await_result.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace zorvi::host::ai {
namespace {

using testing::FakeChatService;
using testing::ScriptedReply;
using testing::TestCertificate;
using testing::TrustedCertificate;

ChatOptions options() {
    return {"gpt-4o", Json::parse(R"([{"role":"user","content":"hi"}])"), "openai", false, false,
            Json()};
}

class HttpsRelayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { certificate = new TestCertificate(TestCertificate::make()); }
    static void TearDownTestSuite() { delete certificate; }

    // The last exchange is deleted later and its connection closes on Qt's
    // network thread: let both finish so the TLS state is freed before exit.
    void TearDown() override {
        const QDeadlineTimer windDown(std::chrono::milliseconds(300));
        while (!windDown.hasExpired()) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    CommandResult chat(const std::string& baseUrl) {
        return await_result(relay_chat(
            {baseUrl, "sk-tls"}, options(), [this](Json e) { events.push_back(std::move(e)); },
            cancel_flag_reset("https-test"), limits));
    }

    static TestCertificate* certificate;
    HttpLimits limits;
    std::vector<Json> events;
};

TestCertificate* HttpsRelayTest::certificate = nullptr;

TEST_F(HttpsRelayTest, ATrustedServiceStreamsAsOverHttp) {
    const TrustedCertificate trusted(certificate->certificate);
    FakeChatService service(certificate);
    service.script(ScriptedReply{200,
                                 {{0, "data: {\"choices\":[{\"delta\":{\"content\":\"加密\"}}]}\n"},
                                  {20, "data: [DONE]\n"}}});
    const CommandResult result = chat(service.baseUrl().toStdString());
    ASSERT_TRUE(result.ok) << result.value.dump();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["text"], "加密");
    EXPECT_EQ(events[1]["kind"], "done");
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].path, "/v1/chat/completions");
    EXPECT_EQ(service.requests()[0].headers.value("authorization"), "Bearer sk-tls");
}

TEST_F(HttpsRelayTest, AnUntrustedCertificateFailsTheCallBeforeAnythingIsSent) {
    FakeChatService service(certificate);
    service.script(ScriptedReply{200, {{0, "data: [DONE]\n"}}});
    const CommandResult result = chat(service.baseUrl().toStdString());
    EXPECT_FALSE(result.ok);
    ASSERT_TRUE(result.value.is_string());
    EXPECT_FALSE(result.value.get<std::string>().empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(service.requests().empty());
}

// A server that takes the connection and never speaks TLS: the call is
// connected only once encrypted, so the connect limit ends it.
TEST_F(HttpsRelayTest, AHandshakeThatNeverEndsHitsTheConnectLimit) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    std::vector<QTcpSocket*> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = silent.nextPendingConnection()) held.push_back(socket);
    });
    limits.connect = std::chrono::milliseconds(400);
    const std::string url = "https://127.0.0.1:" + std::to_string(silent.serverPort()) + "/v1";
    const CommandResult result = chat(url);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.value, "连接超时（0.4 秒）");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(await_result(relay_test({url, "k"}, "m", limits)).value, "连接超时（0.4 秒）");
    EXPECT_EQ(await_result(relay_list_models({url, "k"}, limits)).value, "连接超时（0.4 秒）");
}

} // namespace
} // namespace zorvi::host::ai
