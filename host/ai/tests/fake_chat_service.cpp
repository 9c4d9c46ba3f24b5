#include "host/ai/tests/fake_chat_service.hpp"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace zorvi::host::ai::testing {

FakeChatService::FakeChatService() {
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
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
                if (buffer->size() - headEnd - 4 < length) return;
                request.body = buffer->mid(headEnd + 4, length);
                requests_.push_back(request);
                disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
                serve(socket);
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString FakeChatService::baseUrl(const char* path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

void FakeChatService::serve(QTcpSocket* socket) {
    // A body cut short announces more than it sends, so the client sees it cut.
    qsizetype length = 0;
    for (const ScriptedChunk& chunk : reply_.chunks) length += chunk.bytes.size();
    const QByteArray framing = reply_.dropAtEnd
                                   ? "Content-Length: " + QByteArray::number(length + 1000)
                                   : QByteArray("Transfer-Encoding: chunked");
    socket->write("HTTP/1.1 " + QByteArray::number(reply_.status) +
                  " Whatever\r\nContent-Type: text/event-stream\r\n" + framing +
                  "\r\nConnection: close\r\n\r\n");
    sendChunk(socket, 0);
}

void FakeChatService::sendChunk(QTcpSocket* socket, std::size_t index) {
    QPointer<QTcpSocket> alive(socket);
    if (index == reply_.chunks.size()) {
        if (reply_.dropAtEnd) {
            // Once what was written is out, cut the connection mid-body.
            QTimer::singleShot(50, this, [alive] {
                if (alive) alive->disconnectFromHost();
            });
            return;
        }
        socket->write("0\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const ScriptedChunk& chunk = reply_.chunks[index];
    QTimer::singleShot(chunk.pauseMs, this, [this, alive, index] {
        if (!alive) return;
        const QByteArray& bytes = reply_.chunks[index].bytes;
        alive->write(reply_.dropAtEnd
                         ? bytes
                         : QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
        alive->flush();
        sendChunk(alive, index + 1);
    });
}

} // namespace zorvi::host::ai::testing
