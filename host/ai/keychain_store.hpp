#pragma once
// The system keychain (the Secret Service on Linux) as the relay's secret
// store: service "zorvi-ai", the provider as the account. Never falls back to
// a plain file.

#include "host/ai/secret_store.hpp"

#include <QString>

namespace zorvi::host::ai {

class KeychainStore : public SecretStore {
public:
    explicit KeychainStore(QString service = QStringLiteral("zorvi-ai"));

    QFuture<SecretRead> read(const std::string& account) override;
    QFuture<std::optional<std::string>> write(const std::string& account,
                                              const std::string& secret) override;
    QFuture<std::optional<std::string>> remove(const std::string& account) override;

private:
    QString service_;
};

} // namespace zorvi::host::ai
