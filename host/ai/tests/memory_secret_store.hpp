#pragma once
// Keys in memory for the command tests, with a store that can be made to
// fail as a locked or absent keychain does.

#include "host/ai/secret_store.hpp"
#include "host/command_result.hpp"

#include <map>
#include <optional>
#include <string>

namespace zorvi::host::ai::testing {

class MemorySecretStore : public SecretStore {
public:
    std::map<std::string, std::string> secrets;
    std::optional<std::string> failure; // every call fails with this message

    QFuture<SecretRead> read(const std::string& account) override {
        if (failure) return now(SecretRead{SecretRead::Outcome::Failed, *failure});
        const auto found = secrets.find(account);
        if (found == secrets.end())
            return now(SecretRead{SecretRead::Outcome::NotFound, "Entry not found"});
        return now(SecretRead{SecretRead::Outcome::Found, found->second});
    }
    QFuture<std::optional<std::string>> write(const std::string& account,
                                              const std::string& secret) override {
        if (!failure) secrets[account] = secret;
        return now(failure);
    }
    QFuture<std::optional<std::string>> remove(const std::string& account) override {
        if (!failure) secrets.erase(account);
        return now(failure);
    }

private:
    template <typename T> static QFuture<T> now(T value) {
        return QtFuture::makeReadyFuture(std::move(value));
    }
};

} // namespace zorvi::host::ai::testing
