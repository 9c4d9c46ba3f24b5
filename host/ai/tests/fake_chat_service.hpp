#pragma once
// A chat service on 127.0.0.1 for the relay's tests: records each request
// (method, path, headers, body) and answers with a scripted status and body,
// sent in scripted chunks after scripted pauses, as chunked transfer. Over
// HTTPS when given a certificate.

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <deque>
#include <memory>
#include <vector>

class QTcpSocket;

namespace zorvi::host::ai::testing {

struct ScriptedChunk {
    int pauseMs = 0;
    QByteArray bytes;
};

struct ScriptedReply {
    int status = 200;
    std::vector<ScriptedChunk> chunks;
    // Drop the connection after the chunks, before the announced length came.
    bool dropAtEnd = false;
};

struct RecordedRequest {
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

// A certificate for 127.0.0.1 and localhost made for this run by openssl, good
// for two days; a client trusts it only when told to.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
    static TestCertificate make();
};

class FakeChatService : public QObject {
    Q_OBJECT

public:
    explicit FakeChatService(const TestCertificate* tls = nullptr);

    QString baseUrl(const char* path = "/v1") const;
    // Every request is answered with `reply`, unless replies are queued.
    void script(ScriptedReply reply) { reply_ = std::move(reply); }
    // The next requests are answered with these, in order.
    void queue(std::vector<ScriptedReply> replies) {
        queued_.insert(queued_.end(), replies.begin(), replies.end());
    }
    const std::vector<RecordedRequest>& requests() const { return requests_; }

private:
    void serve(QTcpSocket* socket);
    void sendChunk(QTcpSocket* socket, std::shared_ptr<const ScriptedReply> reply,
                   std::size_t index);

    std::unique_ptr<QTcpServer> server_;
    bool tls_ = false;
    ScriptedReply reply_;
    std::deque<ScriptedReply> queued_;
    std::vector<RecordedRequest> requests_;
};

} // namespace zorvi::host::ai::testing
