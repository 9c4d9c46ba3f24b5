#pragma once
// An update server on 127.0.0.1 over TLS, with the certificate the relay's
// tests make: each path answers with a status and a body of a given size
// (a repeated pattern), with or without its length, cut short, or never.
// The body is written as the socket drains, so a large one is never held.

#include "host/ai/tests/fake_chat_service.hpp"

#include <QByteArray>
#include <QMap>
#include <QSslServer>
#include <cstdint>

namespace zorvi::host::update::testing {

struct Route {
    int status = 200;
    QByteArray pattern = "zorvi";
    std::uint64_t size = 0;
    bool announceLength = true; // otherwise chunked
    std::int64_t cutAfter = -1; // close the connection after this many body bytes
    bool silent = false;        // read the request, never answer
};

class FakeUpdateServer : public QObject {
    Q_OBJECT

public:
    explicit FakeUpdateServer(const ai::testing::TestCertificate& certificate);

    std::string url(const char* path) const;
    void route(const QByteArray& path, Route route) { routes_[path] = std::move(route); }
    // The bytes a route's body consists of.
    static QByteArray body(const Route& route);

private:
    void serve(QSslSocket* socket, const QByteArray& path);

    QSslServer server_;
    QMap<QByteArray, Route> routes_;
};

} // namespace zorvi::host::update::testing
