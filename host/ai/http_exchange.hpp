#pragma once
// One request of the relay on a client of its own, with the relay's time
// limits: a connect limit until the request is on its way, and a total limit
// from sending to the last body byte. Lives on the calling thread's event
// loop and deletes itself when it ends.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <chrono>
#include <functional>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace zorvi::host::ai {

struct HttpLimits {
    std::chrono::milliseconds connect{15'000};
    std::chrono::milliseconds chatTotal{600'000};
    std::chrono::milliseconds shortTotal{30'000}; // connection test, model list
};

struct HttpRequest {
    QByteArray method; // "GET" or "POST"
    std::string url;
    std::string key;                 // sent as the bearer token; none when empty
    QByteArray body;                 // JSON, for POST
    std::chrono::milliseconds total; // zero: no limit
    std::chrono::milliseconds connect;
    QList<QSslCertificate> authorities{}; // trusted besides the system's
};

class HttpExchange : public QObject {
    Q_OBJECT

public:
    struct Handlers {
        // The announced body length (-1 when none), just before `status`; optional.
        std::function<void(qint64 length)> length;
        // The status is known; false ends the exchange quietly.
        std::function<bool(int status)> status;
        // A piece of the body; false ends the exchange quietly.
        std::function<bool(const QByteArray& chunk)> chunk;
        // The body is complete.
        std::function<void()> end;
        // Transport failure or a time limit, with its message.
        std::function<void(const std::string& message)> failure;
    };

    // Sends at once. Exactly one of `end` and `failure` runs, unless a handler
    // returned false.
    static void start(const HttpRequest& request, Handlers handlers);

private:
    HttpExchange(const HttpRequest& request, Handlers handlers);
    void onReadyRead();
    void onFinished();
    void stop();

    Handlers handlers_;
    QNetworkAccessManager* client_;
    QNetworkReply* reply_ = nullptr;
    QTimer* connectTimer_;
    QTimer* totalTimer_;
    QString limitMessage_; // set when a time limit aborted the request
    qint64 received_ = 0;  // body bytes
    bool statusSeen_ = false;
    bool stopped_ = false;
};

} // namespace zorvi::host::ai
