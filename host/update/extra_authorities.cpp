/*
 * Loads additional PEM certificates from a file named in the environment.
 */
#include "host/update/extra_authorities.hpp"

#include <QtGlobal>

namespace zorvi::host::update {

QList<QSslCertificate> extra_authorities() {
    const QString file = qEnvironmentVariable(kExtraAuthoritiesVariable);
    if (file.isEmpty()) return {};
    // FixedString keeps `*` or `[` in the path from being read as a wildcard.
    return QSslCertificate::fromPath(file, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
}

} // namespace zorvi::host::update
