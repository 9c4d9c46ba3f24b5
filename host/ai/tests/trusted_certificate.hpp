#pragma once
// A test's certificate trusted, as a system-wide authority would be, for as
// long as this object lives.

#include <QSslCertificate>
#include <QSslConfiguration>

namespace zorvi::host::ai::testing {

class TrustedCertificate {
public:
    explicit TrustedCertificate(const QSslCertificate& certificate)
        : saved_(QSslConfiguration::defaultConfiguration()) {
        QSslConfiguration trusting = saved_;
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustedCertificate() { QSslConfiguration::setDefaultConfiguration(saved_); }
    TrustedCertificate(const TrustedCertificate&) = delete;
    TrustedCertificate& operator=(const TrustedCertificate&) = delete;

private:
    QSslConfiguration saved_;
};

} // namespace zorvi::host::ai::testing
