#include "host/ai/http_exchange.hpp"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace zorvi::host::ai {
namespace {

// Unread body the client may hold: past it Qt stops reading the socket until
// the reply is drained, so a fast server cannot fill memory with a large body.
// Qt's network thread takes the limit only once its reply exists, which the
// status shows; set before, it is lost.
constexpr qint64 kReadBuffer = 1024 * 1024;

QString seconds(std::chrono::milliseconds limit) {
    return QString::number(static_cast<double>(limit.count()) / 1000.0);
}

} // namespace

void HttpExchange::start(const HttpRequest& request, Handlers handlers) {
    new HttpExchange(request, std::move(handlers));
}

HttpExchange::HttpExchange(const HttpRequest& request, Handlers handlers)
    : handlers_(std::move(handlers))
    , client_(new QNetworkAccessManager(this))
    , connectTimer_(new QTimer(this))
    , totalTimer_(new QTimer(this)) {
    QNetworkRequest http(QUrl(QString::fromStdString(request.url)));
    if (!request.key.empty())
        http.setRawHeader("Authorization",
                          QByteArray("Bearer ") + QByteArray::fromStdString(request.key));
    if (!request.body.isEmpty())
        http.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (!request.authorities.isEmpty()) {
        // Once a list is set Qt no longer loads the system's authorities on
        // demand, so the list carries them too.
        QSslConfiguration tls = http.sslConfiguration();
        tls.setCaCertificates(tls.caCertificates() + QSslConfiguration::systemCaCertificates() +
                              request.authorities);
        http.setSslConfiguration(tls);
    }
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = client_->sendCustomRequest(http, request.method, request.body);

    for (QTimer* timer : {connectTimer_, totalTimer_}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    const QString connectMessage =
        QStringLiteral("连接超时（%1 秒）").arg(seconds(request.connect));
    const QString totalMessage = QStringLiteral("请求超时（%1 秒）").arg(seconds(request.total));
    connect(connectTimer_, &QTimer::timeout, this, [this, connectMessage] {
        limitMessage_ = connectMessage;
        reply_->abort();
    });
    connect(totalTimer_, &QTimer::timeout, this, [this, totalMessage] {
        limitMessage_ = totalMessage;
        reply_->abort();
    });
    // The request is on its way once it is sent (HTTP) or encrypted (HTTPS).
    connect(reply_, &QNetworkReply::requestSent, connectTimer_, &QTimer::stop);
    connect(reply_, &QNetworkReply::encrypted, connectTimer_, &QTimer::stop);
    connect(reply_, &QNetworkReply::readyRead, this, &HttpExchange::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &HttpExchange::onFinished);
    connectTimer_->start(request.connect);
    if (request.total.count() > 0) totalTimer_->start(request.total);
}

void HttpExchange::onReadyRead() {
    if (stopped_) return;
    if (!statusSeen_) {
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) return;
        statusSeen_ = true;
        reply_->setReadBufferSize(kReadBuffer);
        connectTimer_->stop();
        if (handlers_.length) {
            const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
            handlers_.length(length.isValid() ? length.toLongLong() : -1);
        }
        if (!handlers_.status(status.toInt())) return stop();
    }
    const QByteArray chunk = reply_->readAll();
    received_ += chunk.size();
    if (!chunk.isEmpty() && !handlers_.chunk(chunk)) stop();
}

void HttpExchange::onFinished() {
    if (stopped_) return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An answer with an error status still counts as an answer.
    if (status.isValid() && (reply_->error() == QNetworkReply::NoError ||
                             reply_->error() >= QNetworkReply::ContentAccessDenied)) {
        onReadyRead();
        if (stopped_) return;
        stopped_ = true;
        // Qt may report a connection closed early as a complete answer.
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && received_ < length.toLongLong())
            handlers_.failure("响应不完整：连接在正文结束前断开");
        else
            handlers_.end();
    } else {
        stopped_ = true;
        const std::string message =
            (limitMessage_.isEmpty() ? reply_->errorString() : limitMessage_).toStdString();
        handlers_.failure(message);
    }
    deleteLater();
}

void HttpExchange::stop() {
    stopped_ = true;
    // A reply that has finished (a handler ended it from the last read) has
    // nothing left to abort.
    if (reply_->isRunning()) reply_->abort();
    deleteLater();
}

} // namespace zorvi::host::ai
