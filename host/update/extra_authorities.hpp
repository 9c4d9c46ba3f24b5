#pragma once
// Certificate authorities that update requests trust besides the system's,
// from the PEM file named by ZORVI_UPDATE_CA_FILE: how a test reaches an
// update server of its own. Verification itself is never relaxed.

#include <QList>
#include <QSslCertificate>

namespace zorvi::host::update {

inline constexpr char kExtraAuthoritiesVariable[] = "ZORVI_UPDATE_CA_FILE";

// The certificates in that file; none when the variable is unset or empty,
// or the file holds none.
QList<QSslCertificate> extra_authorities();

} // namespace zorvi::host::update
