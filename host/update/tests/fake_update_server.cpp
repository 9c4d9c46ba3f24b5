/*
 * Answers HTTP requests over TLS on the loopback address with canned statuses and generated
 * bodies. The constructor gathers what a connection sends until the blank line that ends its
 * headers, then passes the socket and the requested path to serve, which looks up the route and
 * streams its body from a repeated pattern. The work runs from socket signals, so the thread that
 * owns the server must run an event loop. A connection gets at most one answer and is then closed.
 */
#include "host/update/tests/fake_update_server.hpp"

#include <QSslSocket>
#include <memory>

namespace zorvi::host::update::testing {
namespace {

constexpr qint64 kPiece = 64 * 1024;
constexpr qint64 kInFlight = 256 * 1024;

// The pattern repeated to cover a piece from any offset within one period.
QByteArray repeated(const Route& route) {
    // Division drops a partial period and the start offset can use up another, hence the 2. With
    // "zorvi", 65536 / 5 = 13107, so 13109 repeats give 65545 bytes, and 65541 remain after the
    // worst start of 4. The pattern must not be empty, since its size is the divisor.
    return route.pattern.repeated(kPiece / route.pattern.size() + 2);
}

// Where the body at `offset` starts within that block.
const char* piece(const QByteArray& block, const Route& route, std::uint64_t offset) {
    // The second piece of "zorvi" starts at 65536 % 5 = 1, the "o" that follows the "z" ending the
    // first piece.
    return block.constData() + offset % static_cast<std::uint64_t>(route.pattern.size());
}

} // namespace

FakeUpdateServer::FakeUpdateServer(const ai::testing::TestCertificate& certificate) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate.certificate);
    configuration.setPrivateKey(certificate.key);
    server_.setSslConfiguration(configuration);
    // No port is given, so the system picks a free one, which url() reads back.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (auto* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection())) {
            auto head = std::make_shared<QByteArray>();
            auto read = [this, socket, head] {
                head->append(socket->readAll());
                // The request may arrive in several parts, so they are gathered in the shared
                // buffer until the headers are complete.
                if (!head->contains("\r\n\r\n")) return;
                disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
                serve(socket, head->split(' ').value(1));
            };
            connect(socket, &QTcpSocket::readyRead, this, read);
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Bytes that came in before the connection above would not raise readyRead again, so
            // they are read here.
            if (socket->bytesAvailable() > 0) read();
        }
    });
}

std::string FakeUpdateServer::url(const char* path) const {
    return "https://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
}

QByteArray FakeUpdateServer::body(const Route& route) {
    return route.pattern.repeated(static_cast<qsizetype>(route.size / route.pattern.size() + 1))
        .left(static_cast<qsizetype>(route.size));
}

void FakeUpdateServer::serve(QSslSocket* socket, const QByteArray& path) {
    const Route route = routes_.value(path, Route{404, "not found", 9});
    if (route.silent) return;
    // The announced length is the full size even for a route that is cut, so the client can tell
    // that bytes are missing.
    const QByteArray framing = route.announceLength
                                   ? "Content-Length: " + QByteArray::number(route.size)
                                   : QByteArray("Transfer-Encoding: chunked");
    socket->write("HTTP/1.1 " + QByteArray::number(route.status) + " Whatever\r\n" + framing +
                  "\r\nConnection: close\r\n\r\n");
    const std::uint64_t end =
        route.cutAfter >= 0 ? static_cast<std::uint64_t>(route.cutAfter) : route.size;
    // Shared because connect keeps a copy of the lambda while the direct call below uses another;
    // both must continue from the same position.
    auto sent = std::make_shared<std::uint64_t>(0);
    auto finished = std::make_shared<bool>(false);
    auto more = [socket, route, end, sent, finished, block = repeated(route)] {
        if (*finished) return;
        // Refills up to 256 KiB, counting both the plain bytes still waiting and the encrypted
        // ones; encryptedBytesWritten calls this again as they leave.
        while (*sent < end &&
               socket->encryptedBytesToWrite() + socket->bytesToWrite() < kInFlight) {
            const auto length = static_cast<qint64>(std::min<std::uint64_t>(kPiece, end - *sent));
            // Written from the block itself: no copy per piece.
            if (!route.announceLength) socket->write(QByteArray::number(length, 16) + "\r\n");
            socket->write(piece(block, route, *sent), length);
            if (!route.announceLength) socket->write("\r\n");
            *sent += static_cast<std::uint64_t>(length);
        }
        if (*sent < end) return;
        *finished = true;
        // A cut chunked body goes without its closing zero chunk, which is how the client sees
        // that it is incomplete.
        if (!route.announceLength && route.cutAfter < 0) socket->write("0\r\n\r\n");
        socket->disconnectFromHost(); // after what is written has gone
    };
    connect(socket, &QSslSocket::encryptedBytesWritten, socket, more);
    more();
}

} // namespace zorvi::host::update::testing
