/*
 * Answers HTTP requests on the loopback address with scripted replies, and makes the throwaway
 * certificate for the TLS case. Bytes from a connection are gathered until head and body are
 * complete; the request is then recorded, a reply is chosen, and its chunks go out one after
 * another on timers. Everything runs from Qt signals and timers, so the test must keep the event
 * loop turning. A connection serves one request and is then closed.
 */
#include "host/ai/tests/fake_chat_service.hpp"

#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSslServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <stdexcept>

namespace zorvi::host::ai::testing {

// The files live in a temporary directory that is removed on return, so certificate and key are
// read into Qt objects first.
TestCertificate TestCertificate::make() {
    QTemporaryDir dir;
    QProcess openssl;
    openssl.setWorkingDirectory(dir.path());
    // -nodes leaves the key without a passphrase, so it can be loaded below without one.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-keyout", "key.pem", "-out", "cert.pem", "-days", "2", "-subj",
                   "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"});
    openssl.waitForFinished(30000);
    QFile cert(dir.filePath("cert.pem"));
    QFile key(dir.filePath("key.pem"));
    // This is also where a missing or failed openssl shows up, as it leaves no files to open.
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        throw std::runtime_error("openssl made no test certificate");
    return {QSslCertificate(&cert, QSsl::Pem), QSslKey(&key, QSsl::Ec, QSsl::Pem)};
}

// `tls` is read only here, so it need not outlive the constructor.
FakeChatService::FakeChatService(const TestCertificate* tls)
    : tls_(tls != nullptr) {
    if (tls) {
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(tls->certificate);
        configuration.setPrivateKey(tls->key);
        server->setSslConfiguration(configuration);
        server_ = std::move(server);
    } else {
        server_ = std::make_unique<QTcpServer>();
    }
    // Without a port argument the system picks a free one, which baseUrl reads back.
    server_->listen(QHostAddress::LocalHost);
    // Over TLS a connection is pending once its handshake is done.
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            // Shared by the copies of the handler, since a request may arrive over several reads.
            auto buffer = std::make_shared<QByteArray>();
            auto readRequest = [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype headEnd = buffer->indexOf("\r\n\r\n");
                if (headEnd < 0) return;
                RecordedRequest request;
                const QList<QByteArray> lines = buffer->left(headEnd).split('\n');
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                request.method = first.value(0);
                request.path = first.value(1);
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const qsizetype colon = lines[i].indexOf(':');
                    if (colon > 0)
                        request.headers[lines[i].left(colon).trimmed().toLower()] =
                            lines[i].mid(colon + 1).trimmed();
                }
                const qsizetype length = request.headers.value("content-length", "0").toLongLong();
                // The 4 is the blank line "\r\n\r\n". With the head ending at 100 and a length of
                // 20, 124 bytes are needed.
                if (buffer->size() - headEnd - 4 < length) return;
                request.body = buffer->mid(headEnd + 4, length);
                requests_.push_back(request);
                // Later bytes must not record and answer the same request again.
                disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
                serve(socket);
            };
            connect(socket, &QTcpSocket::readyRead, this, readRequest);
            // The socket can therefore vanish between two chunks, which sendChunk guards against.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // The request may have come with the handshake.
            if (socket->bytesAvailable() > 0) readRequest();
        }
    });
}

QString FakeChatService::baseUrl(const char* path) const {
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(tls_ ? "https" : "http")
        .arg(server_->serverPort())
        .arg(path);
}

void FakeChatService::serve(QTcpSocket* socket) {
    // A copy of its own, so calling script during a reply does not change the chunks still to
    // come.
    auto reply = std::make_shared<const ScriptedReply>(reply_);
    if (!queued_.empty()) {
        reply = std::make_shared<const ScriptedReply>(std::move(queued_.front()));
        queued_.pop_front();
    }
    // A body cut short announces more than it sends, so the client sees it cut.
    qsizetype length = 0;
    for (const ScriptedChunk& chunk : reply->chunks) length += chunk.bytes.size();
    // With 46 scripted bytes the header says 1046. Otherwise the zero-size chunk marks the end.
    const QByteArray framing = reply->dropAtEnd
                                   ? "Content-Length: " + QByteArray::number(length + 1000)
                                   : QByteArray("Transfer-Encoding: chunked");
    socket->write("HTTP/1.1 " + QByteArray::number(reply->status) +
                  " Whatever\r\nContent-Type: text/event-stream\r\n" + framing +
                  "\r\nConnection: close\r\n\r\n");
    sendChunk(socket, reply, 0);
}

void FakeChatService::sendChunk(QTcpSocket* socket, std::shared_ptr<const ScriptedReply> reply,
                                std::size_t index) {
    QPointer<QTcpSocket> alive(socket);
    if (index == reply->chunks.size()) {
        if (reply->dropAtEnd) {
            // Once what was written is out, cut the connection mid-body.
            QTimer::singleShot(50, this, [alive] {
                if (alive) alive->disconnectFromHost();
            });
            return;
        }
        socket->write("0\r\n\r\n");
        // Closes after the pending bytes are written, so the end marker is not lost.
        socket->disconnectFromHost();
        return;
    }
    // Even a pause of 0 goes through the event loop, so the chain of calls does not deepen the
    // stack.
    QTimer::singleShot(reply->chunks[index].pauseMs, this, [this, alive, reply, index] {
        if (!alive) return;
        const QByteArray& bytes = reply->chunks[index].bytes;
        // Sizes are in hex: 26 bytes are announced as "1a". An empty chunk would read as the end
        // marker, so chunked replies need non-empty ones.
        alive->write(reply->dropAtEnd
                         ? bytes
                         : QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
        alive->flush();
        sendChunk(alive, reply, index + 1);
    });
}

} // namespace zorvi::host::ai::testing
