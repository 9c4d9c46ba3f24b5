#pragma once
// Where the relay keeps API keys: one secret per provider. The real store is
// the system keychain; tests use one in memory.

#include <QFuture>
#include <optional>
#include <string>

namespace zorvi::host::ai {

struct SecretRead {
    enum class Outcome { Found, NotFound, Failed };
    Outcome outcome = Outcome::NotFound;
    std::string text; // the secret when found, else the store's message
};

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // Each answers on the calling thread's event loop.
    virtual QFuture<SecretRead> read(const std::string& account) = 0;
    // None on success, else the store's message.
    virtual QFuture<std::optional<std::string>> write(const std::string& account,
                                                      const std::string& secret) = 0;
    virtual QFuture<std::optional<std::string>> remove(const std::string& account) = 0;
};

} // namespace zorvi::host::ai
